/*
 * Prints a list kind for debug output and derives a changed filter from an existing one.
 */
#include "domain/channel_filter.h"

QDebug operator<<(QDebug debug, ChannelListKind kind)
{
    // Indexed by the enumerator's value, so the order here must follow ChannelListKind: category
    // has value 1 and prints as ChannelListKind.category.
    static const char* const names[] = {"all", "category", "source", "favorites", "recent"};
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "ChannelListKind." << names[static_cast<int>(kind)];
    return debug;
}

ChannelFilter ChannelFilter::copyWith(std::optional<QString> newQuery, std::optional<bool> newIncludeHidden,
                                      std::optional<bool> newHideFailed) const
{
    ChannelFilter copy = *this;
    copy.query = newQuery.value_or(query);
    copy.includeHidden = newIncludeHidden.value_or(includeHidden);
    copy.hideFailed = newHideFailed.value_or(hideFailed);
    return copy;
}
