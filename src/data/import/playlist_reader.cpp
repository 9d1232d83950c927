/*
 * Turns an M3U list into entries in two steps that share state. prepare() downloads an address to
 * a file, recording that path and the final URL; for a local file it only checks that the file
 * exists. read() has to come afterwards, because it parses the downloaded copy and resolves
 * relative entries against that URL. The skipped count and guide address are stored once parsing
 * reaches the end, so an exception leaves them as they were.
 */
#include "data/import/playlist_reader.h"

#include "data/import/file_content.h"
#include "data/import/import_files.h"
#include "data/import/line_reader.h"
#include "domain/failure_reason.h"
#include "domain/import_result.h"

#include <QFileInfo>
#include <QNetworkRequest>

namespace {

const QByteArray defaultUserAgent = QByteArrayLiteral("Corvina/0.1");

} // namespace

PlaylistReader::PlaylistReader(Source source, QNetworkAccessManager& http, DownloadTimeouts timeouts,
                               ImportLimits limits)
    : source_(std::move(source))
    , http_(http)
    , timeouts_(timeouts)
    , limits_(std::move(limits))
{}

QStringList PlaylistReader::files() const
{
    return downloaded_.isEmpty() ? QStringList() : QStringList(downloaded_);
}

QCoro::Task<> PlaylistReader::prepare(const CancelToken& cancel)
{
    if (source_.type == SourceType::url) {
        co_await download(cancel);
    } else if (!QFileInfo(source_.location).isFile()) {
        throw ImportException(failureMessage(FailureKind::FileNotFound, source_.location));
    }
}

QCoro::Task<> PlaylistReader::download(const CancelToken& cancel)
{
    // Set before the transfer starts, so files() names the path even when the download fails
    // partway.
    downloaded_ = importFilePath(ImportFileKind::playlist, source_.id);
    QNetworkRequest request(QUrl(source_.location));
    const QString userAgent = source_.userAgent.value_or(QString());
    // An absent user agent and an empty one are treated alike: both send the default.
    request.setRawHeader(QByteArrayLiteral("User-Agent"),
                         userAgent.isEmpty() ? defaultUserAgent : userAgent.toUtf8());
    if (source_.referer && !source_.referer->isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Referer"), source_.referer->toUtf8());
    }
    try {
        fetchedFrom_ =
            co_await downloadToFile(http_, request, downloaded_, timeouts_, limits_.playlistText(), &cancel);
    } catch (const DownloadError& error) {
        // A cancelled transfer also ends in a DownloadError, so the token is what tells a cancel
        // from a real failure.
        if (cancel.isCancelled()) {
            throw ImportCancelled();
        }
        throw ImportException(error.message());
    }
}

void PlaylistReader::read(const std::function<void(M3uEntry&&)>& deliver, const std::atomic_bool& cancelled)
{
    // What the source's relative entries are relative to: for an address, where the list came from
    // after redirects; for a file, its folder.
    const bool downloaded = source_.type == SourceType::url;
    M3uParser parser(downloaded ? PlaylistOrigin{.address = fetchedFrom_}
                                : PlaylistOrigin{.folder = QFileInfo(source_.location).absolutePath()});
    try {
        FileContent content(downloaded ? downloaded_ : source_.location, limits_.playlistText());
        LineReader reader(content, maxLineLength);
        qint64 lines = 0;
        while (const auto line = reader.next()) {
            if (++lines % 4096 == 0 && cancelled) {
                throw ImportCancelled();
            }
            if (line->tooLong) {
                parser.skipLine();
                continue;
            }
            if (auto entry = parser.addLine(line->text)) {
                deliver(std::move(*entry));
            }
        }
    } catch (const FileContentError& error) {
        throw ImportException(error.message()); // unreadable, damaged or past the size limit
    }
    parser.close();
    skipped_ = parser.skipped();
    guideAddress_ = parser.epgUrl();
}
