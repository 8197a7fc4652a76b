#include "ui/PendingEntry.h"

#include "session/LodoSession.h"

bool EnterPendingEntry(LodoSession& session) {
    return session.EnterPendingValue();
}
