#pragma once

#include <utility>

class LodoSession;

// A command that reads the line first enters what the user has typed into a box but
// not yet entered, so that it works on the line the boxes show. A refused entry has
// said why and left the user at the box; the command then does nothing.
bool EnterPendingEntry(LodoSession& session);

template <class Command> auto AfterPendingEntry(LodoSession& session, Command command) {
    return [&session, command = std::move(command)] {
        if (EnterPendingEntry(session))
            command();
    };
}
