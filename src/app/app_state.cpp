/*
 * Builds the holders the screens observe and ties them together, so that a change in one leads to
 * a new read of the channel list. A write goes through change() to the writer; once saved, it
 * bumps the data version, whose topics decide whether the list is read again. Changes of the
 * filter and the switches take the same path, through one timer that ends in refreshChannelList().
 */
#include "app/app_state.h"

#include "core/log.h"
#include "data/db/app_database.h"

// Members are built in the order the header declares them, so one handed to another here, such as
// http_ to importer_, must be declared before it.
AppState::AppState(AppDatabase& db, QString databasePath, BuildSettings build, QObject* parent)
    : QObject(parent)
    , db_(db)
    , databasePath_(std::move(databasePath))
    , build_(std::move(build))
    , writer_(databasePath_)
    , importer_(databasePath_, http_, writeTurns_)
    , showHidden_(db, writer_, QStringLiteral("show_hidden"))
    , hideFailed_(db, writer_, QStringLiteral("hide_failed"))
    , liteMode_(db, writer_, QStringLiteral("lite"))
    , sources_(db, dataVersion_, showHidden_)
    , activeSource_(db, writer_, sources_)
    , categories_(db, dataVersion_, activeSource_, showHidden_)
    , channelFilter_(activeSource_)
    , favorites_(db, dataVersion_, activeSource_)
    , channelList_(db, databasePath_)
    , allChannelsCount_(databasePath_, dataVersion_, &activeSource_, showHidden_, hideFailed_)
    , allSourcesCount_(databasePath_, dataVersion_, nullptr, showHidden_, hideFailed_)
    , guide_(databasePath_, http_, db, writer_, writeTurns_, dataVersion_, sources_)
    , locale_(db, writer_)
    , sourceActions_(*this)
    , autoRefreshInterval_(db, writer_)
    , update_(db, writer_, http_, build_.siteBase, build_.version, [this] { return locale_.locale(); })
{
    channelListRefresh_.setSingleShot(true);
    channelListRefresh_.setInterval(0);
    connect(&channelListRefresh_, &QTimer::timeout, this, [this] { refreshChannelList(); });
    // Starting a running timer only restarts it, so three changes in one pass of the event loop
    // lead to one read.
    const auto refresh = [this] { channelListRefresh_.start(); };
    connect(&dataVersion_, &DataVersion::changed, this, [this, refresh](DataTopics topics) {
        if (topics.testFlag(DataTopic::sources)) {
            channelList_.forgetNames();
        }
        // A change of favorites alone matters only while the list shows favorites; with another
        // kind of filter it causes no read.
        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels) ||
            (topics.testFlag(DataTopic::favorites) &&
             channelFilter_.filter().kind == ChannelListKind::favorites)) {
            refresh();
        }
    });
    // Another active source resets the filter, which reads the list again.
    connect(&channelFilter_, &ChannelFilterNotifier::filterChanged, this, refresh);
    connect(&showHidden_, &SettingSwitch::changed, this, refresh);
    connect(&hideFailed_, &SettingSwitch::changed, this, refresh);
    refreshChannelList();
}

AutoRefresher& AppState::autoRefresher()
{
    if (!autoRefresher_) {
        autoRefresher_ = std::make_unique<AutoRefresher>(*this);
    }
    return *autoRefresher_;
}

void AppState::change(DataTopics topics, std::function<void(AppDatabase&)> write, std::function<void()> then)
{
    // The version moves before `then` runs, so `then` already finds the new version.
    writer_.save(std::move(write), [this, topics, then = std::move(then)] {
        dataVersion_.bump(topics);
        if (then) {
            then();
        }
    });
}

std::optional<qint64> AppState::listedSourceId() const
{
    // Both 0 (all sources) and no source come out as none here, so a caller that must tell them
    // apart checks activeSource_ first, as refreshChannelList() does.
    const std::optional<qint64> id = activeSource_.id();
    return id == 0 ? std::nullopt : id;
}

ChannelFilter AppState::effectiveFilter() const
{
    return channelFilter_.filter().copyWith(std::nullopt, showHidden_.value(), hideFailed_.value());
}

QCoro::Task<> AppState::refreshChannelList()
{
    if (!activeSource_.id()) {
        channelList_.clear();
        co_return;
    }
    // The callers here drop the returned task, so an AppError has to be dealt with inside.
    try {
        co_await channelList_.recompute(listedSourceId(), effectiveFilter());
    } catch (const AppError& error) {
        // The list keeps what it showed; the next change reads again.
        logLine(QStringLiteral("channel list: ") + error.message());
    }
}
