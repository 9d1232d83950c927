#include "app/app_state.h"

AppState::AppState(AppDatabase& db, QString databasePath, QObject* parent)
    : QObject(parent)
    , db_(db)
    , databasePath_(std::move(databasePath))
    , importer_(databasePath_, http_)
    , showHidden_(db, QStringLiteral("show_hidden"))
    , hideFailed_(db, QStringLiteral("hide_failed"))
    , liteMode_(db, QStringLiteral("lite"))
    , sources_(db, dataVersion_, showHidden_)
    , activeSource_(db, sources_)
    , categories_(db, dataVersion_, activeSource_, showHidden_)
    , channelFilter_(activeSource_)
    , favorites_(db, dataVersion_, activeSource_)
{}
