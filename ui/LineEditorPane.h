#pragma once

#include <QWidget>
#include <optional>

class GridModel;
class GridSelection;
class IntermediateValuesPane;
class LodoSession;
class PropertyPagesWidget;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class WrappedFitLabel;
struct LodoModel;
enum class Box;

// The line being edited: its name, the grid of components with the notes under it,
// and the tabs of the current component's page and intermediate values. It hands
// the user's typing, keys, clicks and focus moves to the session and shows the
// session's state; the window decides when.
class LineEditorPane : public QWidget {
    Q_OBJECT
public:
    // The classic width of the pane [px].
    static constexpr int NominalWidth = 824;

    LineEditorPane(LodoSession& session, QWidget* parent);

    QTableView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_gridModel; }
    PropertyPagesWidget* pages() const { return m_pages; }
    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* lineName() const { return m_lineName; }

    // While one lives, the widgets' changes are the program's, not the user's.
    class Rendering {
    public:
        explicit Rendering(LineEditorPane& pane) : m_pane(pane) { ++m_pane.m_rendering; }
        ~Rendering() { --m_pane.m_rendering; }
        Rendering(const Rendering&) = delete;
        Rendering& operator=(const Rendering&) = delete;

    private:
        LineEditorPane& m_pane;
    };

    void renderGrid();
    void renderPage();
    // The line's name and the notes that depend on the distribution.
    void renderLabels();
    // The figures of the last evaluation shown on the pages, the name strip and the
    // intermediate values.
    void renderResults(const LodoModel& model);
    void showComponentTab();
    // The grid's current row follows the session's current component.
    void syncSelection();
    // The keyboard goes where the session says.
    void applyFocus();
    // Enter or a double-click on the grid: the current component's page takes the keyboard.
    void editCurrentComponent();
    // Once the window closes, focus moves are no longer the user's choices.
    void stopFollowingFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNameStrip();
    QWidget* buildGridAndNotes();
    QWidget* buildTabs();
    void connectPages();
    void startFlashing();

    void onFocusChanged(QWidget* old, QWidget* now);
    void onUnitClicked(Box b, bool english);

    LodoSession& m_session;
    GridModel* m_gridModel = nullptr;
    GridSelection* m_gridSelection = nullptr;
    QTableView* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    PropertyPagesWidget* m_pages = nullptr;
    IntermediateValuesPane* m_values = nullptr;
    QLineEdit* m_lineName = nullptr;
    WrappedFitLabel* m_maxPartSize = nullptr;
    QLabel* m_nodeNameL = nullptr;
    QLabel* m_lnStr1 = nullptr;
    QLabel* m_lnStr3 = nullptr; // what the grid's log-normal values are

    int m_rendering = 0;
    bool m_followingFocus = true;
};
