#pragma once

#include "report/core/EngineeringReport.h"

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The figures of the engineering report, painted as vector graphics into a box.
namespace ReportCharts {

// System penetration [%] over a logarithmic size axis, the 50 % line and d50.
void PaintCurve(QPainter& p, const QRectF& box, const EngReport::CurveChart& chart, int dpi);

// One horizontal bar per share, with its percentage.
void PaintShares(QPainter& p, const QRectF& box, const EngReport::ShareChart& chart, int dpi);

// The drawing laid out in a box: its pieces in the order they are painted (farthest
// first), the component numbers and the scale bar.
struct LinePiece {
    const Drawing::Primitive* Shape = nullptr;
    QPointF A, B; // ends along the shape's axis, in the box
    double Depth = 0;
    bool Context = false; // outside the components in view: drawn light
    double HalfWidth = 0; // [device pixels]
};
struct LineLabel {
    int Component = -1;
    QRectF Box;
    QPointF Anchor;      // the middle of the component
    bool Leader = false; // set off far enough to be tied to it by a line
};
struct LineLayout {
    std::vector<LinePiece> Pieces;
    std::vector<LineLabel> Labels;
    std::vector<int> Unlabelled; // components no free place was found for
    double Scale = 0;            // device pixels per drawing unit
    double WidthFactor = 1;      // of the drawn widths, so that no tube is drawn fat
    struct ScaleBar {
        QPointF From, To;
        QString Text; // "1 m"
    } Bar;
};
// Components `first` to `last` (-1: to the end) fill the box; the rest of the line is
// context. Shapes are cut into short pieces so that nearer ones are painted over
// farther ones; no number is set on the line, on another number or on the scale bar.
// `numbered`: the components given a number (empty: every one in view).
LineLayout LayOutLine(const QRectF& box, const Drawing::LineDrawing& line, int first, int last,
                      const QFontMetricsF& fm, int dpi, const std::vector<int>& numbered = {});

// The line's shapes in a fixed oblique parallel view, fitted into the framed box.
void PaintLine(QPainter& p, const QRectF& box, const Drawing::LineDrawing& line, int dpi,
               int first = 0, int last = -1, const std::vector<int>& numbered = {});

// The view of the line drawing: a model point to the picture plane (x right, y down)
// before fitting, and its depth (larger is farther from the viewer).
QPointF ViewPoint(const Drawing::Vec3& v);
double ViewDepth(const Drawing::Vec3& v);

} // namespace ReportCharts
