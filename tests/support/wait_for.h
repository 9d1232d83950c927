#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <source_location>

// A task the test waits for that has not finished after this long never will: the test stops there
// and says where, before the runner's own time-out ends it without a word.
inline constexpr std::chrono::seconds taskCeiling{240};

// Runs the event loop until the task completes and returns its result, or rethrows what it threw
// (QCoro::waitFor would wait forever on a task that throws).
template <typename T>
T waitForTask(QCoro::Task<T> task, std::source_location caller = std::source_location::current())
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
        QTimer ceiling;
        ceiling.setSingleShot(true);
        QObject::connect(&ceiling, &QTimer::timeout, [&] {
            qFatal("The task awaited at %s:%u did not finish in %lld s", caller.file_name(),
                   unsigned(caller.line()), static_cast<long long>(taskCeiling.count()));
        });
        ceiling.start(taskCeiling);
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return std::move(*result);
}

// waitForTask for a task without a result.
inline void waitForTask(QCoro::Task<void> task, std::source_location caller = std::source_location::current())
{
    const auto asBool = [](QCoro::Task<void> awaited) -> QCoro::Task<bool> {
        co_await std::move(awaited);
        co_return true;
    };
    waitForTask(asBool(std::move(task)), caller);
}
