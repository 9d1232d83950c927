#pragma once

#include "app/about/app_info_provider.h"
#include "app/app_state.h"
#include "app/player_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the views of one window reach the program through, known to QML as the singleton App: the
// application state, the player's state and the choices fixed at start-up. Whoever builds an engine
// makes one for it before loading a view.
class AppContext : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(AppState* state READ state CONSTANT)
    Q_PROPERTY(PlayerState* player READ player CONSTANT)
    // The program's details for the About and contact dialogs.
    Q_PROPERTY(AppInfoProvider* appInfo READ appInfo CONSTANT)
    // Glow and shadow are drawn only while this is set; fixed for the run.
    Q_PROPERTY(bool effectsEnabled READ effectsEnabled CONSTANT)
    // Play the first channel once the live screen has its first frame; honoured once.
    Q_PROPERTY(bool autoplayPending READ autoplayPending NOTIFY autoplayPendingChanged)

public:
    AppContext(QQmlEngine& engine, AppState& state, PlayerState& player, bool effectsEnabled,
               bool autoplayPending);
    ~AppContext() override;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The context made for `engine`; QML asks for it once per engine.
    static AppContext* create(QQmlEngine* engine, QJSEngine*);

    AppState* state() const { return &state_; }
    PlayerState* player() const { return &player_; }
    AppInfoProvider* appInfo() { return &appInfo_; }
    bool effectsEnabled() const { return effectsEnabled_; }
    bool autoplayPending() const { return autoplayPending_; }
    Q_INVOKABLE void clearAutoplay();
    // Shows a message to the user in the snack bar.
    void tell(const QString& message);
    // Tells in the snack bar that a playlist could not be added, in the words the source dialog
    // uses; failure is the import's message.
    void tellImportFailed(const QString& failure);

signals:
    void autoplayPendingChanged();
    void told(const QString& message);
    void importFailed(const QString& failure);

private:
    QQmlEngine& engine_;
    AppState& state_;
    PlayerState& player_;
    AppInfoProvider appInfo_;
    const bool effectsEnabled_;
    bool autoplayPending_;
};
