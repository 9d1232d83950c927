#pragma once

#include <exception>
#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent>
#include <QThreadPool>
#include <type_traits>

// Waits for a worker's future without blocking the caller's thread. An exception thrown on the
// worker arrives here as itself, message and type intact.
template <typename T>
QCoro::Task<T> awaitWorker(QFuture<T> future)
{
    try {
        co_return co_await future;
    } catch (const QUnhandledException& wrapped) {
        if (wrapped.exception()) {
            std::rethrow_exception(wrapped.exception());
        }
        throw;
    }
}

// Runs fn(args…) on a thread of the pool and waits for it without blocking the caller's thread.
template <typename Fn, typename... Args>
QCoro::Task<std::invoke_result_t<Fn, Args...>> runOnPool(QThreadPool& pool, Fn fn, Args... args)
{
    return awaitWorker(QtConcurrent::run(&pool, std::move(fn), std::move(args)...));
}

// Runs fn(args…) on a worker thread of the shared pool.
template <typename Fn, typename... Args>
QCoro::Task<std::invoke_result_t<Fn, Args...>> runOnWorker(Fn fn, Args... args)
{
    return runOnPool(*QThreadPool::globalInstance(), std::move(fn), std::move(args)...);
}
