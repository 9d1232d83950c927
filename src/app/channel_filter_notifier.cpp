/*
 * Holds the current filter and replaces it whole at each operation. The show methods go through
 * show(), which keeps the query; search() keeps the kind and ids instead, and all paths end in
 * replace(), which signals.
 */
#include "app/channel_filter_notifier.h"

#include "app/active_source.h"

ChannelFilterNotifier::ChannelFilterNotifier(ActiveSource& activeSource, QObject* parent)
    : QObject(parent)
{
    // A fresh filter drops the search text too, unlike the show methods.
    connect(&activeSource, &ActiveSource::idChanged, this, [this] { replace(ChannelFilter{}); });
}

void ChannelFilterNotifier::showAll()
{
    show(ChannelListKind::all);
}

void ChannelFilterNotifier::showRecent()
{
    show(ChannelListKind::recent);
}

void ChannelFilterNotifier::showFavorites()
{
    show(ChannelListKind::favorites);
}

void ChannelFilterNotifier::showCategory(qint64 categoryId)
{
    show(ChannelListKind::category, categoryId);
}

void ChannelFilterNotifier::showSource(qint64 sourceId)
{
    show(ChannelListKind::source, std::nullopt, sourceId);
}

void ChannelFilterNotifier::search(const QString& text)
{
    replace(filter_.copyWith(text));
}

void ChannelFilterNotifier::show(ChannelListKind kind, std::optional<qint64> categoryId,
                                 std::optional<qint64> sourceId)
{
    // Ids not passed become none, so going from category 7 to recent leaves no category behind.
    replace(
        ChannelFilter{.kind = kind, .categoryId = categoryId, .sourceId = sourceId, .query = filter_.query});
}

void ChannelFilterNotifier::replace(ChannelFilter filter)
{
    filter_ = std::move(filter);
    emit filterChanged();
}
