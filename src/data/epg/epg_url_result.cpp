/*
 * Converts a guide result to JSON and back, writing a missing error as an explicit null.
 */
#include "data/epg/epg_url_result.h"

QJsonObject EpgUrlResult::toJson() const
{
    return {
        {QStringLiteral("url"), url},
        {QStringLiteral("channels"), channels},
        {QStringLiteral("programmes"), programmes},
        {QStringLiteral("error"), error ? QJsonValue(*error) : QJsonValue(QJsonValue::Null)},
    };
}

std::optional<EpgUrlResult> EpgUrlResult::fromJson(const QJsonObject& json)
{
    const QJsonValue url = json.value(QLatin1String("url"));
    if (!url.isString()) {
        return std::nullopt;
    }
    // Only the address is required. Missing or non-numeric counts become 0, and an error that is
    // not a string, including the null written by toJson(), becomes none.
    const QJsonValue error = json.value(QLatin1String("error"));
    return EpgUrlResult{url.toString(), json.value(QLatin1String("channels")).toInteger(),
                        json.value(QLatin1String("programmes")).toInteger(),
                        error.isString() ? std::optional(error.toString()) : std::nullopt};
}
