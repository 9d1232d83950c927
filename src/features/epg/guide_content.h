#pragma once

#include "data/db/app_database.h"
#include "domain/channel.h"
#include "domain/epg_matcher.h"
#include "domain/programme.h"
#include "features/epg/guide_axis.h"

#include <QHash>
#include <QList>
#include <QString>

// What the guide screen shows for a channel list: the channels listed, in list order, with their
// guide ids, and the programmes of those ids within the axis (times and titles).
struct GuideContent {
    QList<Channel> channels;
    QHash<qint64, QString> guideIds; // channel id -> guide id, for the channels that have one
    QHash<QString, QList<Programme>> programmes;
    // No guide to show: no guide channel is stored, or no channel of the list has one. The screen
    // then says how to get a guide instead of drawing an empty grid.
    bool noGuide = false;
};

// The guide ids of the channels that have one.
QHash<qint64, QString> guideIdsOf(const QList<Channel>& channels, const EpgResolver& resolver);

// The channels in list order; with onlyWithGuide, only those with a programme within the axis.
QList<Channel> listedChannels(const QList<Channel>& channels, const QHash<qint64, QString>& guideIds,
                              const QHash<QString, QList<Programme>>& programmes, bool onlyWithGuide);

// Reads the content of the list of `ids` from the store: the rows, then the programmes of all their
// guide ids in one query. For a worker, with a connection of its own.
GuideContent readGuideContent(AppDatabase& db, const QList<qint64>& ids, const EpgResolver& resolver,
                              const GuideAxis& axis, bool onlyWithGuide);
