#pragma once

#include "data/epg/epg_url_result.h"
#include "data/net/file_download.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QNetworkAccessManager;

// Turns a list of guide addresses into the stored programme guide: downloads them one after the
// other, then on a worker thread decodes and parses every file and replaces the guide tables in
// one transaction. Each address gets its own result; one bad guide never stops the others.
class EpgImporter {
public:
    EpgImporter(QString databasePath, QNetworkAccessManager& http,
                DownloadTimeouts timeouts = {std::nullopt, std::chrono::seconds(90)});

    // One result per address, in the order given. Fails only when the worker or the database write fails.
    QCoro::Task<QList<EpgUrlResult>> import(QStringList urls);

private:
    using DownloadedFiles = QList<std::pair<QString, QString>>; // address, temporary file

    static QList<EpgUrlResult> parseIntoDb(const QString& databasePath, const DownloadedFiles& files);

    QString databasePath_;
    QNetworkAccessManager& http_;
    DownloadTimeouts timeouts_;
};
