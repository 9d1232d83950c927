/*
 * Gathers what the guide screen draws: channels by id, then their guide ids, then the programmes
 * of those ids within the axis. The filter comes last, because it needs the programmes.
 */
#include "features/epg/guide_content.h"

QHash<qint64, QString> guideIdsOf(const QList<Channel>& channels, const EpgResolver& resolver)
{
    QHash<qint64, QString> ids;
    for (const Channel& channel : channels) {
        // A channel without a guide id gets no entry; two channels may map to the same id.
        if (const std::optional<QString> id = epgIdFor(resolver, channel)) {
            ids.insert(channel.id, *id);
        }
    }
    return ids;
}

QList<Channel> listedChannels(const QList<Channel>& channels, const QHash<qint64, QString>& guideIds,
                              const QHash<QString, QList<Programme>>& programmes, bool onlyWithGuide)
{
    if (!onlyWithGuide) {
        return channels;
    }
    QList<Channel> listed;
    for (const Channel& channel : channels) {
        const auto id = guideIds.constFind(channel.id);
        // value() gives an empty list for an unknown id, so an id without programmes and one
        // missing from the hash both leave the channel out.
        if (id != guideIds.constEnd() && !programmes.value(*id).isEmpty()) {
            listed.append(channel);
        }
    }
    return listed;
}

GuideContent readGuideContent(AppDatabase& db, const QList<qint64>& ids, const EpgResolver& resolver,
                              const GuideAxis& axis, bool onlyWithGuide)
{
    GuideContent content;
    const QList<Channel> channels = db.channelsByIds(ids);
    content.guideIds = guideIdsOf(channels, resolver);
    // Decided before the filter: channels that have guide ids but no programmes now leave this
    // false, even if the filter then empties the list.
    content.noGuide = resolver.isEmpty() || content.guideIds.isEmpty();
    content.programmes = db.programmesBetween(content.guideIds.values(), axis.from, axis.to,
                                              AppDatabase::ProgrammeFields::timesAndTitle);
    content.channels = listedChannels(channels, content.guideIds, content.programmes, onlyWithGuide);
    return content;
}
