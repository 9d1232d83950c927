#pragma once

#include <chrono>
#include <optional>
#include <QList>
#include <QString>
#include <utility>

// What the player is asked to open.
struct StreamRequest {
    QString url; // address or local path
    QString userAgent;
    std::optional<QString> referer{};
    bool live = true;
    std::optional<std::chrono::milliseconds> start{}; // resume position of on-demand media

    bool operator==(const StreamRequest&) const = default;

    // The HTTP header fields to send, in order: User-Agent, then Referer, each only when not empty.
    QList<std::pair<QString, QString>> headers() const;
    // The same stream from its beginning.
    StreamRequest fromStart() const;
};
