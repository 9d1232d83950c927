/*
 * Registers classes with QML from outside their own headers, so those headers need no QML macros
 * for it. Each struct is an empty carrier: QML_FOREIGN names the class that is really registered.
 * All but StoreWriter are anonymous, which lets QML use the members of an object it is handed but
 * gives it no type name to write.
 */
#pragma once

// The application state's types as QML sees them: objects the views reach through App and hand to
// their helpers, never made in QML.

#include "app/about/app_info_provider.h"
#include "app/app_state.h"
#include "app/player_state.h"

#include <QQmlEngine>

// Q_GADGET gives the struct the meta-object through which the build collects the QML macros;
// without it the registration would not be picked up.
struct ActiveSourceForeign {
    Q_GADGET
    QML_FOREIGN(ActiveSource)
    QML_ANONYMOUS
};

struct AllChannelsCountForeign {
    Q_GADGET
    QML_FOREIGN(AllChannelsCount)
    QML_ANONYMOUS
};

struct AppInfoProviderForeign {
    Q_GADGET
    QML_FOREIGN(AppInfoProvider)
    QML_ANONYMOUS
};

// The type behind App's state property and the one DataFolder takes; registering it lets QML
// resolve the members of both.
struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_ANONYMOUS
};

struct AutoRefreshIntervalForeign {
    Q_GADGET
    QML_FOREIGN(AutoRefreshInterval)
    QML_ANONYMOUS
};

struct ChannelFilterNotifierForeign {
    Q_GADGET
    QML_FOREIGN(ChannelFilterNotifier)
    QML_ANONYMOUS
};

struct ChannelListModelForeign {
    Q_GADGET
    QML_FOREIGN(ChannelListModel)
    QML_ANONYMOUS
};

struct DataVersionForeign {
    Q_GADGET
    QML_FOREIGN(DataVersion)
    QML_ANONYMOUS
};

struct GuideStateForeign {
    Q_GADGET
    QML_FOREIGN(GuideState)
    QML_ANONYMOUS
};

struct LocaleNotifierForeign {
    Q_GADGET
    QML_FOREIGN(LocaleNotifier)
    QML_ANONYMOUS
};

struct NowPlayingNotifierForeign {
    Q_GADGET
    QML_FOREIGN(NowPlayingNotifier)
    QML_ANONYMOUS
};

struct PlayerStateForeign {
    Q_GADGET
    QML_FOREIGN(PlayerState)
    QML_ANONYMOUS
};

struct PositionsVersionForeign {
    Q_GADGET
    QML_FOREIGN(PositionsVersion)
    QML_ANONYMOUS
};

struct ResumeNoticeForeign {
    Q_GADGET
    QML_FOREIGN(ResumeNotice)
    QML_ANONYMOUS
};

struct SettingSwitchForeign {
    Q_GADGET
    QML_FOREIGN(SettingSwitch)
    QML_ANONYMOUS
};

struct SourceActionsForeign {
    Q_GADGET
    QML_FOREIGN(SourceActions)
    QML_ANONYMOUS
};

struct SourceListForeign {
    Q_GADGET
    QML_FOREIGN(SourceList)
    QML_ANONYMOUS
};

// Named, for its Failure values.
struct StoreWriterForeign {
    // A named type could otherwise be created from QML; the uncreatable mark refuses that with the
    // message below, while enum values stay readable through the name.
    Q_GADGET
    QML_FOREIGN(StoreWriter)
    QML_NAMED_ELEMENT(StoreWriter)
    QML_UNCREATABLE("made by the application state")
};

struct SubtitlePrefsNotifierForeign {
    Q_GADGET
    QML_FOREIGN(SubtitlePrefsNotifier)
    QML_ANONYMOUS
};

struct VolumeNotifierForeign {
    Q_GADGET
    QML_FOREIGN(VolumeNotifier)
    QML_ANONYMOUS
};

struct UpdateCheckerForeign {
    Q_GADGET
    QML_FOREIGN(UpdateChecker)
    QML_ANONYMOUS
};
