#pragma once

#include <optional>
#include <QDebug>
#include <QString>

enum class ChannelListKind { all, category, source, favorites, recent };

QDebug operator<<(QDebug debug, ChannelListKind kind);

// What the channel list shows. Deliberately without value equality: a new filter is a change.
struct ChannelFilter {
    ChannelListKind kind = ChannelListKind::all;
    std::optional<qint64> categoryId{}; // the group shown for kind category
    std::optional<qint64> sourceId{};   // the source shown for kind source
    QString query{};                    // search text as typed; empty means no search
    bool includeHidden = false;
    bool hideFailed = false;

    ChannelFilter copyWith(std::optional<QString> query = std::nullopt,
                           std::optional<bool> includeHidden = std::nullopt,
                           std::optional<bool> hideFailed = std::nullopt) const;
};
