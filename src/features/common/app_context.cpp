#include "features/common/app_context.h"

#include <QHash>
#include <QQmlEngine>

namespace {

// Every engine with a context; only the UI thread makes and reads them.
QHash<const QQmlEngine*, AppContext*>& contexts()
{
    static QHash<const QQmlEngine*, AppContext*> byEngine;
    return byEngine;
}

} // namespace

AppContext::AppContext(QQmlEngine& engine, AppState& state, PlayerState& player, bool effectsEnabled,
                       bool autoplayPending)
    : engine_(engine)
    , state_(state)
    , player_(player)
    , appInfo_(state, player.player())
    , effectsEnabled_(effectsEnabled)
    , autoplayPending_(autoplayPending)
{
    // The engine must not delete what its maker owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    contexts().insert(&engine_, this);
}

AppContext::~AppContext()
{
    contexts().remove(&engine_);
}

AppContext* AppContext::create(QQmlEngine* engine, QJSEngine*)
{
    return contexts().value(engine);
}

void AppContext::clearAutoplay()
{
    if (autoplayPending_) {
        autoplayPending_ = false;
        emit autoplayPendingChanged();
    }
}

void AppContext::tell(const QString& message)
{
    emit told(message);
}

void AppContext::tellImportFailed(const QString& failure)
{
    emit importFailed(failure);
}
