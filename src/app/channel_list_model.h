#pragma once

#include "domain/channel.h"
#include "domain/channel_filter.h"

#include <memory>
#include <optional>
#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <vector>

class AppDatabase;
class ChannelNames;

// The channel list as QML shows it. It holds only the ordered ids of the list and reads the rows
// a view asks for in pages, keeping a few recent pages, so half a million channels stay light.
// The ids are read on a worker with a connection of its own, so a recompute keeps the UI thread free.
class ChannelListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Whether the list asked for last is still being read; until it is, the rows are an earlier list's.
    Q_PROPERTY(bool reading READ reading NOTIFY readingChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        SourceIdRole,
        CkeyRole,
        NameRole,
        UrlRole,
        TvgIdRole,
        LogoRole,
        NumberRole,
        GroupNameRole,
        UserAgentRole,
        RefererRole,
        HiddenRole,
        FailedRole,
        FailedAtRole,
        OriginalNameRole,
        EpgChoiceRole,
    };

    static constexpr int defaultPageSize = 200;
    static constexpr int defaultCachedPages = 10;

    // db is the UI thread's connection, used for the rows; databasePath is the same store, opened by
    // the worker of each recompute.
    ChannelListModel(AppDatabase& db, QString databasePath, int pageSize = defaultPageSize,
                     int cachedPages = defaultCachedPages, QObject* parent = nullptr);

    // Reads channels(sourceId, filter) on a worker and shows it; a quick read may be shown before the call
    // returns. A later recompute or clear() overtakes this one: its result is then dropped. Throws
    // DatabaseError when the store cannot be read.
    QCoro::Task<> recompute(std::optional<qint64> sourceId, ChannelFilter filter);
    // The store's channels changed (an import, a removal): the names held for searches are read again
    // for the next one.
    void forgetNames();
    // The list of no active source: empty, without reading the store.
    void clear();

    int count() const { return int(ids_.size()); }
    bool reading() const { return reading_; }
    // The channel ids of the list, in list order.
    const QList<qint64>& ids() const { return ids_; }
    // The whole channel of a row; none outside the list or when the channel is gone from the store.
    std::optional<Channel> channelAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void readingChanged();

private:
    struct Page {
        int number = 0;
        std::vector<std::optional<Channel>> rows; // aligned with the ids of the page
    };

    void apply(QList<qint64> ids);
    void setReading(bool reading);
    // The channel of a row, from the cached pages or read with its page; null when it is gone.
    const Channel* channel(int row) const;
    Page readPage(int number) const;

    AppDatabase& db_;
    QString databasePath_;
    int pageSize_;
    int cachedPages_;
    QList<qint64> ids_;
    quint64 generation_ = 0;
    bool reading_ = false;
    // The names of the scope last searched, read by the search's first keystroke, and how many
    // times they were forgotten: names read before the last forgetNames() are never kept.
    std::shared_ptr<const ChannelNames> names_;
    quint64 namesForgotten_ = 0;
    mutable std::vector<Page> pages_; // most recently used first
};
