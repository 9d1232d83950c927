#include "data/import/playlist_importer.h"

#include "core/media.h"
#include "core/worker.h"
#include "data/db/write_turns.h"
#include "data/import/file_content.h"
#include "data/import/import_files.h"
#include "domain/failure_reason.h"

#include <exception>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// What the source's relative entries are relative to: for an address, where the list came from
// after redirects.
PlaylistOrigin originOf(const Source& source, const QUrl& fetchedFrom)
{
    switch (source.type) {
    case SourceType::url:
        return {.address = fetchedFrom};
    case SourceType::file:
        return {.folder = QFileInfo(source.location).absolutePath()};
    case SourceType::folder:
        return {.folder = source.location};
    }
    return {};
}

const QByteArray defaultUserAgent = QByteArrayLiteral("Corvina/0.1");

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
    QString temporary;
    std::shared_ptr<Staged> staged;
    ImportResult result;
    std::exception_ptr failure;
    try {
        result = co_await readAndStore(source, cancel, temporary, staged);
    } catch (...) {
        failure = std::current_exception();
    }
    // What the run staged and downloaded goes, whichever way it ended.
    // Made before the wait: GCC 12 mishandles temporaries of ?: inside a co_await.
    const QStringList files = temporary.isEmpty() ? QStringList() : QStringList(temporary);
    co_await releaseImport(std::move(staged), files);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

QCoro::Task<ImportResult> PlaylistImporter::readAndStore(const Source& source,
                                                         std::shared_ptr<CancelToken> cancel,
                                                         QString& temporary, std::shared_ptr<Staged>& staged)
{
    throwIfCancelled(*cancel);
    QString playlist;
    QUrl fetchedFrom;
    if (source.type == SourceType::file) {
        if (!QFileInfo(source.location).isFile()) {
            throw ImportException(failureMessage(FailureKind::FileNotFound, source.location));
        }
        playlist = source.location;
    } else if (source.type == SourceType::folder) {
        if (!QFileInfo(source.location).isDir()) {
            throw ImportException(failureMessage(FailureKind::FolderNotFound, source.location));
        }
        temporary = importFilePath(ImportFileKind::folderPlaylist, source.id);
        const qsizetype videos = co_await runOnWorker(folderToM3u, source.location, temporary);
        if (videos == 0) {
            throw ImportException(failureMessage(FailureKind::NoVideoFiles, source.location));
        }
        playlist = temporary;
    } else {
        temporary = importFilePath(ImportFileKind::playlist, source.id);
        fetchedFrom = co_await download(source, temporary, cancel.get());
        playlist = temporary;
    }
    throwIfCancelled(*cancel);

    try {
        staged = co_await runOnWorker(&PlaylistImporter::stage, databasePath_, playlist,
                                      originOf(source, fetchedFrom), limits_, cancel->flag());
    } catch (const FileContentError& error) {
        throw ImportException(error.message()); // unreadable, damaged or past the size limit
    }
    const ImportResult result{staged->count, staged->skipped};
    if (result.channels == 0) {
        throw ImportException(failureMessage(FailureKind::NoChannels)); // the previous channels stay
    }
    const WriteTurns::Turn turn = co_await turns_.take();
    throwIfCancelled(*cancel);
    co_await runOnWorker(&PlaylistImporter::replaceChannels, staged, source.id);
    co_return result;
}

QCoro::Task<QUrl> PlaylistImporter::download(const Source& source, const QString& file,
                                             const CancelToken* cancel)
{
    QNetworkRequest request(QUrl(source.location));
    const QString userAgent = source.userAgent.value_or(QString());
    request.setRawHeader(QByteArrayLiteral("User-Agent"),
                         userAgent.isEmpty() ? defaultUserAgent : userAgent.toUtf8());
    if (source.referer && !source.referer->isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Referer"), source.referer->toUtf8());
    }
    QUrl fetchedFrom;
    try {
        fetchedFrom =
            co_await downloadToFile(http_, request, file, timeouts_, limits_.playlistText(), cancel);
    } catch (const DownloadError& error) {
        if (cancel->isCancelled()) {
            throw ImportCancelled();
        }
        throw ImportException(error.message());
    }
    co_return fetchedFrom;
}
