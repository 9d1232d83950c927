/*
 * Enters the types into Qt's QML type system in three ways: helpers and models that QML creates
 * itself, singletons it shares, and state types it can name but not create. It has to run before
 * QML that imports the module is loaded, or the import fails. The QML name is a string of its own,
 * so renaming a C++ class does not rename it for the views.
 */
#include "features/qml_types.h"

#include "app/app_state.h"
#include "app/player_state.h"
#include "features/common/text_tools.h"
#include "features/epg/guide_link_model.h"
#include "features/epg/guide_section_model.h"
#include "features/epg/now_next_view.h"
#include "features/live/arrange_model.h"
#include "features/live/channel_rows_model.h"
#include "features/live/drop_actions.h"
#include "features/live/groups_dropdown_model.h"
#include "features/live/groups_model.h"
#include "features/live/now_playing_view.h"
#include "features/live/source_selector_model.h"
#include "features/player/aspect_mode_provider.h"
#include "features/player/player_keys.h"
#include "features/player/player_view.h"
#include "features/player/video_placement.h"
#include "features/sources/bulk_import_model.h"
#include "features/sources/source_cards_model.h"
#include "features/sources/source_dialog_model.h"
#include "infrastructure/player/mpv_video_item.h"

#include <QQmlEngine>

void registerQmlTypes()
{
    const char* module = "Corvina";
    // The engine calls this factory when the singleton is first needed and owns the object it
    // returns, so nothing here deletes it.
    qmlRegisterSingletonType<TextTools>(module, 1, 0, "TextTools",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TextTools; });
    qmlRegisterType<ArrangeModel>(module, 1, 0, "ArrangeModel");
    qmlRegisterType<BulkImportModel>(module, 1, 0, "BulkImportModel");
    qmlRegisterType<ChannelRowsModel>(module, 1, 0, "ChannelRowsModel");
    qmlRegisterType<DropActions>(module, 1, 0, "DropActions");
    qmlRegisterType<GroupsDropdownModel>(module, 1, 0, "GroupsDropdownModel");
    qmlRegisterType<GroupsModel>(module, 1, 0, "GroupsModel");
    qmlRegisterType<GuideLinkModel>(module, 1, 0, "GuideLinkModel");
    qmlRegisterType<GuideSectionModel>(module, 1, 0, "GuideSectionModel");
    qmlRegisterType<NowNextView>(module, 1, 0, "NowNextView");
    qmlRegisterType<NowPlayingView>(module, 1, 0, "NowPlayingView");
    // QML knows this class under another name, PlayerKeysState; views have to use that one.
    qmlRegisterType<PlayerKeys>(module, 1, 0, "PlayerKeysState");
    qmlRegisterType<PlayerView>(module, 1, 0, "PlayerView");
    qmlRegisterType<SourceCardsModel>(module, 1, 0, "SourceCardsModel");
    qmlRegisterType<SourceDialogModel>(module, 1, 0, "SourceDialogModel");
    qmlRegisterType<SourceSelectorModel>(module, 1, 0, "SourceSelectorModel");
    // The name VideoPlacement means this view object in QML, but the plain result struct in C++.
    qmlRegisterType<VideoPlacementView>(module, 1, 0, "VideoPlacement");
    // Registers the existing object instead of a factory, so QML and VideoPlacementView follow the
    // same aspect mode. The engine does not own it, and it must outlive the engine's use of it.
    qmlRegisterSingletonInstance(module, 1, 0, "AspectModeProvider", &AspectModeProvider::instance());
    // The error text shown when QML tries to create one of these. They are registered all the
    // same, so that QML can use them as property types.
    const QString stateOnly = QStringLiteral("made by the application state");
    qmlRegisterUncreatableType<AppState>(module, 1, 0, "AppState", stateOnly);
    qmlRegisterUncreatableType<PlayerState>(module, 1, 0, "PlayerState", stateOnly);
    qmlRegisterUncreatableType<StoreWriter>(module, 1, 0, "StoreWriter", stateOnly);
    // The video item registers itself, so its module and name are not set here.
    MpvVideoItem::registerQmlType();
}
