#pragma once

#include <optional>
#include <QJsonObject>
#include <QString>

// The outcome of one guide address in a guide refresh.
struct EpgUrlResult {
    QString url;
    qint64 channels = 0;          // channel elements this guide yielded
    qint64 programmes = 0;        // programmes it yielded inside the window
    std::optional<QString> error; // none when the guide was read to its end

    bool operator==(const EpgUrlResult&) const = default;

    QJsonObject toJson() const;
    // None when "url" is not a text.
    static std::optional<EpgUrlResult> fromJson(const QJsonObject& json);
};
