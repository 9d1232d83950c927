#pragma once

#include <atomic>
#include <memory>
#include <QObject>

// Lets the user stop a long task. Whatever waits on the network listens to cancelled(); work on a
// worker thread holds flag() and asks it between steps, so the token itself stays on its thread.
class CancelToken : public QObject {
    Q_OBJECT

public:
    void cancel()
    {
        if (!flag_->exchange(true)) {
            emit cancelled();
        }
    }
    bool isCancelled() const { return *flag_; }
    std::shared_ptr<const std::atomic_bool> flag() const { return flag_; }

signals:
    void cancelled();

private:
    std::shared_ptr<std::atomic_bool> flag_ = std::make_shared<std::atomic_bool>(false);
};
