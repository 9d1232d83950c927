/*
 * Queues the interface's store writes on a single pool thread and brings each outcome back to the
 * caller's side. save() wraps the work in a task that opens the connection on first use, and
 * finish() awaits that task, then either reports the error or marks the write as landed and calls
 * the follow-up. The connection belongs to the worker, while the pending count and the last
 * reported failure are touched only outside it.
 */
#include "data/db/store_writer.h"

#include "core/log.h"

StoreWriter::Failure StoreWriter::failureOf(const DatabaseError& error)
{
    if (error.diskFull()) {
        return Failure::DiskFull;
    }
    return error.readOnly() ? Failure::ReadOnly : Failure::Other;
}

StoreWriter::StoreWriter(QString databasePath, QObject* parent)
    : QObject(parent)
    , databasePath_(std::move(databasePath))
{
    // One thread that stays: writes land in order, and the connection is opened once.
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

StoreWriter::~StoreWriter()
{
    // Queued tasks capture this and use db_, so they must end before the members are destroyed.
    pool_.waitForDone();
}

AppDatabase& StoreWriter::connection()
{
    if (!db_) {
        db_ = AppDatabase::open(databasePath_, LockWait::whileHeld);
    }
    return *db_;
}

void StoreWriter::save(std::function<void(AppDatabase&)> fn, std::function<void()> then)
{
    // Counted before the task is queued, so idle() is already false when save() returns.
    ++pending_;
    finish(QtConcurrent::run(&pool_, [this, fn = std::move(fn)] { fn(connection()); }), std::move(then));
}

void StoreWriter::saveSetting(const QString& key, const std::optional<QString>& value)
{
    save([key, value](AppDatabase& db) { db.setSetting(key, value); });
}

QCoro::Task<> StoreWriter::finish(QFuture<void> write, std::function<void()> then)
{
    // The writer may be destroyed while the coroutine is suspended, so no member may be touched
    // after the await until this pointer has been checked.
    const QPointer<StoreWriter> self(this);
    std::optional<DatabaseError> failure;
    try {
        co_await awaitWorker(std::move(write));
    } catch (const DatabaseError& error) {
        failure = error;
    } catch (const std::exception& error) {
        failure = DatabaseError(QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return; // the program is closing: nobody is left to tell
    }
    if (failure) {
        report(*failure);
    } else {
        landed();
        // The write still counts as pending while the follow-up runs. An exception from it is
        // logged and goes no further, so the count below is always lowered.
        if (then) {
            try {
                then();
            } catch (const std::exception& error) {
                logLine(QStringLiteral("after a store write: ") + maskUrl(QString::fromUtf8(error.what())));
            }
        }
    }
    --pending_;
}

void StoreWriter::landed()
{
    reported_.reset();
}

void StoreWriter::report(const DatabaseError& error)
{
    logLine(QStringLiteral("store write failed (SQLite code %1): ").arg(error.extendedCode()) +
            maskUrl(error.message()));
    const Failure failure = failureOf(error);
    // Two DiskFull errors in a row emit once and log twice; a ReadOnly after them emits again.
    // Failures of kind Other are emitted each time, since their details may differ.
    if (failure != Failure::Other && reported_ == failure) {
        return;
    }
    reported_ = failure;
    emit failed(failure, error.message());
}
