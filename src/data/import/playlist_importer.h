#pragma once

#include "data/db/sqlite_connection.h"
#include "data/net/file_download.h"
#include "data/parsers/m3u_parser.h"
#include "domain/import_result.h"
#include "domain/source.h"

#include <memory>
#include <optional>
#include <QCoroTask>
#include <QString>

class QNetworkAccessManager;
class WriteTurns;

// Brings one source's playlist into the store: downloads an address to a temporary file, reads a
// playlist file in place or turns a folder of videos into a temporary playlist, parses it into
// staging tables of a connection of its own on a worker thread, and then, at its write turn,
// replaces the source's groups and channels from them in one short transaction.
class PlaylistImporter {
public:
    PlaylistImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                     DownloadTimeouts timeouts = {});

    // Fails with ImportException for the failures the user can act on; any other error passes as is.
    QCoro::Task<ImportResult> import(Source source);

    // Playlist lines longer than this are not playlist lines; they count as one skipped line.
    static constexpr qsizetype maxLineLength = 1 << 20;

private:
    // A parsed playlist waiting in the staging tables of its connection.
    struct Staged {
        explicit Staged(SqliteConnection connection)
            : db(std::move(connection))
        {}

        SqliteConnection db;
        qint64 count = 0;
        qint64 skipped = 0;
        std::optional<QString> epgUrl;
    };

    QCoro::Task<void> download(const Source& source, const QString& file);
    static std::shared_ptr<Staged> stage(const QString& databasePath, const QString& playlistPath,
                                         const PlaylistOrigin& origin);
    static void replaceChannels(const std::shared_ptr<Staged>& staged, qint64 sourceId);

    QString databasePath_;
    QNetworkAccessManager& http_;
    WriteTurns& turns_;
    DownloadTimeouts timeouts_;
};
