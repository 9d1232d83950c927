#pragma once

#include "data/epg/epg_url_result.h"

#include <functional>
#include <optional>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

class AppDatabase;
class DataVersion;
class StoreWriter;
class WriteTurns;
class QNetworkAccessManager;

// Where the guide refresh stands. Replaced as a whole.
struct EpgStatus {
    // The last refresh in which at least one address was read without error.
    std::optional<QDateTime> refreshedAt;
    // One per address of the last refresh, in address order.
    QList<EpgUrlResult> results;
    bool loading = false;

    std::optional<EpgUrlResult> resultFor(const QString& url) const;
};

// Runs guide refreshes, one at a time, and keeps their outcome in the settings so that it shows
// again after a restart.
class EpgController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    // Invalid when there never was a good refresh.
    Q_PROPERTY(QDateTime refreshedAt READ refreshedAt NOTIFY statusChanged)

public:
    // addresses: what a refresh imports, asked at its start.
    EpgController(AppDatabase& db, StoreWriter& writer, WriteTurns& turns, QString databasePath,
                  QNetworkAccessManager& http, DataVersion& version, std::function<QStringList()> addresses,
                  QObject* parent = nullptr);

    const EpgStatus& status() const { return status_; }
    bool loading() const { return status_.loading; }
    QDateTime refreshedAt() const { return status_.refreshedAt.value_or(QDateTime()); }

    // Imports every guide address; returns at once while a refresh runs or when there is none.
    QCoro::Task<> refresh();

signals:
    void statusChanged();

private:
    void publish(EpgStatus status);

    StoreWriter& writer_;
    WriteTurns& turns_;
    QString databasePath_;
    QNetworkAccessManager& http_;
    DataVersion& version_;
    std::function<QStringList()> addresses_;
    EpgStatus status_;
};
