/*
 * Lists the guide's channels so that one of them can be linked to a chosen channel. Each setter
 * and each change of the guide leads to rebuild, which reads the channel from the database, works
 * out what automatic matching would give and filters the list by the search text. The link is the
 * channel's epgChoice: unset for automatic, "-" for no guide, otherwise a guide channel's id. The
 * pick methods write it through store.
 */
#include "features/epg/guide_link_model.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "core/guarded.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "domain/epg_matcher.h"
#include "l10n/bidi.h"

#include <algorithm>

void GuideLinkModel::setState(AppState* state)
{
    connections_.clear();
    state_ = state;
    if (state) {
        // A guide read after the dialog was made, or refreshed while it is open.
        connections_ = {
            connect(&state->guide(), &GuideState::guideChannelsChanged, this, &GuideLinkModel::rebuild)};
    }
    rebuild();
}

// There is no check for an equal id: setting the same one again reads the channel afresh. An id of
// 0 or less empties the list.
void GuideLinkModel::setChannelId(qint64 id)
{
    channelId_ = id;
    rebuild();
}

void GuideLinkModel::setSearchText(const QString& text)
{
    if (text != searchText_) {
        searchText_ = text;
        rebuild();
    }
}

QString GuideLinkModel::channelName() const
{
    return channel_ ? neutralizeDirection(channel_->name) : QString();
}

QString GuideLinkModel::automaticName() const
{
    return automatic_ ? neutralizeDirection(automatic_->displayName()) : QString();
}

QString GuideLinkModel::automaticId() const
{
    return automatic_ ? automatic_->epgId : QString();
}

bool GuideLinkModel::automaticChosen() const
{
    return channel_ && !channel_->epgChoice;
}

bool GuideLinkModel::noGuideChosen() const
{
    return channel_ && channel_->epgChoice == QStringLiteral("-");
}

void GuideLinkModel::pickAutomatic()
{
    store(std::nullopt);
}

void GuideLinkModel::pickNoGuide()
{
    store(QStringLiteral("-"));
}

void GuideLinkModel::pick(int row)
{
    if (row >= 0 && row < listed_.size()) {
        store(listed_[row].epgId);
    }
}

int GuideLinkModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(listed_.size());
}

QVariant GuideLinkModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= listed_.size()) {
        return {};
    }
    const GuideChannel& guideChannel = listed_[index.row()];
    switch (role) {
    case EpgIdRole:
        return guideChannel.epgId;
    case DisplayNameRole:
        return neutralizeDirection(guideChannel.displayName());
    case SelectedRole:
        // False for every row while the choice is unset, as an empty optional equals no string.
        return channel_ && channel_->epgChoice == guideChannel.epgId;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideLinkModel::roleNames() const
{
    return {{EpgIdRole, "epgId"}, {DisplayNameRole, "displayName"}, {SelectedRole, "selected"}};
}

void GuideLinkModel::rebuild()
{
    channel_.reset();
    automatic_.reset();
    QList<GuideChannel> listed;
    if (state_ && channelId_ > 0) {
        const QList<Channel> found = guarded("guide link channel", QList<Channel>(), [this] {
            return state_->database().channelsByIds({channelId_});
        });
        // When no channel is found, channel_ stays unset: the guide is still listed, but store
        // then ignores a pick.
        if (!found.isEmpty()) {
            channel_ = found.first();
        }
        const QList<GuideChannel>& guide = state_->guide().guideChannels();
        if (channel_) {
            // What matching alone yields, from the playlist's own name and id.
            const std::optional<QString> id = state_->guide().epgResolver().resolve(
                channel_->originalName.value_or(channel_->name), channel_->tvgId, std::nullopt);
            // id is tested inside the lambda, so a failed match finds nothing. An id that resolves
            // but is absent from the loaded guide leaves automatic_ empty too.
            const auto match = std::find_if(guide.begin(), guide.end(),
                                            [&id](const GuideChannel& g) { return id && g.epgId == *id; });
            if (match != guide.end()) {
                automatic_ = *match;
            }
        }
        // Query and candidates are normalized the same way, so differences that normalizeName
        // levels out don't matter. A text that normalizes to nothing lists the whole guide.
        const QString query = normalizeName(searchText_);
        for (const GuideChannel& guideChannel : guide) {
            const auto matches = [&query](const QString& text) {
                return normalizeName(text).contains(query);
            };
            if (query.isEmpty() || matches(guideChannel.epgId) ||
                std::any_of(guideChannel.names.begin(), guideChannel.names.end(), matches)) {
                listed.append(guideChannel);
            }
        }
    }
    // The new list is built aside first, so the reset spans only the swap.
    beginResetModel();
    listed_ = std::move(listed);
    endResetModel();
    emit changed();
}

void GuideLinkModel::store(const std::optional<QString>& epgId)
{
    if (state_ && channel_) {
        setChannelEpg(*state_, *channel_, epgId);
    }
}
