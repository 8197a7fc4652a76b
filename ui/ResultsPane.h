#pragma once

#include <QWidget>

class DesignVerdictStrip;
class LineView;
class LodoSession;
class QLabel;
class QMenuBar;
class WrappedFitLabel;

// What the line does: the totals strip, the design verdict, the size-resolved line,
// the bar that adds components, and the 3-D drawing with what it could not draw.
class ResultsPane : public QWidget {
    Q_OBJECT
public:
    // The classic width of the pane [px].
    static constexpr int NominalWidth = 568;

    ResultsPane(LodoSession& session, QWidget* parent);

    QMenuBar* componentBar() const { return m_componentBar; }
    DesignVerdictStrip* verdictStrip() const { return m_verdictStrip; }
    QWidget* viewPanel() const { return m_viewPanel; }
    LineView* lineView() const { return m_lineView; }

    // The figures of the last evaluation and the verdict on them.
    void renderTotals();
    // The captions of the totals, which name the distribution.
    void renderLabels();
    // The four texts of the totals strip in one size that shows them whole.
    void fitTotalsStrip();
    // The line's geometry changed (or the drawing was hidden by a new line).
    void renderDrawing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTotalsStrip();
    QMenuBar* buildComponentBar();
    QWidget* buildView();

    LodoSession& m_session;
    QWidget* m_totals = nullptr; // Panel1
    QLabel* m_labelPent = nullptr;
    QLabel* m_systemT = nullptr;
    QLabel* m_labelANSI1 = nullptr;
    QLabel* m_massPent = nullptr;
    DesignVerdictStrip* m_verdictStrip = nullptr;
    WrappedFitLabel* m_sizeResolved = nullptr;
    QMenuBar* m_componentBar = nullptr;
    QWidget* m_viewPanel = nullptr;
    LineView* m_lineView = nullptr;  // fills m_viewPanel
    QLabel* m_drawingNote = nullptr; // geometry findings of the drawing
};
