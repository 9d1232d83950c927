#pragma once

#include "infrastructure/player/mpv_player_settings.h"

#include <memory>
#include <QCoroTask>
#include <QObject>
#include <QStringList>

class AppDatabase;
class AppTranslator;
class ViewNetwork;
class AppState;
class PlayerState;
class QQuickView;

// The running program: its window, its store and the state the screens observe. One per process.
class CorvinaApp : public QObject {
    Q_OBJECT
    // Glow and shadow are drawn only while this is set; fixed for the run.
    Q_PROPERTY(bool effectsEnabled READ effectsEnabled CONSTANT)
    // Play the first channel once the live screen has its first frame; honoured once.
    Q_PROPERTY(bool autoplayPending READ autoplayPending NOTIFY autoplayPendingChanged)

public:
    // playerSettings: what the player is built with; tests choose a silent audio output.
    explicit CorvinaApp(MpvPlayerSettings playerSettings = {}, QObject* parent = nullptr);
    ~CorvinaApp() override;

    // Start-up: the window first (shown empty), then the store, the command-line options and the
    // interface. False when the window cannot be made or the store cannot be opened.
    QCoro::Task<bool> start(QStringList arguments);

    bool effectsEnabled() const { return effectsEnabled_; }
    bool autoplayPending() const { return autoplayPending_; }
    Q_INVOKABLE void clearAutoplay();

    // Another start asked for this window.
    void bringToFront();

    QQuickView* window() const { return window_.get(); }

signals:
    void autoplayPendingChanged();

private:
    bool createWindow();
    // The texts and the direction of the interface follow its language at once.
    void useInterfaceLanguage();

    MpvPlayerSettings playerSettings_;
    std::unique_ptr<AppTranslator> translator_;
    // Outlives the window's engine, which uses it.
    std::unique_ptr<ViewNetwork> viewNetwork_;
    std::unique_ptr<QQuickView> window_;
    std::unique_ptr<AppDatabase> db_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<PlayerState> player_;
    bool effectsEnabled_ = true;
    bool autoplayPending_ = false;
};
