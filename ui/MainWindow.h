#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class DesignVerdictStrip;
class GridModel;
class LineView;
class LineEditorPane;
class LodoSession;
class PropertyPagesWidget;
class QAction;
class QMenuBar;
class QTabWidget;
class QTableView;
class QUndoStack;
class RecentFiles;
class ResultsPane;
class SessionUi;
class StudyCommands;
class UndoBridge;
class WindowPositionFile;

// TForm1: the main window. It holds the menus, wires the session to its panes (the
// line editor on the left, the results on the right) and hands each render to the
// panes that show what changed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        bool showSplash = true;
        // Null: real dialogs. Tests pass a scripted one; it must outlive the window.
        SessionUi* ui = nullptr;
        // Empty: "<executable>.INI", or the user's configuration folder.
        QString positionFile;
        QString positionFallback;
    };

    MainWindow();
    explicit MainWindow(const Options& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    LodoSession& session();
    // How the session and the window's commands tell and ask the user.
    SessionUi& sessionUi();
    // Where a window goes that wants the client size of `wanted` with its frame at
    // `wanted`'s top left, on a screen whose free area is `available`, `frame` being
    // the window manager's border: no larger than the screen, and moved only as far
    // as needed to show whole. Returns the frame's position and the client size.
    static QRect FittedGeometry(const QRect& wanted, const QRect& available, const QMargins& frame);
    QWidget* viewPanel() const;
    // Renders everything the session shows.
    void refreshAll();
    // Opens a file given by path (command line, recent files).
    bool openPath(const QString& path);

    // Widgets and actions the other windows and the tests reach.
    QTableView* grid() const;
    GridModel* gridModel() const;
    PropertyPagesWidget* pages() const;
    QTabWidget* tabControl1() const;
    QMenuBar* componentMenuBar() const;
    LineView* lineView() const;
    DesignVerdictStrip* verdictStrip() const;
    StudyCommands& studyCommands();
    // By object name, as the tests know the actions.
    QAction* action(const QString& objectName) const;
    QUndoStack* undoStack() const;

signals:
    // After every render of the session's state (the penetration curve follows it).
    void rendered(unsigned mask);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMainMenu();

    void render(unsigned mask);
    void renderTitle();

    // File menu.
    void onNewLine();
    void onOpen();
    void onOpenPre();
    void onSave();
    void onSaveAs();
    bool confirmExit();

    std::unique_ptr<SessionUi> m_ownUi;
    SessionUi* m_ui = nullptr;
    std::unique_ptr<LodoSession> m_session;
    std::unique_ptr<WindowPositionFile> m_positionFile;

    LineEditorPane* m_editor = nullptr;
    ResultsPane* m_results = nullptr;
    RecentFiles* m_recent = nullptr;
    UndoBridge* m_undo = nullptr;

    bool m_closing = false;
};
