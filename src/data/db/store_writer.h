#pragma once

#include "core/worker.h"
#include "data/db/app_database.h"
#include "data/db/database_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <type_traits>

// The interface's writes to the store. They run one at a time, in the order they were handed in, on
// a worker thread of their own with a connection of their own, so the UI thread never waits for
// SQLite; that connection waits for the write lock as long as an import holds it.
class StoreWriter : public QObject {
    Q_OBJECT

public:
    // Why a write could not be stored; the views turn it into a sentence.
    enum class Failure { DiskFull, ReadOnly, Other };
    Q_ENUM(Failure)

    static Failure failureOf(const DatabaseError& error);

    explicit StoreWriter(QString databasePath, QObject* parent = nullptr);
    // Lets every write handed in land first.
    ~StoreWriter() override;

    // Runs fn(store) after every write handed in before it, and resumes here with its result or
    // its error; for flows that go on with what the write gave.
    template <typename Fn>
    QCoro::Task<std::invoke_result_t<Fn, AppDatabase&>> write(Fn fn)
    {
        using Result = std::invoke_result_t<Fn, AppDatabase&>;
        return landing(
            QtConcurrent::run(&pool_, [this, fn = std::move(fn)]() -> Result { return fn(connection()); }));
    }

    // For writes nobody waits for: `then` runs here once the write is stored. Never throws: a write
    // that fails is reported through failed().
    void save(std::function<void(AppDatabase&)> fn, std::function<void()> then = {});

    // save() of AppDatabase::setSetting.
    void saveSetting(const QString& key, const std::optional<QString>& value);

    // Tells of a write that failed on its way through write(), as save() does.
    void report(const DatabaseError& error);

    // No write handed to save() is on its way.
    bool idle() const { return pending_ == 0; }

signals:
    // A saved write could not be stored. Sent once while the same failure repeats, and again after
    // a write has landed in between.
    void failed(StoreWriter::Failure failure, const QString& detail);

private:
    // Runs on the worker only; opened at the first write and again after an open that failed.
    AppDatabase& connection();
    template <typename T>
    QCoro::Task<T> landing(QFuture<T> write)
    {
        const QPointer<StoreWriter> self(this);
        if constexpr (std::is_void_v<T>) {
            co_await awaitWorker(std::move(write));
            if (self) {
                landed();
            }
        } else {
            T result = co_await awaitWorker(std::move(write));
            if (self) {
                landed();
            }
            co_return result;
        }
    }
    // Reports how the write went once it has.
    QCoro::Task<> finish(QFuture<void> write, std::function<void()> then);
    void landed();

    QString databasePath_;
    QThreadPool pool_;
    std::unique_ptr<AppDatabase> db_;
    int pending_ = 0;
    std::optional<Failure> reported_;
};
