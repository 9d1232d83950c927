/*
 * Keeps the current and the next programme of one channel ready for a view to read as texts, times
 * and detail maps. A change runs down a fixed path: setState() and setChannelId() lead to
 * readChannel(), which fetches the channel and ends in update(), which asks the guide and emits
 * changed(). Guide and clock signals enter at update(), since the channel itself is the same. The
 * getters work from the programmes held and query nothing.
 */
#include "features/epg/now_next_view.h"

#include "app/app_state.h"
#include "core/guarded.h"
#include "data/db/app_database.h"
#include "features/epg/programme_details.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

void NowNextView::setState(AppState* state)
{
    connections_.clear();
    state_ = state;
    if (state) {
        GuideState& guide = state->guide();
        connections_ = {
            connect(&guide, &GuideState::guideChannelsChanged, this, &NowNextView::update),
            connect(&guide, &GuideState::nowNextChanged, this, &NowNextView::update),
            connect(&guide.clock(), &Clock::nowChanged, this, &NowNextView::update),
            // A new guide link or name of the channel.
            connect(&state->dataVersion(), &DataVersion::changed, this,
                    [this](DataTopics topics) {
                        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels)) {
                            readChannel();
                        }
                    }),
            connect(&state->locale(), &LocaleNotifier::localeChanged, this, &NowNextView::changed),
        };
    }
    readChannel();
}

void NowNextView::setChannelId(qint64 id)
{
    if (id != channelId_) {
        channelId_ = id;
        readChannel();
    }
}

void NowNextView::readChannel()
{
    // Cleared before the read, so an id of 0 or less, a missing state or an empty result leaves no
    // channel, and update() then clears both programmes.
    channel_.reset();
    if (state_ && channelId_ > 0) {
        const QList<Channel> found = guarded("now/next channel", QList<Channel>(), [this] {
            return state_->database().channelsByIds({channelId_});
        });
        if (!found.isEmpty()) {
            channel_ = found.first();
        }
    }
    update();
}

void NowNextView::update()
{
    now_.reset();
    next_.reset();
    if (state_ && channel_) {
        std::tie(now_, next_) = state_->guide().nowNextFor(*channel_);
        // Taken along with the programmes: nowProgress() measures against this moment, so the
        // progress advances only when update() runs again, as it does on a clock change.
        at_ = state_->guide().clock().now();
    }
    emit changed();
}

QString NowNextView::nowTitle() const
{
    return now_ ? isolate(neutralizeDirection(now_->title)) : QString();
}

QString NowNextView::nowTimes() const
{
    return times(now_);
}

QString NowNextView::nowSubTitle() const
{
    return now_ && now_->subTitle ? isolate(neutralizeDirection(*now_->subTitle)) : QString();
}

QString NowNextView::nowDescription() const
{
    return now_ && now_->descr ? isolate(neutralizeDirection(*now_->descr)) : QString();
}

QVariantMap NowNextView::nowDetails() const
{
    return now_ ? programmeDetails(*now_) : QVariantMap();
}

QVariantMap NowNextView::nextDetails() const
{
    return next_ ? programmeDetails(*next_) : QVariantMap();
}

double NowNextView::nowProgress() const
{
    return now_ ? now_->progressAt(at_) : 0.0;
}

QString NowNextView::nextTitle() const
{
    return next_ ? isolate(neutralizeDirection(next_->title)) : QString();
}

QString NowNextView::nextTimes() const
{
    return times(next_);
}

QString NowNextView::times(const std::optional<Programme>& programme) const
{
    // Times are written in the locale of the state, so without a state there is no text even for a
    // programme.
    if (!programme || !state_) {
        return {};
    }
    return programmeTimes(programme->start, programme->stop, state_->locale().locale());
}
