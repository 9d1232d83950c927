#pragma once

#include "app/build_settings.h"
#include "infrastructure/player/mpv_player_settings.h"

#include <memory>
#include <QCoroTask>
#include <QObject>
#include <QStringList>

class AppContext;
class AppDatabase;
class AppTranslator;
class AppState;
class MediaControls;
class HlsPlayAddress;
class MpvPlayerController;
class PlayerState;
class ScreenSaverInhibitor;
class QQuickView;
class ViewNetwork;

// The running program: its window, its store, the player and the state the screens observe. One per
// process.
class CorvinaApp : public QObject {
    Q_OBJECT

public:
    // playerSettings: what the player is built with; tests choose a silent audio output. build: the
    // version and the maker's addresses; tests give a web service on loopback.
    explicit CorvinaApp(MpvPlayerSettings playerSettings = {},
                        BuildSettings build = BuildSettings::ofThisBuild(), QObject* parent = nullptr);
    ~CorvinaApp() override;

    // Start-up: the window first (shown empty), then the store, the command-line options and the
    // interface. False when the window cannot be made or the store cannot be opened; in the second
    // case standard error says what failed and where, and so does the window while showsFailure().
    // Files the command line names that do not exist are told in the window once it has started.
    QCoro::Task<bool> start(QStringList arguments);
    // Whether the window tells why the start failed; the program ends when it is closed.
    bool showsFailure() const { return showsFailure_; }

    // Another start handed over its command line, typed in workingFolder: the window comes to the
    // front, its --locale= values switch the language, its --add-source= locations and opened
    // playlists are added in turn and its last video file plays, as at start-up. What only a start
    // can do (--lite, --autoplay) waits for a start of its own.
    void handOver(const QStringList& arguments, const QString& workingFolder);

    QQuickView* window() const { return window_.get(); }
    // Made by start(); null before.
    AppState* state() const { return state_.get(); }
    PlayerState* playerState() const { return playerState_.get(); }

private:
    bool createWindow();
    void bringToFront();
    // The texts and the direction of the interface follow its language at once.
    void useInterfaceLanguage();
    QCoro::Task<> applyHandOver(QStringList arguments, QString workingFolder);
    // Plays the last of the video files the command line opened, as a file dropped on the window.
    void playOpenedVideo(const QStringList& videos, const QString& workingFolder);
    // Before the store, which keeps the language, is there: the command line's, if it names one.
    void useCommandLineLanguage(const QStringList& arguments);
    // Says on standard error, and where there is a display in the window, why the store cannot be used.
    void showStartFailure(const QString& failure, const QString& detail);
    // Tells in the window which of the files a command line typed in workingFolder names do not exist.
    void tellMissingFiles(const QStringList& arguments, const QString& workingFolder);
    // Tells in the window that the playlist at a location the command line gave could not be added;
    // not again for a file tellMissingFiles has told of.
    void tellFailedAdd(const QString& location, const QString& failure, const QStringList& arguments,
                       const QString& workingFolder);

    MpvPlayerSettings playerSettings_;
    BuildSettings build_;
    std::unique_ptr<AppTranslator> translator_;
    // Outlives the window's engine, which uses it.
    std::unique_ptr<ViewNetwork> viewNetwork_;
    std::unique_ptr<QQuickView> window_;
    std::unique_ptr<AppDatabase> db_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<HlsPlayAddress> playAddress_;
    std::unique_ptr<MpvPlayerController> player_;
    std::unique_ptr<PlayerState> playerState_;
    // The screen stays on while a video plays.
    std::unique_ptr<ScreenSaverInhibitor> screenSaver_;
#ifndef Q_OS_WIN
    // Media keys and the desktop's media controls.
    std::unique_ptr<MediaControls> mediaControls_;
#endif
    std::unique_ptr<AppContext> context_;
    // Hand-overs that arrived before the state existed, with their working folders.
    QList<std::pair<QStringList, QString>> pendingHandOvers_;
    bool showsFailure_ = false;
};
