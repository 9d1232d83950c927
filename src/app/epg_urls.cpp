/*
 * Keeps the user's guide addresses as one setting, joined by line breaks, and merges them with the
 * addresses found in the sources. add() and remove() build a changed list and hand it to save(),
 * the one place that writes and signals.
 */
#include "app/epg_urls.h"

#include "data/db/app_database.h"
#include "data/db/store_writer.h"

namespace {

const QString settingKey = QStringLiteral("epg_urls");

QStringList withoutRepeats(const QStringList& urls)
{
    QStringList result;
    for (const QString& url : urls) {
        if (!result.contains(url)) {
            result.append(url);
        }
    }
    return result;
}

} // namespace

EpgUrls::EpgUrls(AppDatabase& db, StoreWriter& writer, QObject* parent)
    : QObject(parent)
    , writer_(writer)
{
    // A missing setting splits into a single empty part, which the loop drops, so the list starts
    // empty.
    const QStringList parts = db.getSetting(settingKey).value_or(QString()).split(QLatin1Char('\n'));
    for (const QString& part : parts) {
        const QString url = part.trimmed();
        if (!url.isEmpty()) {
            urls_.append(url);
        }
    }
}

void EpgUrls::add(const QString& url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty() || urls_.contains(trimmed)) {
        return;
    }
    save(urls_ + QStringList{trimmed});
}

void EpgUrls::remove(const QString& url)
{
    QStringList urls = urls_;
    if (urls.removeOne(url)) {
        save(urls);
    }
}

void EpgUrls::save(QStringList urls)
{
    // The write comes first: if it throws, urls_ is unchanged and no signal is sent.
    writer_.saveSetting(settingKey, urls.join(QLatin1Char('\n')));
    urls_ = std::move(urls);
    emit urlsChanged();
}

QStringList playlistEpgUrls(const QList<Source>& sources)
{
    QStringList urls;
    for (const Source& source : sources) {
        // One source may name several addresses, separated by commas. The prefix test is
        // case-sensitive and runs after trimming.
        for (const QString& part : source.epgUrl.value_or(QString()).split(QLatin1Char(','))) {
            const QString url = part.trimmed();
            if (url.startsWith(QStringLiteral("http"))) {
                urls.append(url);
            }
        }
    }
    return withoutRepeats(urls);
}

QStringList allEpgUrls(const QStringList& playlistUrls, const QStringList& userUrls)
{
    // The first occurrence keeps its place: playlists a, b and user b, c give a, b, c.
    return withoutRepeats(playlistUrls + userUrls);
}
