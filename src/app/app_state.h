#pragma once

#include "app/active_source.h"
#include "app/all_channels_count.h"
#include "app/auto_refresh_interval.h"
#include "app/auto_refresher.h"
#include "app/build_settings.h"
#include "app/category_list.h"
#include "app/channel_filter_notifier.h"
#include "app/channel_list_model.h"
#include "app/data_version.h"
#include "app/favorites.h"
#include "app/guide_state.h"
#include "app/locale_notifier.h"
#include "app/setting_switch.h"
#include "app/source_actions.h"
#include "app/source_list.h"
#include "app/update/update_checker.h"
#include "data/db/store_writer.h"
#include "data/db/write_turns.h"
#include "data/import/playlist_importer.h"

#include <functional>
#include <memory>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>

class AppDatabase;

// The state the screens observe, built once at start-up over the store and living for the whole run.
// Holders are made in dependency order; each listens to the holders it is computed from.
class AppState : public QObject {
    Q_OBJECT
    // What the screens bind to.
    Q_PROPERTY(DataVersion* dataVersion READ dataVersionObject CONSTANT)
    Q_PROPERTY(SettingSwitch* showHidden READ showHiddenObject CONSTANT)
    Q_PROPERTY(SettingSwitch* hideFailed READ hideFailedObject CONSTANT)
    Q_PROPERTY(SettingSwitch* liteMode READ liteModeObject CONSTANT)
    Q_PROPERTY(ActiveSource* activeSource READ activeSourceObject CONSTANT)
    Q_PROPERTY(ChannelFilterNotifier* channelFilter READ channelFilterObject CONSTANT)
    Q_PROPERTY(ChannelListModel* channelList READ channelListObject CONSTANT)
    Q_PROPERTY(AllChannelsCount* allChannelsCount READ allChannelsCountObject CONSTANT)
    Q_PROPERTY(AllChannelsCount* allSourcesCount READ allSourcesCountObject CONSTANT)
    Q_PROPERTY(GuideState* guide READ guideObject CONSTANT)
    Q_PROPERTY(LocaleNotifier* locale READ localeObject CONSTANT)
    Q_PROPERTY(AutoRefreshInterval* autoRefreshInterval READ autoRefreshIntervalObject CONSTANT)
    Q_PROPERTY(SourceList* sources READ sourcesObject CONSTANT)
    Q_PROPERTY(SourceActions* sourceActions READ sourceActionsObject CONSTANT)
    Q_PROPERTY(StoreWriter* writer READ writerObject CONSTANT)
    Q_PROPERTY(UpdateChecker* update READ updateObject CONSTANT)

public:
    AppState(AppDatabase& db, QString databasePath, BuildSettings build = BuildSettings::ofThisBuild(),
             QObject* parent = nullptr);

    AppDatabase& database() const { return db_; }
    const QString& databasePath() const { return databasePath_; }
    const BuildSettings& build() const { return build_; }
    // Every write the interface makes goes through the writer, in order, off the UI thread.
    StoreWriter& writer() { return writer_; }
    // Long writes (imports, source removals) take turns.
    WriteTurns& writeTurns() { return writeTurns_; }
    // Hands a change of what the lists show to the writer; once it has landed the data version
    // moves for the topics it touched and `then` runs.
    void change(DataTopics topics, std::function<void(AppDatabase&)> write, std::function<void()> then = {});
    PlaylistImporter& importer() { return importer_; }
    DataVersion& dataVersion() { return dataVersion_; }
    SettingSwitch& showHidden() { return showHidden_; }
    SettingSwitch& hideFailed() { return hideFailed_; }
    SettingSwitch& liteMode() { return liteMode_; }
    SourceList& sources() { return sources_; }
    ActiveSource& activeSource() { return activeSource_; }
    CategoryList& categories() { return categories_; }
    ChannelFilterNotifier& channelFilter() { return channelFilter_; }
    Favorites& favorites() { return favorites_; }
    // The channel list the screens show: the ids of channels(), read again on a worker whenever the
    // data version, the active source, the filter or a switch changes.
    ChannelListModel& channelList() { return channelList_; }
    AllChannelsCount& allChannelsCount() { return allChannelsCount_; }
    // The channels the lists would show over all sources, whichever source is active.
    AllChannelsCount& allSourcesCount() { return allSourcesCount_; }
    GuideState& guide() { return guide_; }
    LocaleNotifier& locale() { return locale_; }
    SourceActions& sourceActions() { return sourceActions_; }
    AutoRefreshInterval& autoRefreshInterval() { return autoRefreshInterval_; }
    UpdateChecker& update() { return update_; }
    // Made at the first call, which starts its timers; the window's root makes it at start-up.
    AutoRefresher& autoRefresher();

    // Where channels() reads from: none for all sources.
    std::optional<qint64> listedSourceId() const;
    ChannelFilter effectiveFilter() const;

signals:
    // A channel's name or guide link changed: the player shows the new values if it plays it.
    void channelEdited(qint64 sourceId, const QString& ckey);

private:
    DataVersion* dataVersionObject() { return &dataVersion_; }
    SettingSwitch* showHiddenObject() { return &showHidden_; }
    SettingSwitch* hideFailedObject() { return &hideFailed_; }
    SettingSwitch* liteModeObject() { return &liteMode_; }
    ActiveSource* activeSourceObject() { return &activeSource_; }
    ChannelFilterNotifier* channelFilterObject() { return &channelFilter_; }
    ChannelListModel* channelListObject() { return &channelList_; }
    AllChannelsCount* allChannelsCountObject() { return &allChannelsCount_; }
    AllChannelsCount* allSourcesCountObject() { return &allSourcesCount_; }
    GuideState* guideObject() { return &guide_; }
    LocaleNotifier* localeObject() { return &locale_; }
    AutoRefreshInterval* autoRefreshIntervalObject() { return &autoRefreshInterval_; }
    SourceList* sourcesObject() { return &sources_; }
    SourceActions* sourceActionsObject() { return &sourceActions_; }
    StoreWriter* writerObject() { return &writer_; }
    UpdateChecker* updateObject() { return &update_; }

    AppDatabase& db_;
    QString databasePath_;
    BuildSettings build_;
    StoreWriter writer_;
    WriteTurns writeTurns_;
    QNetworkAccessManager http_;
    PlaylistImporter importer_;
    DataVersion dataVersion_;
    SettingSwitch showHidden_;
    SettingSwitch hideFailed_;
    SettingSwitch liteMode_;
    SourceList sources_;
    ActiveSource activeSource_;
    CategoryList categories_;
    ChannelFilterNotifier channelFilter_;
    Favorites favorites_;
    ChannelListModel channelList_;
    AllChannelsCount allChannelsCount_;
    AllChannelsCount allSourcesCount_;
    GuideState guide_;
    LocaleNotifier locale_;
    SourceActions sourceActions_;
    AutoRefreshInterval autoRefreshInterval_;
    UpdateChecker update_;
    std::unique_ptr<AutoRefresher> autoRefresher_;
    // Changes that arrive together (a bump that also changes the active source) read the list once.
    QTimer channelListRefresh_;

    QCoro::Task<> refreshChannelList();
};
