#include "data/import/playlist_importer.h"

#include "core/media.h"
#include "core/worker.h"
#include "data/db/write_turns.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// What the source's relative entries are relative to.
PlaylistOrigin originOf(const Source& source)
{
    switch (source.type) {
    case SourceType::url:
        return {.address = QUrl(source.location)};
    case SourceType::file:
        return {.folder = QFileInfo(source.location).absolutePath()};
    case SourceType::folder:
        return {.folder = source.location};
    }
    return {};
}

const QByteArray defaultUserAgent = QByteArrayLiteral("Corvina/0.1");

QString temporaryPlaylist(const char* prefix, qint64 sourceId)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1%2_%3.m3u")
                      .arg(QLatin1String(prefix))
                      .arg(sourceId)
                      .arg(QDateTime::currentMSecsSinceEpoch()));
}

// Deletes the named file, if any, when the import ends whichever way it ends.
struct TemporaryFile {
    QString path;

    ~TemporaryFile()
    {
        if (!path.isEmpty()) {
            QFile::remove(path);
        }
    }
};

} // namespace

PlaylistImporter::PlaylistImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                                   DownloadTimeouts timeouts)
    : databasePath_(std::move(databasePath))
    , http_(http)
    , turns_(turns)
    , timeouts_(timeouts)
{}

QCoro::Task<ImportResult> PlaylistImporter::import(Source source)
{
    TemporaryFile temporary;
    QString playlist;
    if (source.type == SourceType::file) {
        if (!QFileInfo(source.location).isFile()) {
            throw ImportException(QStringLiteral("File not found: ") + source.location);
        }
        playlist = source.location;
    } else if (source.type == SourceType::folder) {
        if (!QFileInfo(source.location).isDir()) {
            throw ImportException(QStringLiteral("Folder not found: ") + source.location);
        }
        temporary.path = temporaryPlaylist("iptv_folder_", source.id);
        const qsizetype videos = co_await runOnWorker(folderToM3u, source.location, temporary.path);
        if (videos == 0) {
            throw ImportException(QStringLiteral("No video files found in ") + source.location);
        }
        playlist = temporary.path;
    } else {
        temporary.path = temporaryPlaylist("iptv_playlist_", source.id);
        co_await download(source, temporary.path);
        playlist = temporary.path;
    }

    const std::shared_ptr<Staged> staged =
        co_await runOnWorker(&PlaylistImporter::stage, databasePath_, playlist, originOf(source));
    const ImportResult result{staged->count, staged->skipped};
    if (result.channels == 0) {
        throw ImportException(QStringLiteral("No channels found in playlist")); // the previous channels stay
    }
    const WriteTurns::Turn turn = co_await turns_.take();
    co_await runOnWorker(&PlaylistImporter::replaceChannels, staged, source.id);
    co_return result;
}

QCoro::Task<void> PlaylistImporter::download(const Source& source, const QString& file)
{
    QNetworkRequest request(QUrl(source.location));
    const QString userAgent = source.userAgent.value_or(QString());
    request.setRawHeader(QByteArrayLiteral("User-Agent"),
                         userAgent.isEmpty() ? defaultUserAgent : userAgent.toUtf8());
    if (source.referer && !source.referer->isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Referer"), source.referer->toUtf8());
    }
    try {
        co_await downloadToFile(http_, request, file, timeouts_);
    } catch (const DownloadError& error) {
        throw ImportException(error.message());
    }
}
