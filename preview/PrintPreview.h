#pragma once

#include "report/core/ResultsReport.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;
class SessionUi;

// Print preview of the results report and the drawing: the pages exactly as
// File > Print puts them on paper (the same painting), with the preview's own
// Print button, page setup and zoom.
namespace PrintPreview {

// The preview windows, not yet shown. A painting error is kept, not shown at once
// (the preview paints again on every zoom); `error()` returns the last one.
class Preview {
public:
    Preview(QWidget* parent, const QString& title, std::function<QString(QPrinter&)> paint);
    ~Preview();
    QPrintPreviewDialog* dialog() const { return dialog_.get(); }
    const QString& error() const { return error_; }

private:
    std::unique_ptr<QPrintPreviewDialog> dialog_;
    QString error_;
};

std::unique_ptr<Preview> ResultsPreview(QWidget* parent, std::vector<std::string> lines);
std::unique_ptr<Preview> DrawingPreview(QWidget* parent, const QImage& drawing);

// The menu commands: a notice instead of an empty report, an error instead of an
// uncaptured drawing, and a printing error after the preview closes.
void PreviewResults(QWidget* parent, SessionUi& ui, const ReportResult& report);
void PreviewDrawing(QWidget* parent, SessionUi& ui, const QImage& drawing);

} // namespace PrintPreview
