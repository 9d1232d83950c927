#include "data/epg/guide_text_source.h"

GuideTextSource::GuideTextSource(const QString& path)
    : content_(path)
{}

std::optional<QString> GuideTextSource::next()
{
    while (const std::optional<QByteArray> bytes = content_.next()) {
        const QString text = decoder_.decode(*bytes);
        if (!text.isEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}
