/*
 * Fetches guides into temporary files, has a worker parse them into staging tables, then swaps the
 * stored guide for what was staged. import() owns the paths, staged data and results, and
 * downloadAndStore() fills them by reference, so they can be released even after it throws.
 * Results are keyed by address and put back in the requested order at the end.
 */
#include "data/epg/epg_importer.h"

#include "core/log.h"
#include "core/worker.h"
#include "data/db/write_turns.h"
#include "data/import/import_files.h"
#include "domain/failure_reason.h"

#include <exception>
#include <QHash>
#include <QNetworkRequest>

namespace {

// "epg: 12ch/340p, 0ch/0p HTTP 404"
QString logText(const QList<EpgUrlResult>& results)
{
    QStringList parts;
    for (const EpgUrlResult& result : results) {
        QString part = QStringLiteral("%1ch/%2p").arg(result.channels).arg(result.programmes);
        if (result.error) {
            // A guide that broke off partway shows its counts and its error together.
            part += QLatin1Char(' ') + *result.error;
        }
        parts << part;
    }
    return QStringLiteral("epg: ") + parts.join(QStringLiteral(", "));
}

} // namespace

EpgImporter::EpgImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                         DownloadTimeouts timeouts, ImportLimits limits)
    : databasePath_(std::move(databasePath))
    , http_(http)
    , turns_(turns)
    , timeouts_(timeouts)
    , limits_(std::move(limits))
{}

QCoro::Task<void> EpgImporter::downloadAndStore(const QStringList& urls, QStringList& written,
                                                std::shared_ptr<Staged>& staged,
                                                QHash<QString, EpgUrlResult>& results)
{
    DownloadedFiles files;
    for (const QString& url : urls) {
        // The path is noted before the download starts, so a partly written file is released too.
        const QString path = importFilePath(ImportFileKind::guide, written.size());
        written.append(path);
        QNetworkRequest request{QUrl(url)};
        request.setRawHeader(QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Corvina/0.1"));
        try {
            co_await downloadToFile(http_, request, path, timeouts_, limits_.guideText());
            files.append({url, path});
        } catch (const DownloadError& error) {
            results.insert(url, {url, 0, 0, error.message()});
        }
    }
    if (files.isEmpty()) {
        co_return;
    }
    staged = co_await runOnWorker(&EpgImporter::stage, databasePath_, files, limits_.guideText());
    // When nothing at all was parsed the previous guide stays.
    if (staged->parsedAnything) {
        // Taken only after parsing, so other writers aren't held up by it; held until the block
        // ends, even when the replacement throws.
        const WriteTurns::Turn turn = co_await turns_.take();
        co_await runOnWorker(&EpgImporter::replaceGuide, staged);
    }
    for (const EpgUrlResult& result : staged->results) {
        results.insert(result.url, result);
    }
}

// Taking urls by value keeps the list in this coroutine's frame across every suspension.
QCoro::Task<QList<EpgUrlResult>> EpgImporter::import(QStringList urls)
{
    QStringList written;
    std::shared_ptr<Staged> staged;
    QHash<QString, EpgUrlResult> results;
    std::exception_ptr failure;
    try {
        co_await downloadAndStore(urls, written, staged, results);
    } catch (...) {
        // A handler cannot co_await, so the exception is kept until the cleanup below has
        // finished.
        failure = std::current_exception();
    }
    // What the run staged and downloaded goes, whichever way it ended.
    co_await releaseImport(std::move(staged), written);
    if (failure) {
        std::rethrow_exception(failure);
    }

    QList<EpgUrlResult> ordered;
    for (const QString& url : urls) {
        // An address listed twice gets the same result at both places.
        ordered.append(results.value(url, EpgUrlResult{url, 0, 0, failureMessage(FailureKind::NotLoaded)}));
    }
    logLine(logText(ordered));
    co_return ordered;
}
