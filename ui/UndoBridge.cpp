#include "ui/UndoBridge.h"

#include "gui/QtText.h"
#include "session/LodoSession.h"

#include <QDialog>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

namespace {

// One step of the session's history. The session has already made the change when
// the step is pushed, so the first redo does nothing.
class SessionStep : public QUndoCommand {
public:
    SessionStep(LodoSession& session, const QString& text) : m_session(session) {
        // The Undo and Redo items would read an "&" (in a line's or a component's
        // name) as their shortcut mark; the history list shows the text as it is.
        QString action = text;
        action.replace(QLatin1Char('&'), QStringLiteral("&&"));
        setText(action == text ? text : text + QLatin1Char('\n') + action);
    }
    void undo() override { m_session.Undo(); }
    void redo() override {
        if (m_pushed)
            m_session.Redo();
        m_pushed = true;
    }

private:
    LodoSession& m_session;
    bool m_pushed = false;
};

} // namespace

UndoBridge::UndoBridge(LodoSession& session, QObject* parent)
    : QObject(parent), m_stack(new QUndoStack(this)) {
    m_stack->setObjectName(QStringLiteral("UndoStack"));
    session.SetHistoryObserver(
        [this, &session](LodoSession::HistoryChange change, const std::string& text) {
            if (change == LodoSession::HistoryChange::Reset)
                m_stack->clear();
            else
                m_stack->push(new SessionStep(session, qs(text)));
        });
}

void UndoBridge::markSaved() {
    m_stack->setClean();
}

void UndoBridge::showHistory(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("UndoHistory"));
    dialog.setWindowTitle(QStringLiteral("Undo History"));
    auto* lay = new QVBoxLayout(&dialog);
    auto* view = new QUndoView(m_stack, &dialog);
    view->setEmptyLabel(QStringLiteral("<line as opened or started>"));
    lay->addWidget(view);
    auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    lay->addWidget(close, 0, Qt::AlignRight);
    dialog.resize(420, 360);
    dialog.exec();
}
