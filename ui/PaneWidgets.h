#pragma once

#include <QLabel>

class QColor;
class QScrollArea;

// Small pieces the main window's panes are built of.

// A label named for the tests and the keyboard map, optionally in its own point size.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, double points = 0);
// `content` scrolling up and down only, without a frame.
QScrollArea* Scrolling(QWidget* content);
void SetBackground(QWidget* w, const QColor& c);

// A long sentence in a strip of fixed height: it wraps and gives up font size, from
// `largest` down in half points to `smallest`, before it gives up words.
class WrappedFitLabel : public QLabel {
public:
    WrappedFitLabel(double largest, double smallest, QWidget* parent);
    // Fits the text shown now; call after changing it.
    void fit();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    double m_largest;
    double m_smallest;
};
