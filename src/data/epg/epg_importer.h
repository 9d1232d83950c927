#pragma once

#include "data/db/sqlite_connection.h"
#include "data/epg/epg_url_result.h"
#include "data/net/file_download.h"

#include <memory>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QNetworkAccessManager;
class WriteTurns;

// Turns a list of guide addresses into the stored programme guide: downloads them one after the
// other, then on a worker thread decodes and parses every file into staging tables of its own
// connection, and at its write turn replaces the guide tables from them in one transaction. Each address gets
// its own result; one bad guide never stops the others.
class EpgImporter {
public:
    EpgImporter(QString databasePath, QNetworkAccessManager& http, WriteTurns& turns,
                DownloadTimeouts timeouts = {std::nullopt, std::chrono::seconds(90)},
                ImportLimits limits = {});

    // One result per address, in the order given. Fails only when the worker or the database write fails.
    QCoro::Task<QList<EpgUrlResult>> import(QStringList urls);

private:
    using DownloadedFiles = QList<std::pair<QString, QString>>; // address, temporary file

    // The parsed guides waiting in the staging tables of their connection.
    struct Staged {
        explicit Staged(SqliteConnection connection)
            : db(std::move(connection))
        {}

        SqliteConnection db;
        QList<EpgUrlResult> results;
        bool parsedAnything = false;
    };

    // Downloads the guides into files and stores them, with each download's failure in results;
    // written gets the path of every file it began.
    QCoro::Task<void> downloadAndStore(const QStringList& urls, QStringList& written,
                                       std::shared_ptr<Staged>& staged,
                                       QHash<QString, EpgUrlResult>& results);
    static std::shared_ptr<Staged> stage(const QString& databasePath, const DownloadedFiles& files,
                                         const SizeLimit& limit);
    // Empties the store's log again when the write fails.
    static void replaceGuide(const std::shared_ptr<Staged>& staged);
    static void writeGuide(SqliteConnection& db);

    QString databasePath_;
    QNetworkAccessManager& http_;
    WriteTurns& turns_;
    DownloadTimeouts timeouts_;
    ImportLimits limits_;
};
