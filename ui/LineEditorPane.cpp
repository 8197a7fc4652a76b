#include "ui/LineEditorPane.h"

#include "gui/QtText.h"
#include "gui/StyledLabel.h"
#include "session/LodoSession.h"
#include "ui/GridColumnChooser.h"
#include "ui/GridModel.h"
#include "ui/GridSelection.h"
#include "ui/InputToolTips.h"
#include "ui/IntermediateValuesPane.h"
#include "ui/PaneWidgets.h"
#include "ui/PropertyPagesWidget.h"
#include "ui/WallTemperaturePanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace {

constexpr int TabControl1Width = 360;
constexpr int TabControl1MinWidth = 300;
constexpr double GridScale = 1.2;

// Refuses pasted text holding characters the key filter would not let through.
class EntryValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // A comma goes in as typed, to be refused with a note on Enter: dropping it
        // would turn 2,5 into 25.
        for (const char32_t c : input.toUcs4())
            if (c != U',' && LodoSession::myNum(c))
                return Invalid;
        return Acceptable;
    }
};

// Keys that edit or move inside the box rather than insert a character.
bool isEditingKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return e->text().isEmpty();
    }
}

void flash(QLabel* label, bool flag) {
    if (!flag) {
        setLabelColour(label, Argb::Black);
        return;
    }
    setLabelColour(label, labelColour(label) == Argb::Red ? Argb::Blue : Argb::Red);
}

} // namespace

LineEditorPane::LineEditorPane(LodoSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("Panel4"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 0, 0, 6);
    lay->setSpacing(4);
    lay->addWidget(buildNameStrip());

    auto* body = new QSplitter(Qt::Horizontal, this);
    body->setObjectName(QStringLiteral("GridSplitter"));
    body->setChildrenCollapsible(false);
    body->setHandleWidth(6);
    body->addWidget(buildGridAndNotes());
    body->addWidget(buildTabs());
    body->setStretchFactor(0, 1);
    body->setStretchFactor(1, 0);
    body->setSizes({NominalWidth - TabControl1Width, TabControl1Width});
    lay->addWidget(body, 1);

    connectPages();
    SetInputToolTips(m_pages);
    m_gridSelection = new GridSelection(
        m_session, m_grid, [this] { editCurrentComponent(); }, this);
    connect(qApp, &QApplication::focusChanged, this, &LineEditorPane::onFocusChanged);
    startFlashing();
}

// Panel5: the line name.
QWidget* LineEditorPane::buildNameStrip() {
    auto* panel5 = new QWidget(this);
    panel5->setObjectName(QStringLiteral("Panel5"));
    panel5->setFixedHeight(49);
    auto* nameLay = new QHBoxLayout(panel5);
    nameLay->setContentsMargins(4, 4, 4, 4);
    nameLay->setSpacing(10);
    nameLay->addWidget(
        MakeLabel(QStringLiteral("Label5"), QStringLiteral("Transport System Name:"), panel5, 16));
    m_lineName = new QLineEdit(panel5);
    m_lineName->setObjectName(QStringLiteral("LineName"));
    m_lineName->setMinimumWidth(120);
    m_lineName->setMaximumWidth(312);
    m_lineName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One undo step per entered name, not per keystroke.
    connect(m_lineName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_session.TypeLineName(text.toStdString()); });
    connect(m_lineName, &QLineEdit::editingFinished, this, [this] {
        if (m_rendering == 0)
            m_session.EnterLineName();
    });
    nameLay->addWidget(m_lineName, 3);
    m_maxPartSize = new WrappedFitLabel(14, 8, panel5);
    m_maxPartSize->setObjectName(QStringLiteral("MaxPartSize"));
    setLabelColour(m_maxPartSize, Argb::Crimson);
    nameLay->addWidget(m_maxPartSize, 2);
    return panel5;
}

// Grid1 and the notes below it.
QWidget* LineEditorPane::buildGridAndNotes() {
    auto* gridPane = new QWidget;
    auto* gridColumn = new QVBoxLayout(gridPane);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(6);
    m_gridModel = new GridModel(m_session, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setModel(m_gridModel);
    QFont gridFont = m_grid->font();
    gridFont.setPointSizeF(gridFont.pointSizeF() * GridScale);
    m_grid->setFont(gridFont);
    m_grid->setAlternatingRowColors(true);
    m_grid->setShowGrid(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected and nothing is edited in place: Tab leaves the grid
    // rather than walking its cells unseen.
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->setMinimumWidth(200);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(int(25 * GridScale));
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < GridModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, int(GridModel::nominalWidth(c) * GridScale));
    GridColumnChooser::Install(m_grid);
    gridColumn->addWidget(m_grid, 1);

    auto* panel6 = new QWidget(this);
    panel6->setObjectName(QStringLiteral("Panel6"));
    auto* notes = new QVBoxLayout(panel6);
    notes->setContentsMargins(4, 2, 4, 2);
    notes->setSpacing(3);
    QLabel* heading = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Notes:"), panel6);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    notes->addWidget(heading);
    QLabel* note1 = MakeLabel(
        QStringLiteral("Label2"),
        QStringLiteral(
            "1) The flow in Components with an \"*\" is in the transition range (Re 2100 to "
            "4000). The Transmission calculated for such components is an estimate based on "
            "selecting the best transmission using both the Laminar and the Turbulent models "),
        panel6);
    note1->setWordWrap(true);
    notes->addWidget(note1);
    m_lnStr1 = MakeLabel(QStringLiteral("LNStr1"),
                         QStringLiteral("2) Values in the above Grid are based on the Mass "
                                        "Penetration for a LogNormal Distribution."),
                         panel6);
    m_lnStr1->setWordWrap(true);
    m_lnStr1->setVisible(false);
    notes->addWidget(m_lnStr1);
    m_lnStr3 = MakeLabel(
        QStringLiteral("LNStr3"),
        QStringLiteral("3) In log-normal mode the Transmission of a tube or an inlet is its mass "
                       "penetration integrated up to the largest size the component before it "
                       "transmits, and that of a bend, contraction or expansion its transmission "
                       "at the mass median diameter. Their product is not the aerosol's "
                       "penetration: the design verdict and the size-resolved line are."),
        panel6);
    m_lnStr3->setWordWrap(true);
    m_lnStr3->setVisible(false);
    notes->addWidget(m_lnStr3);
    gridColumn->addWidget(panel6);
    return gridPane;
}

// TabControl1: the component's page and the intermediate values.
QWidget* LineEditorPane::buildTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setMinimumWidth(TabControl1MinWidth);
    m_tabs->tabBar()->setMinimumHeight(30);
    m_tabs->tabBar()->setExpanding(false);

    auto* component = new QWidget;
    component->setObjectName(QStringLiteral("Component"));
    auto* compLay = new QVBoxLayout(component);
    compLay->setContentsMargins(4, 6, 4, 4);
    compLay->setSpacing(6);
    m_nodeNameL = MakeLabel(QStringLiteral("NodeNameL"), QString(), component, 14);
    m_nodeNameL->setTextFormat(Qt::PlainText); // a component's name, as its file gives it
    compLay->addWidget(m_nodeNameL);
    m_pages = new PropertyPagesWidget(component);
    m_pages->setVisible(false);
    compLay->addWidget(m_pages, 1);
    compLay->addStretch(0);
    // A page taller than a small screen scrolls rather than being cut.
    m_tabs->addTab(Scrolling(component), QStringLiteral("Component"));

    m_values = new IntermediateValuesPane;
    m_values->setObjectName(QStringLiteral("InterValues"));
    QScrollArea* values = Scrolling(m_values);
    m_tabs->addTab(values, QStringLiteral("Intermediate Values"));
    // The columns of intermediate values are wider than the nominal tab once the
    // pane's margins and a scroll bar are counted; narrower, their right edge and
    // the ends of the wrapped notes would lie out of sight, as nothing scrolls
    // sideways.
    values->setMinimumWidth(
        m_values->minimumSizeHint().width() +
        values->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, values));
    m_tabs->setMinimumWidth(std::max(TabControl1MinWidth, m_tabs->minimumSizeHint().width()));
    m_tabs->setCurrentIndex(0);
    return m_tabs;
}

void LineEditorPane::connectPages() {
    auto* validator = new EntryValidator(this);
    for (const BoxInfo& info : Boxes) {
        QLineEdit* box = m_pages->box(info.Id);
        box->setValidator(validator);
        box->installEventFilter(this);
        const Box b = info.Id;
        connect(box, &QLineEdit::textEdited, this,
                [this, b](const QString& text) { m_session.SetBoxText(b, text.toStdString()); });
        if (info.Unit == Quantity::None || !info.Focusable)
            continue;
        connect(m_pages->metricButton(b), &QRadioButton::clicked, this,
                [this, b] { onUnitClicked(b, false); });
        connect(m_pages->englishButton(b), &QRadioButton::clicked, this,
                [this, b] { onUnitClicked(b, true); });
    }
    for (int i = 0; i < int(ProbeButtons.size()); ++i)
        connect(m_pages->probeButton(i), &QRadioButton::clicked, this, [this, i] {
            m_session.ProbeSelect(i);
            renderPage();
        });
    for (const Page page : {Page::Tube, Page::Bend}) {
        WallTemperaturePanel* wall = m_pages->wallTemp(page);
        connect(
            wall, &WallTemperaturePanel::changed, this,
            [this, wall](std::optional<double> value, const QString& unit) {
                if (!m_session.SetWallTemp(m_session.Ctx().CurrRow - 1, value, unit.toStdString()))
                    wall->edit()->setFocus(Qt::OtherFocusReason);
                renderPage();
            });
        connect(wall, &WallTemperaturePanel::notANumber, this, [this, wall] {
            QMessageBox::warning(window(), window()->windowTitle(),
                                 QStringLiteral("The wall temperature must be a number."));
            wall->edit()->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Label8 and Label9 blink while the session says a value needs the user's eye.
void LineEditorPane::startFlashing() {
    auto* timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    auto* timer2 = new QTimer(this);
    timer2->setObjectName(QStringLiteral("Timer2"));
    for (QTimer* t : {timer1, timer2})
        t->setInterval(1000);
    connect(timer1, &QTimer::timeout, this,
            [this] { flash(m_pages->label8(), m_session.FlashText8()); });
    connect(timer2, &QTimer::timeout, this,
            [this] { flash(m_pages->label9(), m_session.FlashText9()); });
    timer1->start();
    timer2->start();
}

void LineEditorPane::editCurrentComponent() {
    const Page page = m_session.VisiblePage();
    if (page == Page::None)
        return;
    m_tabs->setCurrentIndex(0);
    QLineEdit* first = m_pages->box(InfoOf(page).FocusCycle.front());
    first->setFocus(Qt::ShortcutFocusReason);
    first->selectAll();
}

void LineEditorPane::stopFollowingFocus() {
    m_followingFocus = false;
    disconnect(qApp, &QApplication::focusChanged, this, &LineEditorPane::onFocusChanged);
}

// ---- Events the user makes ------------------------------------------------------

bool LineEditorPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const std::optional<Box> box = m_pages->boxOf(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    std::optional<EditKey> move;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        move = EditKey::Enter;
        break;
    case Qt::Key_Down:
        move = EditKey::Down;
        break;
    case Qt::Key_Up:
        move = EditKey::Up;
        break;
    default:
        break;
    }
    if (move) {
        m_session.BoxKey(*box, *move);
        // The focus stays when the entry was refused; render puts it where the session says.
        applyFocus();
        return true;
    }
    if (isEditingKey(key))
        return false;
    for (const char32_t c : key->text().toUcs4())
        if (LodoSession::myNum(c))
            return true; // a disallowed character is never inserted
    return false;
}

void LineEditorPane::onFocusChanged(QWidget* old, QWidget* now) {
    // Only the user's own moves inside this window: not ours, not window activation,
    // not a dialog or pop-up taking the focus for a while.
    if (m_rendering > 0 || !m_followingFocus || !now || now->window() != window())
        return;
    // Qt passes the focus on by itself when the widget holding it is hidden, as when
    // the Component tab gives way to the intermediate values: the user has left the
    // box but chosen nothing. Taken as a choice, the line name would be asked to
    // take the focus and the tab would be turned back in the middle of the switch.
    if (old && old->window() == window() && !old->isVisible()) {
        m_session.FocusBox(std::nullopt);
        return;
    }
    if (const std::optional<Box> b = m_pages->boxOf(now)) {
        m_session.FocusBox(*b);
        return;
    }
    if (now == m_lineName) {
        m_session.FocusLineName();
        return;
    }
    m_session.FocusBox(std::nullopt);
}

void LineEditorPane::onUnitClicked(Box b, bool english) {
    m_session.SwitchUnit(InfoOf(b).Unit, english ? UnitChoice::English : UnitChoice::Metric);
    renderPage(); // the pair shows the session's unit even when nothing changed
}

// ---- Rendering ------------------------------------------------------------------

void LineEditorPane::renderGrid() {
    m_gridModel->refresh();
    m_grid->setColumnHidden(GridModel::ThermophoresisColumn, !m_gridModel->anyWallTemperature());
}

void LineEditorPane::renderResults(const LodoModel& model) {
    const DisplaySink& d = model.Display;
    m_maxPartSize->setText(qs(d.MaxPartSize));
    m_maxPartSize->fit();
    applyStyledText(m_pages->curveR(), d.CurveR);
    m_pages->crError()->setVisible(d.CRErrorVisible);
    applyStyledText(m_pages->labelNozAsp(), d.LabelNozAsp);
    applyStyledText(m_pages->labelShrAsp(), d.LabelShrAsp);
    m_values->render(d);
    m_values->renderLimits(model);
}

void LineEditorPane::renderLabels() {
    const QString name = qs(m_session.LineNameShown());
    if (m_lineName->text() != name)
        m_lineName->setText(name);
    m_lnStr1->setVisible(m_session.LNStrVisible());
    m_lnStr3->setVisible(m_session.LNStrVisible());
    m_values->setLogNormalNoteVisible(m_session.LNStrVisible());
}

void LineEditorPane::showComponentTab() {
    m_tabs->setCurrentIndex(0);
}

void LineEditorPane::syncSelection() {
    m_gridSelection->sync();
}

void LineEditorPane::renderPage() {
    Rendering scope(*this);
    const Page page = m_session.VisiblePage();
    if (page != m_pages->shownPage()) {
        // Hiding the page that holds the focus would hand it to the next widget of
        // the chain, possibly the 3-D view, whose window then takes the keyboard from
        // this one. Park it where it stays until the new box takes it.
        const QWidget* f = QApplication::focusWidget();
        if (f && m_pages->isAncestorOf(f)) {
            if (page != Page::None)
                m_pages->tabBar()->setFocus(Qt::OtherFocusReason);
            else
                m_grid->setFocus(Qt::OtherFocusReason);
        }
    }
    m_pages->showOnly(page);
    m_nodeNameL->setText(qs(m_session.NodeNameL()));
    m_pages->label8()->setText(qs(m_session.Label8()));
    m_pages->label9()->setText(qs(m_session.Label9()));
    if (page != Page::None) {
        const std::optional<Box> focused = m_session.FocusedBox();
        for (const BoxInfo& row : InfoOf(page).Rows) {
            QLineEdit* box = m_pages->box(row.Id);
            const QString text = qs(m_session.BoxText(row.Id));
            if (box->text() != text) {
                box->setText(text);
                if (focused == row.Id)
                    box->selectAll(); // typing replaces the value shown
            }
            if (row.Unit == Quantity::None)
                continue;
            const UnitChoice choice = m_session.UnitButton(row.Unit);
            QRadioButton* metric = m_pages->metricButton(row.Id);
            QRadioButton* english = m_pages->englishButton(row.Id);
            QButtonGroup* group = metric->group();
            const bool exclusive = group->exclusive();
            group->setExclusive(false);
            metric->setChecked(choice == UnitChoice::Metric);
            english->setChecked(choice == UnitChoice::English);
            group->setExclusive(exclusive);
        }
        const int edited = m_session.Ctx().CurrRow - 1;
        if (WallTemperaturePanel* wall = m_pages->wallTemp(page);
            wall && edited >= 0 && edited < m_session.Count())
            wall->showRecord(m_session.List()[std::size_t(edited)]);
        if (page == Page::Shroud) {
            const int probe = m_session.CheckedProbe();
            QButtonGroup* group = m_pages->probeButton(0)->group();
            group->setExclusive(false);
            for (int i = 0; i < int(ProbeButtons.size()); ++i)
                m_pages->probeButton(i)->setChecked(i == probe);
            group->setExclusive(true);
        }
    }
    applyFocus();
}

void LineEditorPane::applyFocus() {
    Rendering scope(*this);
    if (const std::optional<Box> b = m_session.FocusedBox()) {
        m_tabs->setCurrentIndex(0);
        QLineEdit* box = m_pages->box(*b);
        if (!box->hasFocus()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
    } else if (m_session.LineNameFocused()) {
        m_tabs->setCurrentIndex(0);
        if (!m_lineName->hasFocus())
            m_lineName->setFocus(Qt::OtherFocusReason);
    }
}
