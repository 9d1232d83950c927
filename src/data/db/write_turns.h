#pragma once

#include <deque>
#include <memory>
#include <QCoroTask> // std::coroutine_handle, in a form moc can read
#include <utility>

// Long writes to the store (playlist imports, guide imports, source removals) take turns in the
// order they ask, instead of meeting at SQLite's lock. Used on the UI thread:
//   const WriteTurns::Turn turn = co_await turns.take();
class WriteTurns {
public:
    // Holds the turn until it goes away; then the next in line goes on. A turn may outlive the
    // turns it came from (a write that finishes after the state has gone), and then passes nothing.
    class Turn {
    public:
        explicit Turn(std::weak_ptr<WriteTurns*> owner)
            : owner_(std::move(owner))
        {}
        Turn(Turn&& other) noexcept = default;
        Turn& operator=(Turn&&) = delete;
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn()
        {
            if (const std::shared_ptr<WriteTurns*> owner = owner_.lock()) {
                (*owner)->pass();
            }
        }

    private:
        std::weak_ptr<WriteTurns*> owner_;
    };

    WriteTurns() = default;
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // Resumes at once when nobody holds the turn, otherwise after everyone who asked before.
    auto take()
    {
        struct Awaiter {
            WriteTurns* owner;
            bool await_ready() const noexcept { return !owner->held_ && owner->waiting_.empty(); }
            void await_suspend(std::coroutine_handle<> waiter) { owner->waiting_.push_back(waiter); }
            Turn await_resume()
            {
                owner->held_ = true;
                return Turn(owner->self_);
            }
        };
        return Awaiter{this};
    }

    // Someone holds the turn or waits for it.
    bool busy() const { return held_ || !waiting_.empty(); }

private:
    void pass();

    bool held_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
    // What turns and queued resumptions check before they reach back here.
    const std::shared_ptr<WriteTurns*> self_ = std::make_shared<WriteTurns*>(this);
};
