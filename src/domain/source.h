#pragma once

#include "domain/source_type.h"

#include <optional>
#include <QDateTime>
#include <QString>

// One playlist source as the store keeps it.
struct Source {
    qint64 id = 0;
    QString name;
    SourceType type = SourceType::url;
    QString location; // address, file path or folder path, as entered
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    std::optional<QString> epgUrl; // guide address announced by the last successful import
    qint64 channelCount = 0;
    std::optional<QDateTime> lastRefreshedAt;
    bool hidden = false;

    bool operator==(const Source&) const = default;
};
