/*
 * Runs one source's import as a coroutine and cleans up after it. import() has readAndStore()
 * prepare the reader, stage the entries on a worker and, at its write turn, replace the source's
 * channels; it then releases the staged data and files before returning the result or rethrowing
 * the failure. Cancellation is checked between steps and reaches staging as a flag.
 */
#include "data/import/playlist_importer.h"

#include "core/worker.h"
#include "data/db/write_turns.h"
#include "data/import/import_files.h"
#include "data/import/source_readers.h"
#include "domain/failure_reason.h"

#include <exception>

namespace {

void throwIfCancelled(const CancelToken& cancel)
{
    if (cancel.isCancelled()) {
        throw ImportCancelled();
    }
}

} // namespace

PlaylistImporter::PlaylistImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                                   DownloadTimeouts timeouts, ImportLimits limits)
    : databasePath_(std::move(databasePath))
    , http_(http)
    , turns_(turns)
    , timeouts_(timeouts)
    , limits_(std::move(limits))
{}

QCoro::Task<ImportResult> PlaylistImporter::import(Source source, std::shared_ptr<CancelToken> cancel)
{
    if (!cancel) {
        cancel = std::make_shared<CancelToken>();
    }
    const std::shared_ptr<SourceReader> reader = sourceReaderFor(source, http_, timeouts_, limits_);
    std::shared_ptr<Staged> staged;
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await readAndStore(source, reader, cancel, staged);
    } catch (...) {
        // A handler cannot co_await, so the failure is kept until the release below is done.
        failure = std::current_exception();
    }
    // What the run staged and wrote goes, whichever way it ended.
    co_await releaseImport(std::move(staged), reader->files());
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

// The references point into import()'s frame, which outlives this call because import() awaits it.
// Filling staged there lets import() release it even when a later step throws.
QCoro::Task<ImportResult> PlaylistImporter::readAndStore(const Source& source,
                                                         std::shared_ptr<SourceReader> reader,
                                                         std::shared_ptr<CancelToken> cancel,
                                                         std::shared_ptr<Staged>& staged)
{
    throwIfCancelled(*cancel);
    co_await reader->prepare(*cancel);
    throwIfCancelled(*cancel);
    staged = co_await runOnWorker(&PlaylistImporter::stage, databasePath_, reader, limits_, cancel->flag());
    const ImportResult result{staged->count, staged->skipped};
    if (result.channels == 0) {
        throw ImportException(failureMessage(FailureKind::NoChannels)); // the previous channels stay
    }
    // The turn lives until this coroutine ends, so it outlasts the replacement below.
    const WriteTurns::Turn turn = co_await turns_.take();
    // The wait for the turn may be long. This is the last check: replaceChannels() gets no cancel
    // flag.
    throwIfCancelled(*cancel);
    co_await runOnWorker(&PlaylistImporter::replaceChannels, staged, source.id);
    co_return result;
}
