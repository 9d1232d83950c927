/*
 * Adds, edits, refreshes and removes sources in coroutines. Adding and refreshing both go through
 * runImport, which keeps the running set and the cancel tokens by source id, and both move the
 * data version before they emit refreshed, so that listeners act on the new state. A new source's
 * row is written first, because the import works from the stored row, and is deleted again when
 * the import fails. Bulk adding and the command line build on add, and an edit that changes what
 * is fetched ends in refresh.
 */
#include "app/source_actions.h"

#include "app/app_state.h"
#include "app/startup.h"
#include "core/log.h"
#include "core/worker.h"
#include "data/db/app_database.h"
#include "domain/failure_reason.h"

#include <algorithm>
#include <exception>
#include <QPointer>

namespace {

// The writes of the flows below, made outside the coroutines: lambdas there must not capture the
// coroutines' own parameters (g++ 12 destroys such captures twice).
QCoro::Task<qint64> insertSource(StoreWriter& writer, const QString& location, const QString& name,
                                 SourceType type, const std::optional<QString>& userAgent,
                                 const std::optional<QString>& referer)
{
    // The lambda copies every value, so the write does not depend on how long the caller's strings
    // live.
    return writer.write(
        [=](AppDatabase& db) { return db.insertSource(location, name, type, userAgent, referer, true); });
}

QCoro::Task<> updateSource(StoreWriter& writer, qint64 id, const QString& location, const QString& name,
                           const std::optional<QString>& referer, const std::optional<QString>& userAgent)
{
    // The referer comes before the user agent here, the other way round from insertSource. Both
    // have the same type, so a swapped call would still compile.
    return writer.write([=](AppDatabase& db) { db.updateSource(id, location, name, referer, userAgent); });
}

QCoro::Task<> deleteSource(StoreWriter& writer, qint64 id)
{
    return writer.write([id](AppDatabase& db) { db.deleteSource(id); });
}

} // namespace

SourceActions::SourceActions(AppState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
{}

QCoro::Task<ImportResult> SourceActions::add(QString location, QString name, SourceType type,
                                             std::optional<QString> userAgent, std::optional<QString> referer,
                                             bool activate, std::shared_ptr<CancelToken> cancel)
{
    const qint64 id = co_await insertSource(state_.writer(), location, name, type, userAgent, referer);
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await runImport(storedSource(id), std::move(cancel));
    } catch (...) {
        // A handler cannot contain co_await, so the exception is kept and the source is removed
        // after the handler has ended.
        failure = std::current_exception();
    }
    if (failure) {
        // The source goes again before any list has shown it.
        try {
            co_await removeNow(id);
        } catch (const DatabaseError& error) {
            state_.writer().report(error);
            // removeNow moves the version only after a successful delete. When the delete fails
            // the row is still stored, so the lists are told here, and the caller still gets the
            // import's failure, not this one.
            state_.dataVersion().bump();
        }
        emit refreshed(id);
        std::rethrow_exception(failure);
    }
    state_.dataVersion().bump();
    emit refreshed(id);
    if (activate) {
        state_.activeSource().select(id);
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> SourceActions::addFromCommandLine(QString typed, QString workingFolder)
{
    // This object can be destroyed while the worker looks at the location. The pointer is then
    // null, and the coroutine ends without touching its members.
    const QPointer<SourceActions> self(this);
    QString failure;
    try {
        const QString location = storedLocation(typed, workingFolder);
        const QList<Source> sources = state_.database().sources();
        // Locations are compared as exact text, which works because storedLocation has already
        // made a typed path absolute and cleaned it.
        const auto existing = std::find_if(sources.begin(), sources.end(),
                                           [&](const Source& source) { return source.location == location; });
        if (existing != sources.end()) {
            state_.activeSource().select(existing->id);
            co_return std::nullopt;
        }
        // Whether a local location is a folder is for the file system to say: not on this thread.
        const std::optional<NewSource> source = co_await runOnWorker(newSourceAt, location);
        if (!self) {
            co_return std::nullopt;
        }
        if (!source) {
            logLine(QStringLiteral("add-source: not an address: ") + maskUrl(location));
            co_return std::nullopt;
        }
        co_await add(location, source->name, source->type);
        co_return std::nullopt;
    } catch (const ImportCancelled&) {
        // The person stopped it: nothing to tell.
        co_return std::nullopt;
    } catch (const AppError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    logLine(QStringLiteral("add-source failed: ") + maskUrl(failure));
    co_return failure;
}

QCoro::Task<BulkAddResult>
SourceActions::addAll(QList<SourceEntry> entries, std::shared_ptr<CancelToken> cancel,
                      std::function<void(qsizetype, const SourceEntry&)> onProgress)
{
    BulkAddResult result;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const SourceEntry& entry = entries.at(index);
        // The token is read before each entry, so unlike in add it must not be null. onProgress
        // must be callable too: it runs outside the try block, and an exception from it would end
        // the whole run.
        if (cancel->isCancelled()) {
            break;
        }
        onProgress(index, entry);
        std::optional<QString> error;
        try {
            // Activation is off, so the active source does not change with each entry; the choice
            // is made once after the loop. The shared token lets one cancel stop both the running
            // import and the entries after it.
            const ImportResult imported = co_await add(entry.url, entry.name, SourceType::url, std::nullopt,
                                                       std::nullopt, false, cancel);
            ++result.added;
            result.channels += imported.channels;
        } catch (const ImportCancelled&) {
            // add has already removed the cancelled source. It is not listed as failed, and the
            // sources added before it stay and count.
            break;
        } catch (const AppError& failure) {
            error = failure.message();
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        if (error) {
            result.failed.append({entry, *error});
        }
    }

    const QList<Source> sources = state_.database().sources();
    // This also runs after a cancelled loop. With three entries of which one fails, added is 2 and
    // 0 is selected. With a single success the current choice stays, and the first stored source
    // is taken only when none is active.
    if (result.added >= 2 && sources.size() >= 2) {
        state_.activeSource().select(0);
    } else if (!state_.activeSource().id() && !sources.isEmpty()) {
        state_.activeSource().select(sources.first().id);
    }
    co_return result;
}

QCoro::Task<std::optional<ImportResult>> SourceActions::update(Source source, QString location, QString name,
                                                               std::optional<QString> referer,
                                                               std::optional<QString> userAgent,
                                                               std::shared_ptr<CancelToken> cancel)
{
    // The comparison is with the source passed in, not with the store, so the caller must hand
    // over the row as it was before the edit.
    const bool fetch =
        location != source.location || userAgent != source.userAgent || referer != source.referer;
    co_await updateSource(state_.writer(), source.id, location, name, referer, userAgent);
    state_.dataVersion().bump();
    if (!fetch) {
        co_return std::nullopt;
    }
    // refresh reads the row again by id, so the import uses the values just written and not the
    // old ones in source.
    co_return co_await refresh(source.id, std::move(cancel));
}

QCoro::Task<> SourceActions::remove(qint64 id)
{
    try {
        co_await removeNow(id);
    } catch (const DatabaseError& error) {
        state_.writer().report(error);
    }
}

// The turn is a local, so it is held until the coroutine ends and covers the checkpoint as well as
// the delete. A failed delete leaves by exception before the version moves; a failed checkpoint is
// only logged, as the row is already gone.
QCoro::Task<> SourceActions::removeNow(qint64 id)
{
    const QPointer<AppState> state(&state_);
    // Removing a large source is a long write: it waits for the imports that asked before.
    const WriteTurns::Turn turn = co_await state_.writeTurns().take();
    co_await deleteSource(state_.writer(), id);
    if (!state) {
        co_return;
    }
    state_.dataVersion().bump();
    try {
        co_await runOnWorker(&AppDatabase::checkpoint, state_.databasePath());
    } catch (const DatabaseError& error) {
        // The source is gone; only the log keeps its old pages until a later checkpoint.
        logLine(QStringLiteral("checkpoint after a deletion: ") + error.message());
    }
}

QCoro::Task<ImportResult> SourceActions::refresh(qint64 id, std::shared_ptr<CancelToken> cancel)
{
    // Looked up outside the try block: for a source that no longer exists the error leaves at
    // once, with no version change and no refreshed signal.
    const Source source = storedSource(id);
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await runImport(source, std::move(cancel));
    } catch (...) {
        failure = std::current_exception();
    }
    state_.dataVersion().bump();
    emit refreshed(id);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

Source SourceActions::storedSource(qint64 id) const
{
    const QList<Source> sources = state_.database().sources();
    const auto source = std::find_if(sources.begin(), sources.end(),
                                     [id](const Source& candidate) { return candidate.id == id; });
    if (source == sources.end()) {
        throw AppError(failureMessage(FailureKind::SourceGone));
    }
    return *source;
}

void SourceActions::cancel(qint64 id)
{
    // An id without a running import gives a null token and nothing happens. Cancelling only
    // signals the token; runImport clears the entries once the import has ended.
    if (const auto token = cancels_.value(id)) {
        token->cancel();
    }
}

QCoro::Task<ImportResult> SourceActions::runImport(Source source, std::shared_ptr<CancelToken> cancel)
{
    if (!cancel) {
        // An import started without a token gets its own, so that cancel(id) can reach it as well.
        cancel = std::make_shared<CancelToken>();
    }
    cancels_.insert(source.id, cancel);
    setRunning(source.id, true);
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await state_.importer().import(source, cancel);
    } catch (...) {
        // Holding the exception lets the token and the running mark be cleared on success, failure
        // and cancellation alike. Without that, busy would stay true after a failed import.
        failure = std::current_exception();
    }
    cancels_.remove(source.id);
    setRunning(source.id, false);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

void SourceActions::setRunning(qint64 id, bool running)
{
    if (running) {
        running_.insert(id);
    } else {
        running_.remove(id);
    }
    emit runningChanged();
}
