#pragma once

#include "data/net/file_download.h"
#include "domain/import_result.h"
#include "domain/source.h"

#include <optional>
#include <QCoroTask>
#include <QString>

class QNetworkAccessManager;

// Brings one source's playlist into the store: downloads an address to a temporary file, reads a
// playlist file in place or turns a folder of videos into a temporary playlist, then replaces the
// source's groups and channels on a worker thread, in one transaction of its own connection.
class PlaylistImporter {
public:
    PlaylistImporter(QString databasePath, QNetworkAccessManager& http, DownloadTimeouts timeouts = {});

    // Fails with ImportException for the failures the user can act on; any other error passes as is.
    QCoro::Task<ImportResult> import(Source source);

    // Playlist lines longer than this are not playlist lines; they count as one skipped line.
    static constexpr qsizetype maxLineLength = 1 << 20;

private:
    struct ParseOutcome {
        qint64 count = 0;
        qint64 skipped = 0;
        std::optional<QString> epgUrl;
    };

    QCoro::Task<void> download(const Source& source, const QString& file);
    static ParseOutcome parseIntoDb(const QString& databasePath, qint64 sourceId,
                                    const QString& playlistPath);

    QString databasePath_;
    QNetworkAccessManager& http_;
    DownloadTimeouts timeouts_;
};
