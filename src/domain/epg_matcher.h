#pragma once

#include "domain/channel.h"
#include "domain/guide_channel.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The comparable form of a channel name, or with isId of a guide id or tvg-id: letters and digits
// only, lower case, without bracketed parts, quality marks and country suffix. May be empty.
QString epgKey(const QString& text, bool isId = false);

// Finds the guide channel of a playlist channel. Built once per stored guide; lookups touch
// only the in-memory index.
class EpgResolver {
public:
    // The guide channels in their stored order: where several produce one key, the first owns it.
    explicit EpgResolver(const QList<GuideChannel>& channels);

    bool isEmpty() const { return ids_.isEmpty(); }

    // name: as the playlist gave it; tvgId: the playlist's guide id; manual: the user's choice,
    // "-" for no guide, absent for automatic matching.
    std::optional<QString> resolve(const QString& name, const std::optional<QString>& tvgId,
                                   const std::optional<QString>& manual) const;

private:
    QSet<QString> ids_;
    QHash<QString, QString> keys_; // key -> guide id
};

// The guide id of a channel; on-demand media never has one.
std::optional<QString> epgIdFor(const EpgResolver& resolver, const Channel& channel);
