#pragma once

#include "app/app_state.h"
#include "domain/channel_filter.h"

#include <QList>
#include <QString>

// One entry of the groups panel: a source while all sources are shown, otherwise a group of the
// active source. Groups are hidden by name within their source.
struct Group {
    QString name;
    qint64 count = 0;
    qint64 id = 0;
    bool hidden = false;
    bool isSource = false;
    qint64 sourceId = 0; // the source the entry belongs to

    bool operator==(const Group&) const = default;

    bool selectedBy(const ChannelFilter& filter) const;
    void select(AppState& state) const;
    void setHidden(AppState& state, bool hidden) const;
    // Makes this entry the first of its kind and keeps the others' order and hidden flags.
    void moveToTop(AppState& state) const;
};

// The entries the panel lists: the visible sources while all sources are shown, otherwise the
// visible groups of the active source.
QList<Group> groupEntries(AppState& state);
