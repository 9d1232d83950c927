#pragma once

#include "app/active_source.h"
#include "app/all_channels_count.h"
#include "app/category_list.h"
#include "app/channel_filter_notifier.h"
#include "app/channel_list_model.h"
#include "app/data_version.h"
#include "app/favorites.h"
#include "app/setting_switch.h"
#include "app/source_list.h"
#include "data/import/playlist_importer.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>

class AppDatabase;

// The state the screens observe, built once at start-up over the store and living for the whole run.
// Holders are made in dependency order; each listens to the holders it is computed from.
class AppState : public QObject {
    Q_OBJECT

public:
    AppState(AppDatabase& db, QString databasePath, QObject* parent = nullptr);

    AppDatabase& database() const { return db_; }
    const QString& databasePath() const { return databasePath_; }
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

    // The channel list as the store gives it for the active source, the filter and the two switches;
    // empty when there is no source. Full rows: the list view holds only ids (ChannelListModel).
    QList<Channel> channels();
    // Where channels() reads from: none for all sources.
    std::optional<qint64> listedSourceId() const;
    ChannelFilter effectiveFilter() const;

private:
    AppDatabase& db_;
    QString databasePath_;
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
    // Changes that arrive together (a bump that also changes the active source) read the list once.
    QTimer channelListRefresh_;

    QCoro::Task<> refreshChannelList();
};
