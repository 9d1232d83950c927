/*
 * Keeps three views of the favourites in memory and reads them again when the store or the active
 * source changes. The keys depend on the active source, while the list and the numbers cover every
 * source and are rebuilt together.
 */
#include "app/favorites.h"

#include "app/active_source.h"
#include "app/data_version.h"
#include "core/guarded.h"
#include "data/db/app_database.h"

Favorites::Favorites(AppDatabase& db, DataVersion& version, ActiveSource& activeSource, QObject* parent)
    : QObject(parent)
    , db_(db)
    , activeSource_(activeSource)
{
    readKeys();
    readList();
    connect(&version, &DataVersion::changed, this, [this](DataTopics topics) {
        // Names and hiding show in the favourites list too.
        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels | DataTopic::favorites)) {
            readKeys();
            readList();
        }
    });
    // Only the keys are read again, because the list does not depend on the active source.
    connect(&activeSource, &ActiveSource::idChanged, this, &Favorites::readKeys);
}

void Favorites::readKeys()
{
    const std::optional<qint64> id = activeSource_.id();
    // Id 0 asks the store without a source limit, and no active source gives an empty set without
    // a read. The current keys are handed to guarded() as the fallback.
    keys_ =
        id ? guarded("favourite keys", keys_, [&] { return db_.favoriteKeys(*id == 0 ? std::nullopt : id); })
           : QSet<QString>{};
    emit keysChanged();
}

void Favorites::readList()
{
    list_ = guarded("favourites", list_, [this] {
        return db_.channels(std::nullopt, ChannelFilter{.kind = ChannelListKind::favorites});
    });
    numbers_.clear();
    // Numbers start at 1 in list order, so the third favourite gets 3. They are rebuilt before
    // listChanged, so list and numbers agree when a slot reads them.
    int number = 1;
    for (const Channel& channel : list_) {
        numbers_.insert(favoriteId(channel.sourceId, channel.ckey), number++);
    }
    emit listChanged();
}

bool isFavorite(const QSet<QString>& keys, const Channel& channel)
{
    return keys.contains(favoriteId(channel.sourceId, channel.ckey));
}

std::optional<int> favoriteNumber(const QHash<QString, int>& numbers, const Channel& channel)
{
    const auto found = numbers.constFind(favoriteId(channel.sourceId, channel.ckey));
    return found == numbers.constEnd() ? std::nullopt : std::optional(*found);
}
