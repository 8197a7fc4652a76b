#include "ui/ResultsPane.h"

#include "analysis/SizeResolvedText.h"
#include "design/DesignVerdict.h"
#include "drawing/geometry/DrawSampleLine.h"
#include "drawing/view/LineView.h"
#include "gui/QtText.h"
#include "gui/StyledLabel.h"
#include "model/DisplaySink.h"
#include "session/LodoSession.h"
#include "ui/DesignVerdictStrip.h"
#include "ui/PaneWidgets.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

constexpr double ComponentBarScale = 1.3;

} // namespace

ResultsPane::ResultsPane(LodoSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("ImagePanel"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 6, 6);
    lay->setSpacing(4);
    lay->addWidget(buildTotalsStrip());
    m_totals->installEventFilter(this); // refits its texts when the splitter moves
    m_verdictStrip = new DesignVerdictStrip(this);
    lay->addWidget(m_verdictStrip);
    // Beside the specified totals, not among them: the exact distribution result
    // and the cut size.
    m_sizeResolved = new WrappedFitLabel(11, 7, this);
    m_sizeResolved->setObjectName(QStringLiteral("SizeResolvedT"));
    m_sizeResolved->setFixedHeight(22);
    m_sizeResolved->setContentsMargins(8, 0, 8, 0);
    setLabelColour(m_sizeResolved, Argb::DarkBlue);
    lay->addWidget(m_sizeResolved);
    lay->addWidget(buildComponentBar());
    // All six component commands stay in sight, however narrow the pane.
    setMinimumWidth(m_componentBar->sizeHint().width() + 6);
    lay->addWidget(buildView(), 1);
}

QWidget* ResultsPane::buildTotalsStrip() {
    auto* panel1 = new QWidget;
    m_totals = panel1;
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(40);
    SetBackground(panel1, QColor(0xF7, 0xF7, 0xF7));
    auto* lay = new QHBoxLayout(panel1);
    lay->setContentsMargins(8, 2, 8, 2);
    lay->setSpacing(6);
    m_labelPent = MakeLabel(QStringLiteral("LabelPent"),
                            QStringLiteral("Total System Penetration (%)"), panel1, 14);
    m_systemT = MakeLabel(QStringLiteral("SystemT"), QString(), panel1, 14);
    m_labelANSI1 =
        MakeLabel(QStringLiteral("LabelANSI1"), QStringLiteral("ANSI Limit: > 50%"), panel1, 14);
    setLabelColour(m_labelANSI1, Argb::DarkBlue);
    m_massPent = MakeLabel(QStringLiteral("MassPent"), QString(), panel1, 14);
    setLabelColour(m_massPent, Argb::DarkBlue);
    lay->addWidget(m_labelPent);
    lay->addWidget(m_systemT);
    lay->addStretch(1);
    lay->addWidget(m_labelANSI1);
    lay->addWidget(m_massPent);
    return panel1;
}

QMenuBar* ResultsPane::buildComponentBar() {
    m_componentBar = new QMenuBar;
    m_componentBar->setObjectName(QStringLiteral("MenuBar2"));
    m_componentBar->setNativeMenuBar(false);
    QFont f = m_componentBar->font();
    f.setPointSizeF(f.pointSizeF() * ComponentBarScale);
    m_componentBar->setFont(f);
    struct Item {
        const char* name;
        const char* text;
        void (LodoSession::*command)();
    };
    static constexpr Item items[] = {
        {"TubeMenu", "Tube", &LodoSession::TubeMenuClick},
        {"BendMenu", "Bend", &LodoSession::BendMenuClick},
        {"ContractMenu", "Contraction", &LodoSession::ContractMenuClick},
        {"ExpandMenu", "Expansion", &LodoSession::ExpandMenuClick},
        {"ShroudMenu", "Shroud Probe", &LodoSession::ShroudMenuClick},
        {"NozzleMenu", "Nozzle", &LodoSession::NozzleMenuClick},
    };
    for (const Item& item : items) {
        QAction* a = m_componentBar->addAction(QString::fromLatin1(item.text));
        a->setObjectName(QString::fromLatin1(item.name));
        const auto command = item.command;
        connect(a, &QAction::triggered, this, [this, command] { (m_session.*command)(); });
    }
    return m_componentBar;
}

// Viewport3D1: the drawing fills this panel through its layout.
QWidget* ResultsPane::buildView() {
    m_viewPanel = new QWidget(this);
    m_viewPanel->setObjectName(QStringLiteral("Viewport3D1"));
    SetBackground(m_viewPanel, QColor(0xF5, 0xF5, 0xF5)); // whitesmoke
    auto* viewLay = new QVBoxLayout(m_viewPanel);
    viewLay->setContentsMargins(0, 0, 0, 0);
    // What the drawing could not draw as entered (a part inclined against the bend
    // before it), said once above the view while the line holds it.
    m_drawingNote = new QLabel(m_viewPanel);
    m_drawingNote->setObjectName(QStringLiteral("DrawingFindings"));
    m_drawingNote->setWordWrap(true);
    m_drawingNote->setTextFormat(Qt::PlainText);
    m_drawingNote->setContentsMargins(6, 2, 6, 2);
    setLabelColour(m_drawingNote, Argb::Red);
    m_drawingNote->setVisible(false);
    viewLay->addWidget(m_drawingNote);
    m_lineView = new LineView(m_viewPanel);
    viewLay->addWidget(m_lineView);
    return m_viewPanel;
}

bool ResultsPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_totals && event->type() == QEvent::Resize)
        fitTotalsStrip();
    return QWidget::eventFilter(watched, event);
}

void ResultsPane::renderTotals() {
    const DisplaySink& d = m_session.Model().Display;
    applyStyledText(m_systemT, d.SystemT);
    m_massPent->setText(qs(d.MassPent));
    m_verdictStrip->showVerdict(Design::DesignVerdict(m_session.List(), m_session.DesignCase()));
    m_sizeResolved->setText(
        qs(Analysis::StripLine(Analysis::SizeResolvedOf(m_session.Model()),
                               m_session.Ctx().DType == Distribution::LogNormal)));
    m_sizeResolved->fit();
}

void ResultsPane::renderLabels() {
    m_labelPent->setText(qs(m_session.LabelPent()));
    m_labelANSI1->setText(qs(m_session.LabelANSI1()));
}

// The four texts share one point size, the largest (up to 14) at which all of them
// show whole side by side: the log-normal captions and values are much longer than
// the mono ones.
void ResultsPane::fitTotalsStrip() {
    const QLabel* labels[] = {m_labelPent, m_systemT, m_labelANSI1, m_massPent};
    const QHBoxLayout* lay = static_cast<QHBoxLayout*>(m_totals->layout());
    const QMargins m = lay->contentsMargins();
    const int minimumGap = 16; // between the penetration and the limit
    // The strip's width follows the splitter; before the first layout, the default.
    const int width =
        m_totals->width() > 0 && m_totals->isVisible() ? m_totals->width() : NominalWidth - 6;
    const int available = width - m.left() - m.right() - 3 * lay->spacing() - minimumGap;
    QFont f = m_labelPent->font();
    for (double pt = 14; pt >= 8; pt -= 0.5) {
        f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        int width = 0;
        for (const QLabel* l : labels)
            width += fm.horizontalAdvance(l->text());
        if (width <= available)
            break;
    }
    for (QLabel* l : {m_labelPent, m_systemT, m_labelANSI1, m_massPent}) {
        QFont lf = l->font(); // keeps the value's underline
        lf.setPointSizeF(f.pointSizeF());
        if (lf != l->font())
            l->setFont(lf);
    }
}

void ResultsPane::renderDrawing() {
    QStringList findings;
    if (m_session.DrawingVisible()) {
        m_lineView->DrawSampleLine(m_session.List());
        for (const Drawing::GeometryFinding& f : Drawing::DrawSampleLine(m_session.List()).Findings)
            findings << qs(f.Text);
    } else {
        m_lineView->HideModel();
    }
    m_drawingNote->setText(findings.join(QLatin1Char('\n')));
    m_drawingNote->setVisible(!findings.isEmpty());
}
