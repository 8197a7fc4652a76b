#include "ui/MainWindow.h"

#include "gui/QtText.h"
#include "session/LodoSession.h"
#include "ui/DesignVerdictStrip.h"
#include "ui/EditorKeys.h"
#include "ui/GridColumnChooser.h"
#include "ui/KeyboardMap.h"
#include "ui/LineEditorPane.h"
#include "ui/LineStructureMenus.h"
#include "ui/PaneWidgets.h"
#include "ui/PendingEntry.h"
#include "ui/QtSessionUi.h"
#include "ui/RecentFiles.h"
#include "ui/ResultsPane.h"
#include "ui/SplashWindow.h"
#include "ui/UndoBridge.h"
#include "ui/WindowCommands.h"
#include "ui/WindowPositionFile.h"
#include "version/ProgramVersion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QUndoStack>

namespace {

constexpr int ClientWidth = 1400;
constexpr int ClientHeight = 784;
// Room for the window manager's frame and title bar around the client area.
const QMargins FrameAllowance(8, 32, 8, 8);

// The platform's bindings of a standard key, or the usual one where the platform
// has none (a plain X11 session binds no Save As, for one).
QList<QKeySequence> shortcutsFor(QKeySequence::StandardKey key, const char* fallback) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys.append(QKeySequence(QString::fromLatin1(fallback), QKeySequence::PortableText));
    return keys;
}

} // namespace

MainWindow::MainWindow() : MainWindow(Options{}) {}

MainWindow::MainWindow(const Options& options, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TForm1"));
    // renderTitle names the file
    setWindowTitle(QString::fromStdString("Lodo Calculator, v " + ProgramVersion::Shown() + "[*]"));
    setWindowIcon(QIcon(QStringLiteral(":/lodo/lodo-calculator.svg")));

    if (options.ui) {
        m_ui = options.ui;
    } else {
        m_ownUi = std::make_unique<QtSessionUi>(this);
        m_ui = m_ownUi.get();
    }
    m_session = std::make_unique<LodoSession>(*m_ui);
    m_positionFile =
        std::make_unique<WindowPositionFile>(options.positionFile, options.positionFallback);

    // The saved place, unless no screen shows it any more.
    QPoint topLeft = m_positionFile->readTopLeft();
    bool onScreen = false;
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().contains(topLeft + QPoint(40, 20));
    if (!onScreen)
        topLeft = QPoint(10, 10);
    move(topLeft);

    if (options.showSplash) {
        SplashWindow splash;
        splash.exec();
    }

    buildLayout();
    // The classic size, but never larger than the screen the window opens on.
    const QScreen* screen = QGuiApplication::screenAt(topLeft + QPoint(40, 20));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect placed =
        FittedGeometry(QRect(topLeft, QSize(ClientWidth, ClientHeight)),
                       screen ? screen->availableGeometry() : QRect(), FrameAllowance);
    move(placed.topLeft());
    resize(placed.size());
    // Narrower than the classic window, the grid starts with its compact columns.
    GridColumnChooser::ApplyCompact(m_editor->grid(), placed.width() < ClientWidth);

    m_session->SetObserver([this](unsigned mask) { render(mask); });
    // The session reports every file it writes or reads.
    m_session->SetFileObserver([this](const std::string& path) {
        m_recent->add(qs(path));
        m_undo->markSaved();
    });
    // The keyboard: mnemonics and shortcuts from one table, F10 to the menu bar, the
    // grid as the selection, Ctrl+Z and the comma in the fields.
    KeyboardMap::Apply(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().first());
    });
    new EditorKeys(*m_session, m_editor->pages(), m_editor->lineName(), m_undo->stack(), this);

    refreshAll();
}

MainWindow::~MainWindow() {
    // The session may call back while it goes; nothing is rendered any more.
    m_session->SetObserver({});
    m_session->SetFileObserver({});
    m_session->SetHistoryObserver({});
    m_editor->stopFollowingFocus();
}

LodoSession& MainWindow::session() {
    return *m_session;
}

QRect MainWindow::FittedGeometry(const QRect& wanted, const QRect& available,
                                 const QMargins& frame) {
    if (available.isEmpty())
        return wanted;
    const QSize size = wanted.size().boundedTo(available.marginsRemoved(frame).size());
    // The position is the frame's: moved back only as far as needed to show whole.
    const QSize outer = size.grownBy(frame);
    const int x = std::clamp(wanted.x(), available.left(),
                             available.left() + available.width() - outer.width());
    const int y = std::clamp(wanted.y(), available.top(),
                             available.top() + available.height() - outer.height());
    return QRect(QPoint(x, y), size);
}

SessionUi& MainWindow::sessionUi() {
    return *m_ui;
}

StudyCommands& MainWindow::studyCommands() {
    return WindowCommands::Studies(*this);
}

DesignVerdictStrip* MainWindow::verdictStrip() const {
    return m_results->verdictStrip();
}

QWidget* MainWindow::viewPanel() const {
    return m_results->viewPanel();
}

QTableView* MainWindow::grid() const {
    return m_editor->grid();
}

GridModel* MainWindow::gridModel() const {
    return m_editor->gridModel();
}

PropertyPagesWidget* MainWindow::pages() const {
    return m_editor->pages();
}

QTabWidget* MainWindow::tabControl1() const {
    return m_editor->tabs();
}

QMenuBar* MainWindow::componentMenuBar() const {
    return m_results->componentBar();
}

LineView* MainWindow::lineView() const {
    return m_results->lineView();
}

QUndoStack* MainWindow::undoStack() const {
    return m_undo->stack();
}

QAction* MainWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// ---- Layout -------------------------------------------------------------------

void MainWindow::buildLayout() {
    buildMainMenu();
    // The panes share the window through splitters, so that a small screen still
    // shows each of them whole and the user can give room where it is needed.
    auto* central = new QSplitter(Qt::Horizontal, this);
    central->setObjectName(QStringLiteral("MainSplitter"));
    SetBackground(central, QColor(0xEE, 0xEE, 0xEE));
    central->setChildrenCollapsible(false);
    central->setHandleWidth(8);
    m_editor = new LineEditorPane(*m_session, central);
    m_results = new ResultsPane(*m_session, central);
    connect(m_results->verdictStrip(), &DesignVerdictStrip::detailsRequested, this,
            [this] { WindowCommands::VerdictDetails(*this); });
    central->addWidget(m_editor);
    central->addWidget(m_results);
    central->setStretchFactor(0, LineEditorPane::NominalWidth);
    central->setStretchFactor(1, ResultsPane::NominalWidth);
    central->setSizes({LineEditorPane::NominalWidth, ResultsPane::NominalWidth});
    setCentralWidget(central);
}

void MainWindow::buildMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar1"));
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    // The other windows' commands; those that read the line take what a box holds
    // but has not entered yet.
    auto run = [this](void (*command)(MainWindow&)) { return [this, command] { command(*this); }; };
    auto entered = [this, run](void (*command)(MainWindow&)) {
        return AfterPendingEntry(*m_session, run(command));
    };

    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("MenuItemFile"));
    add(file, "NewLine", QStringLiteral("New Sample Line"), &MainWindow::onNewLine)
        ->setShortcuts(shortcutsFor(QKeySequence::New, "Ctrl+N"));
    add(file, "OpenFile", QStringLiteral("Open File"), &MainWindow::onOpen)
        ->setShortcuts(shortcutsFor(QKeySequence::Open, "Ctrl+O"));
    add(file, "MenuItemPreOpen", QStringLiteral("Open Pre V2 File"), &MainWindow::onOpenPre);
    QMenu* recentMenu = file->addMenu(QStringLiteral("Recent Files"));
    recentMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    m_recent = new RecentFiles(*m_positionFile, recentMenu, this);
    connect(m_recent, &RecentFiles::openRequested, this, &MainWindow::openPath);
    file->addSeparator();
    add(file, "MenuItemSave", QStringLiteral("Save"), &MainWindow::onSave)
        ->setShortcuts(shortcutsFor(QKeySequence::Save, "Ctrl+S"));
    add(file, "MenuItemSaveAs", QStringLiteral("Save As"), &MainWindow::onSaveAs)
        ->setShortcuts(shortcutsFor(QKeySequence::SaveAs, "Ctrl+Shift+S"));
    file->addSeparator();
    add(file, "ExportReportPdf", QStringLiteral("Export Report as PDF..."),
        entered(&WindowCommands::ExportReportPdf));
    add(file, "ExportDrawingPng", QStringLiteral("Export Drawing as PNG..."),
        entered(&WindowCommands::ExportDrawingPng));
    add(file, "ExportDrawingSized", QStringLiteral("Export Drawing at Size..."),
        entered(&WindowCommands::ExportDrawingSized));
    QMenu* print = file->addMenu(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("MenuItemPrint"));
    add(print, "MenuItemDraw", QStringLiteral("Drawing"), entered(&WindowCommands::PrintDrawing));
    add(print, "MenuItemResult", QStringLiteral("Results"), entered(&WindowCommands::PrintResults));
    print->addSeparator();
    add(print, "MenuItemPreviewResult", QStringLiteral("Preview Results"),
        entered(&WindowCommands::PreviewResults));
    add(print, "MenuItemPreviewDraw", QStringLiteral("Preview Drawing"),
        entered(&WindowCommands::PreviewDrawing));
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("MenuItemExit"));
    exitAction->setShortcuts(shortcutsFor(QKeySequence::Quit, "Ctrl+Q"));
    exitAction->setMenuRole(QAction::QuitRole);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("MenuItemEdit"));
    // Undo and redo walk the session's history; the stack names its steps.
    m_undo = new UndoBridge(*m_session, this);
    QAction* undo = m_undo->stack()->createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("MenuItemUndo"));
    undo->setShortcuts(shortcutsFor(QKeySequence::Undo, "Ctrl+Z"));
    edit->addAction(undo);
    QAction* redo = m_undo->stack()->createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("MenuItemRedo"));
    redo->setShortcuts(shortcutsFor(QKeySequence::Redo, "Ctrl+Shift+Z"));
    edit->addAction(redo);
    add(edit, "MenuItemUndoHistory", QStringLiteral("Undo History"),
        [this] { m_undo->showHistory(this); });
    edit->addSeparator();
    add(edit, "MenuItemEditComp", QStringLiteral("Edit Component"),
        [this] { m_session->MenuItemEditCompClick(); });
    add(edit, "MenuItemMoveComp", QStringLiteral("Move Component"),
        [this] { m_session->MenuItemMoveCompClick(); });
    add(edit, "MenuItemDelComp", QStringLiteral("Delete Component"),
        [this] { m_session->MenuItemDelCompClick(); });
    AddLineStructureMenus(edit, *m_session, this);
    edit->addSeparator();
    add(edit, "MenuItemCopyResults", QStringLiteral("Copy Results"),
        entered(&WindowCommands::CopyResults));

    auto addHeader = [&](const char* name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addHeader("MenuItemDist", QStringLiteral("Distribution"),
              entered(&WindowCommands::Distribution));
    QMenu* studies = bar->addMenu(QStringLiteral("Studies"));
    studies->setObjectName(QStringLiteral("MenuStudies"));
    add(studies, "MenuVary", QStringLiteral("Vary Parameters"),
        entered(&WindowCommands::VaryParameters));
    add(studies, "MenuModelLimits", QStringLiteral("Model limits"),
        run(&WindowCommands::ModelLimits));
    add(studies, "MenuPenetrationCurve", QStringLiteral("Penetration Curve"),
        entered(&WindowCommands::PenetrationCurve))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C"), QKeySequence::PortableText));
    add(studies, "MenuDesignMap", QStringLiteral("Design Map"), entered(&WindowCommands::DesignMap))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+M"), QKeySequence::PortableText));
    QMenu* design = bar->addMenu(QStringLiteral("Design"));
    design->setObjectName(QStringLiteral("MenuDesign"));
    add(design, "MenuDesignCase", QStringLiteral("Design Case..."),
        entered(&WindowCommands::DesignCase));
    add(design, "MenuDesignVerdict", QStringLiteral("Verdict at Every Point..."),
        run(&WindowCommands::VerdictDetails));
    addHeader("MenuItemWye", QStringLiteral("Splitter"), run(&WindowCommands::Splitter));
    addHeader("MenuRedraw", QStringLiteral("Redraw"), run(&WindowCommands::Redraw));

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("MenuItemHelp"));
    add(help, "MenuUserGuide", QStringLiteral("User Guide"), run(&WindowCommands::UserGuide));
    add(help, "MenuItemAbout", QStringLiteral("About"), run(&WindowCommands::About))
        ->setMenuRole(QAction::AboutRole);
}

// ---- Rendering ------------------------------------------------------------------

void MainWindow::refreshAll() {
    render(RefreshAll);
}

void MainWindow::render(unsigned mask) {
    LineEditorPane::Rendering scope(*m_editor);
    if (mask & RefreshGrid)
        m_editor->renderGrid();
    if (mask & RefreshTotals) {
        m_results->renderTotals();
        m_editor->renderResults(m_session->Model());
    }
    if (mask & RefreshLabels) {
        m_editor->renderLabels();
        m_results->renderLabels();
    }
    if (mask & (RefreshTotals | RefreshLabels))
        m_results->fitTotalsStrip();
    if (mask & RefreshPage)
        m_editor->renderPage();
    if (mask & RefreshDrawing)
        m_results->renderDrawing();
    // A new line and a refused inlet leave the user on the component's page.
    if (mask & RefreshComponentTab)
        m_editor->showComponentTab();
    if (mask & (RefreshGrid | RefreshPage))
        m_editor->syncSelection();
    renderTitle();
    emit rendered(mask);
}

void MainWindow::renderTitle() {
    setWindowTitle(qs(m_session->WindowTitle()));
    setWindowModified(m_session->IsModified());
}

// ---- File menu -------------------------------------------------------------------

void MainWindow::onNewLine() {
    m_session->NewLineClick();
}

void MainWindow::onOpen() {
    m_session->LodoX();
}

void MainWindow::onOpenPre() {
    m_session->MenuItemPreOpenClick();
}

void MainWindow::onSave() {
    m_session->MenuItemSaveClick1();
}

void MainWindow::onSaveAs() {
    m_session->MenuItemSaveAsClick1();
}

bool MainWindow::openPath(const QString& path) {
    const bool opened = m_session->OpenFile(toPath(path));
    if (!opened && !QFileInfo::exists(path))
        m_recent->remove(path);
    return opened;
}

// Exit and the close box: the save question when the line has changed, then the
// window position. A position file that cannot be written never keeps the user in.
bool MainWindow::confirmExit() {
    if (!m_session->MenuItemExitClick())
        return false;
    m_positionFile->writeTopLeft(pos());
    return true;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_editor->applyFocus(); // the focus asked for before the window was up
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing || confirmExit()) {
        m_closing = true;
        m_editor->stopFollowingFocus();
        event->accept();
        return;
    }
    event->ignore();
}
