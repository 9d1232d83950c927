#include "data/db/write_turns.h"

#include <QCoreApplication>
#include <QMetaObject>

void WriteTurns::pass()
{
    held_ = false;
    if (waiting_.empty()) {
        return;
    }
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    held_ = true; // kept for the next in line, so nobody overtakes it before it resumes
    // Resumed from the event loop, not from inside the coroutine that let go; not at all once the
    // turns and the state they belong to have gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [next, alive = std::weak_ptr<WriteTurns*>(self_)] {
            if (!alive.expired()) {
                next.resume();
            }
        },
        Qt::QueuedConnection);
}
