#pragma once

#include <exception>
#include <optional>
#include <QCoroTask>
#include <QEventLoop>

// Runs the event loop until the task completes and returns its result, or rethrows what it threw
// (QCoro::waitFor would wait forever on a task that throws).
template <typename T>
T waitForTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    const auto await = [&](QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            result = co_await std::move(awaited);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = await(std::move(task));
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*result);
}

// waitForTask for a task without a result.
inline void waitForTask(QCoro::Task<void> task)
{
    const auto asBool = [](QCoro::Task<void> awaited) -> QCoro::Task<bool> {
        co_await std::move(awaited);
        co_return true;
    };
    waitForTask(asBool(std::move(task)));
}
