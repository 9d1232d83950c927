#pragma once

#include "data/db/sqlite_connection.h"
#include "data/db/store_connection.h"
#include "domain/category.h"
#include "domain/channel.h"
#include "domain/channel_filter.h"
#include "domain/guide_channel.h"
#include "domain/programme.h"
#include "domain/source.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class ChannelNames;

// A source's place and visibility when the user arranges the sources.
struct SourcePlacement {
    bool hidden = false;
    qint64 id = 0;
};

// A group's place and visibility when the user arranges the groups of a source.
struct GroupPlacement {
    bool hidden = false;
    QString name;
};

// One favourite, named by its key within its source.
struct FavoriteRef {
    QString key;
    qint64 sourceId = 0;
};

// A resume point of on-demand media.
struct PlaybackPosition {
    std::chrono::milliseconds position{0};
    std::optional<std::chrono::milliseconds> duration;

    bool operator==(const PlaybackPosition&) const = default;
};

// How much guide data the store holds.
struct GuideSize {
    qint64 channels = 0;
    qint64 programmes = 0;

    bool operator==(const GuideSize&) const = default;
};

// The local store: the one connection of the user-interface thread to "iptv.db".
// Every operation is synchronous and throws DatabaseError with SQLite's message on failure.
class AppDatabase {
public:
    // Opening and maintenance: app_database.cpp.

    // Opens or creates the file, applies the connection settings and brings the schema to the
    // current version. Connections of worker threads, such as the interface's writer, wait for
    // locks while they are held. Throws StoreRefused, with the file unchanged, for a file of a
    // newer schema version or one that is not a store of this program.
    static std::unique_ptr<AppDatabase> open(const QString& path, LockWait wait = LockWait::bounded);
    // Copies the write-ahead log into the file and empties it, so that what was deleted (the
    // password in a removed source's address) is gone from both files. Uses a connection of its
    // own and gives up after the usual lock wait when readers keep the log in use.
    static void checkpoint(const QString& path);
    // The same on this connection, for the end of the run, when no other is left to read; returns
    // whether the log was emptied.
    bool truncateLog();

    static constexpr int schemaVersion = 11;

    // Sources: source_queries.cpp.
    QList<Source> sources();
    // A pending source is one being added: it stays pending until an import of it lands, and
    // removeUnfinishedSources() takes it away if the program stops before that.
    qint64 insertSource(const QString& location, const QString& name, SourceType type,
                        const std::optional<QString>& userAgent = std::nullopt,
                        const std::optional<QString>& referer = std::nullopt, bool pending = false);
    void updateSource(qint64 id, const QString& location, const QString& name,
                      const std::optional<QString>& referer, const std::optional<QString>& userAgent);
    // Removes the source with all that belongs to it, and the resume points of its addresses that
    // no other source lists.
    void deleteSource(qint64 id);
    // Deletes, as deleteSource() does, every source still pending: at start, before any import runs,
    // they are the ones an earlier run was stopped in the middle of adding. Returns how many.
    qsizetype removeUnfinishedSources();
    void setSourceHidden(qint64 id, bool hidden);
    void arrangeSources(const QList<SourcePlacement>& placements);

    // Groups and channels: channel_queries.cpp.
    QList<Category> categories(qint64 sourceId);
    QList<Channel> channels(std::optional<qint64> sourceId, const ChannelFilter& filter);
    // The ids of channels(sourceId, filter), in the same order: the light form for long lists. A
    // search of a browsing list looks through names when they are those of sourceId's scope.
    QList<qint64> channelIds(std::optional<qint64> sourceId, const ChannelFilter& filter,
                             const ChannelNames* names = nullptr);
    // The channels of the source, or of every source, with their names, for searches typed ahead.
    std::shared_ptr<const ChannelNames> channelNames(std::optional<qint64> sourceId);
    // The channels with these ids as channels() reads them, in the order given; ids that no
    // longer exist are left out.
    QList<Channel> channelsByIds(const QList<qint64>& ids);
    std::optional<Channel> channelByKey(qint64 sourceId, const QString& ckey);
    qint64 visibleChannelCount(std::optional<qint64> sourceId, bool hideFailed, bool includeHidden);
    QSet<QString> skippedChannelIds();

    void arrangeGroups(qint64 sourceId, const QList<GroupPlacement>& placements);
    void setGroupHidden(qint64 sourceId, const QString& name, bool hidden);
    void setChannelHidden(qint64 sourceId, const QString& ckey, bool hidden);
    void setChannelFailed(qint64 sourceId, const QString& ckey, const std::optional<QDateTime>& time);
    void setChannelName(qint64 sourceId, const QString& ckey, const std::optional<QString>& name);
    // The user's guide link of a channel: a guide id, "-" for none, absent for automatic matching.
    void setChannelEpg(qint64 sourceId, const QString& ckey, const std::optional<QString>& epgId);

    // Favourites, history, resume positions and settings: personal_queries.cpp.
    void setFavorite(qint64 sourceId, const QString& ckey, bool on);
    QSet<QString> favoriteKeys(std::optional<qint64> sourceId);
    void reorderFavorites(const QList<FavoriteRef>& items);
    // watchedAt: when the channel started, which may be a while before a queued write lands.
    void addHistory(qint64 sourceId, const QString& ckey,
                    const QDateTime& watchedAt = QDateTime::currentDateTime());

    // Resume positions are kept by media address.
    void savePosition(const QString& url, std::chrono::milliseconds position,
                      std::optional<std::chrono::milliseconds> duration);
    QHash<QString, PlaybackPosition> playbackPositions();
    void clearPosition(const QString& url);

    std::optional<QString> getSetting(const QString& key);
    void setSetting(const QString& key, const std::optional<QString>& value);

    // Guide: guide_queries.cpp.
    // Ordered by the bytes of the joined names: the guide matcher gives a shared key to the first.
    QList<GuideChannel> guideChannels();
    // By guide id: the programme running at the instant.
    QHash<QString, Programme> programmesAt(const QDateTime& instant);
    // By guide id: the first programme starting at or after the instant.
    QHash<QString, Programme> programmesNext(const QDateTime& instant);
    // What of a programme a read fills in: all of it, or its times and title (a guide's days of
    // descriptions are not read for a time line that shows titles).
    enum class ProgrammeFields { all, timesAndTitle };
    // By guide id: the programmes overlapping from..to, in start order.
    QHash<QString, QList<Programme>> programmesBetween(const QList<QString>& ids, const QDateTime& from,
                                                       const QDateTime& to,
                                                       ProgrammeFields fields = ProgrammeFields::all);
    GuideSize guideSize();

private:
    explicit AppDatabase(SqliteConnection connection)
        : db_(std::move(connection))
    {}

    // Schema creation and upgrades: migrations.cpp.
    void migrate();
    void createV1();

    // The checks before a file is used: foreign_file.cpp.
    static void refuseForeignFile(SqliteConnection& connection);

    SqliteConnection db_;
};
