/*
 * Runs a guide import as a coroutine and turns its outcome into one status value, which is swapped
 * whole and then announced. The constructor loads the last outcome from two settings. refresh()
 * publishes the loading state, awaits the importer, and then either publishes the failure for
 * every address or stores the new outcome, publishes it and bumps the guide topic.
 */
#include "app/epg_controller.h"

#include "app/data_version.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"
#include "data/epg/epg_importer.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

const QString resultsKey = QStringLiteral("epg_results");
const QString refreshedAtKey = QStringLiteral("epg_refreshed_at");

// A missing setting becomes an empty text, which fails the number conversion just as a malformed
// one does, so both give no time.
std::optional<QDateTime> readRefreshedAt(AppDatabase& db)
{
    bool ok = false;
    const qint64 ms = db.getSetting(refreshedAtKey).value_or(QString()).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// Anything but an array of result objects counts as no results.
QList<EpgUrlResult> readResults(AppDatabase& db)
{
    const std::optional<QString> text = db.getSetting(resultsKey);
    if (!text) {
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray()) {
        return {};
    }
    QList<EpgUrlResult> results;
    for (const QJsonValue& value : document.array()) {
        const std::optional<EpgUrlResult> result =
            value.isObject() ? EpgUrlResult::fromJson(value.toObject()) : std::nullopt;
        // One entry that cannot be read drops the whole list, so a partial result is never shown.
        if (!result) {
            return {};
        }
        results.append(*result);
    }
    return results;
}

QString resultsJson(const QList<EpgUrlResult>& results)
{
    QJsonArray array;
    for (const EpgUrlResult& result : results) {
        array.append(result.toJson());
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

std::optional<EpgUrlResult> EpgStatus::resultFor(const QString& url) const
{
    const auto found =
        std::find_if(results.begin(), results.end(), [&url](const EpgUrlResult& r) { return r.url == url; });
    return found == results.end() ? std::nullopt : std::optional(*found);
}

EpgController::EpgController(AppDatabase& db, StoreWriter& writer, WriteTurns& turns, QString databasePath,
                             QNetworkAccessManager& http, DataVersion& version,
                             std::function<QStringList()> addresses, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , turns_(turns)
    , databasePath_(std::move(databasePath))
    , http_(http)
    , version_(version)
    , addresses_(std::move(addresses))
    , status_{readRefreshedAt(db), readResults(db), false}
{}

QCoro::Task<> EpgController::refresh()
{
    const QStringList urls = addresses_();
    // loading is set by the publish below, before the first suspension, so a second call made
    // during the import ends here.
    if (status_.loading || urls.isEmpty()) {
        co_return;
    }
    publish({status_.refreshedAt, status_.results, true});

    // The controller can be destroyed while the import is awaited. Until self has been checked,
    // only locals of the coroutine may be used.
    const QPointer<EpgController> self(this);
    QList<EpgUrlResult> results;
    std::optional<QString> failure;
    try {
        EpgImporter importer(databasePath_, http_, turns_);
        results = co_await importer.import(urls);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        // Nothing was written: the stored results and time stay for the next start.
        QList<EpgUrlResult> failed;
        for (const QString& url : urls) {
            failed.append({url, 0, 0, failure});
        }
        publish({status_.refreshedAt, failed, false});
        co_return;
    }

    std::optional<QDateTime> refreshedAt = status_.refreshedAt;
    // One address without an error is enough to move the time: with three addresses and two errors
    // it becomes now. When all three have errors the old time stays, though the results are still
    // replaced.
    if (std::any_of(results.begin(), results.end(), [](const EpgUrlResult& r) { return !r.error; })) {
        refreshedAt = QDateTime::currentDateTime();
    }
    writer_.saveSetting(resultsKey, resultsJson(results));
    // A difference means the time was set just above, so refreshedAt holds a value here.
    if (refreshedAt != status_.refreshedAt) {
        writer_.saveSetting(refreshedAtKey, QString::number(refreshedAt->toMSecsSinceEpoch()));
    }
    publish({refreshedAt, results, false});
    // Comes after the publish, so a listener of the bump already finds loading false and the new
    // results.
    version_.bump(DataTopic::guide);
}

void EpgController::publish(EpgStatus status)
{
    status_ = std::move(status);
    emit statusChanged();
}
