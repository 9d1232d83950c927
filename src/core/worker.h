#pragma once

#include <exception>
#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent>
#include <type_traits>

// Runs fn(args…) on a worker thread and waits for it without blocking the caller's thread. An
// exception thrown on the worker arrives here as itself, message and type intact.
template <typename Fn, typename... Args>
QCoro::Task<std::invoke_result_t<Fn, Args...>> runOnWorker(Fn fn, Args... args)
{
    auto future = QtConcurrent::run(std::move(fn), std::move(args)...);
    try {
        co_return co_await future;
    } catch (const QUnhandledException& wrapped) {
        if (wrapped.exception()) {
            std::rethrow_exception(wrapped.exception());
        }
        throw;
    }
}
