#pragma once

#include "core/cancel_token.h"
#include "data/db/sqlite_connection.h"
#include "data/import/import_limits.h"
#include "data/import/source_reader.h"
#include "data/net/file_download.h"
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

// Brings one source's channels into the store: the source's reader (see sourceReaderFor) gets it
// ready and reads it into staging tables of a connection of the import's own on a worker thread;
// then, at its write turn, the import replaces the source's groups and channels from them in one
// short transaction. Every kind of source keeps the same rules: keys, order, limits, all or nothing.
class PlaylistImporter {
public:
    PlaylistImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                     DownloadTimeouts timeouts = defaultTimeouts(), ImportLimits limits = {});

    // A playlist download ends after ten minutes whatever the server does.
    static DownloadTimeouts defaultTimeouts() { return {.total = std::chrono::minutes(10)}; }

    // Fails with ImportException for the failures the user can act on, ImportCancelled once the
    // token is cancelled (up to the moment the channels are replaced); any other error passes as is.
    QCoro::Task<ImportResult> import(Source source, std::shared_ptr<CancelToken> cancel = {});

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

    // The import itself; staged gets the staging tables.
    QCoro::Task<ImportResult> readAndStore(const Source& source, std::shared_ptr<SourceReader> reader,
                                           std::shared_ptr<CancelToken> cancel,
                                           std::shared_ptr<Staged>& staged);
    // Fails with ImportException past a limit, with ImportCancelled once cancelled is set.
    static std::shared_ptr<Staged> stage(const QString& databasePath, std::shared_ptr<SourceReader> reader,
                                         const ImportLimits& limits,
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
