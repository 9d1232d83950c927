#pragma once

#include "domain/http_headers.h"

#include <functional>
#include <optional>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

// One playable entry. Identity is the row id alone, so a channel read again after a rename
// still equals the earlier copy.
struct Channel {
    qint64 id = 0;
    qint64 sourceId = 0;
    QString ckey; // stable key within the source; all user data hangs off (sourceId, ckey)
    QString name; // the custom name when set, else the playlist name
    QString url;
    std::optional<QString> tvgId;
    std::optional<QString> logo;
    std::optional<qint64> number;
    std::optional<QString> groupName;
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    HttpHeaders otherHeaders; // further request header fields from the playlist
    bool hidden = false;
    std::optional<QDateTime> failedAt;   // only when the failure is less than 7 days old
    std::optional<QString> originalName; // the playlist name while a custom name is set
    std::optional<QString> epgChoice;    // guide channel linked by hand

    bool operator==(const Channel& other) const { return id == other.id; }
};

inline size_t qHash(const Channel& channel, size_t seed = 0) noexcept
{
    return qHash(channel.id, seed);
}

template <>
struct std::hash<Channel> {
    size_t operator()(const Channel& channel) const noexcept { return std::hash<qint64>{}(channel.id); }
};

// Names a channel across imports in sets and maps: "<sourceId>|<ckey>".
inline QString favoriteId(qint64 sourceId, const QString& ckey)
{
    return QString::number(sourceId) + QLatin1Char('|') + ckey;
}
