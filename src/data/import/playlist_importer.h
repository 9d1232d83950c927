#pragma once

#include "core/cancel_token.h"
#include "data/db/sqlite_connection.h"
#include "data/import/import_limits.h"
#include "data/net/file_download.h"
#include "data/parsers/m3u_parser.h"
#include "domain/import_result.h"
#include "domain/source.h"

#include <atomic>
#include <chrono>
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
                     DownloadTimeouts timeouts = defaultTimeouts(), ImportLimits limits = {});

    // A playlist download ends after ten minutes whatever the server does.
    static DownloadTimeouts defaultTimeouts() { return {.total = std::chrono::minutes(10)}; }

    // Fails with ImportException for the failures the user can act on, ImportCancelled once the
    // token is cancelled (up to the moment the channels are replaced); any other error passes as is.
    QCoro::Task<ImportResult> import(Source source, std::shared_ptr<CancelToken> cancel = {});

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

    // The import itself; temporary gets the path of a file it makes, staged the staging tables.
    QCoro::Task<ImportResult> readAndStore(const Source& source, std::shared_ptr<CancelToken> cancel,
                                           QString& temporary, std::shared_ptr<Staged>& staged);
    // Returns the address the playlist came from after redirects.
    QCoro::Task<QUrl> download(const Source& source, const QString& file, const CancelToken* cancel);
    // Fails with ImportException past a limit, with ImportCancelled once cancelled is set.
    static std::shared_ptr<Staged> stage(const QString& databasePath, const QString& playlistPath,
                                         const PlaylistOrigin& origin, const ImportLimits& limits,
                                         std::shared_ptr<const std::atomic_bool> cancelled);
    // Empties the store's log again when the write fails.
    static void replaceChannels(const std::shared_ptr<Staged>& staged, qint64 sourceId);
    static void writeChannels(Staged& staged, qint64 sourceId);

    QString databasePath_;
    QNetworkAccessManager& http_;
    WriteTurns& turns_;
    DownloadTimeouts timeouts_;
    ImportLimits limits_;
};
