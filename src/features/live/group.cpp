/*
 * Turns the state's sources or categories into panel entries and sends an entry's actions back to
 * the state. groupEntries makes the entries; the actions then branch on isSource, because sources
 * are addressed by id while groups are hidden and ordered by name within sourceId. An entry is a
 * copy, so its actions leave it as it was read until the list is made again.
 */
#include "features/live/group.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "core/secret_mask.h"
#include "l10n/bidi.h"

bool Group::selectedBy(const ChannelFilter& filter) const
{
    if (isSource) {
        return filter.kind == ChannelListKind::source && filter.sourceId == id;
    }
    return filter.kind == ChannelListKind::category && filter.categoryId == id;
}

void Group::select(AppState& state) const
{
    if (isSource) {
        state.channelFilter().showSource(id);
    } else {
        state.channelFilter().showCategory(id);
    }
}

void Group::setHidden(AppState& state, bool hidden) const
{
    if (isSource) {
        setSourceHidden(state, id, hidden);
    } else {
        setGroupHidden(state, sourceId, name, hidden);
    }
}

void Group::moveToTop(AppState& state) const
{
    if (isSource) {
        // Runs over sources(), not visibleSources(), so hidden sources keep their place too.
        // Moving id 3 in the order 1, 2, 3 builds 1, then 1 2, then 3 1 2.
        QList<SourcePlacement> placements;
        for (const Source& source : state.sources().sources()) {
            const SourcePlacement placement{source.hidden, source.id};
            if (source.id == id) {
                placements.prepend(placement);
            } else {
                placements.append(placement);
            }
        }
        arrangeSources(state, placements);
    } else {
        QList<GroupPlacement> placements;
        for (const Category& category : state.categories().categories()) {
            const GroupPlacement placement{category.hidden, category.name};
            if (category.id == id) {
                placements.prepend(placement);
            } else {
                placements.append(placement);
            }
        }
        arrangeGroups(state, sourceId, placements);
    }
}

QList<Group> groupEntries(AppState& state)
{
    QList<Group> groups;
    const std::optional<qint64> activeId = state.activeSource().id();
    // Asked before activeId, which can hold a value while all sources are shown. With neither, the
    // list stays empty.
    if (state.activeSource().showingAllSources()) {
        for (const Source& source : state.sources().visibleSources()) {
            // A source is acted on by its id; its name, which may be an address, is only shown.
            groups.append({maskSecrets(neutralizeDirection(source.name)), source.channelCount, source.id,
                           source.hidden, true, source.id});
        }
    } else if (activeId) {
        for (const Category& category : state.categories().visibleCategories()) {
            // The name stays as stored because setHidden passes it on to name the group.
            groups.append({category.name, category.count, category.id, category.hidden, false, *activeId});
        }
    }
    return groups;
}
