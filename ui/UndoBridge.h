#pragma once

#include <QObject>

class LodoSession;
class QUndoStack;
class QWidget;

// The session's history on a QUndoStack, so that Edit > Undo and Redo name their
// step and Undo History lists them. The session keeps the snapshots; the stack only
// mirrors its steps. The owner unhooks the session's history observer before the
// session goes.
class UndoBridge : public QObject {
    Q_OBJECT
public:
    UndoBridge(LodoSession& session, QObject* parent);

    QUndoStack* stack() const { return m_stack; }
    // The line now matches its file.
    void markSaved();
    // Edit > Undo History: the steps, the current one marked, a click goes there.
    void showHistory(QWidget* parent);

private:
    QUndoStack* m_stack;
};
