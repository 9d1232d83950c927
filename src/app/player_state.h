#pragma once

#include "app/now_playing_notifier.h"
#include "app/playback_positions.h"
#include "app/subtitle_prefs_notifier.h"
#include "app/volume_notifier.h"
#include "domain/player/player_controller.h"

#include <QObject>

class AppState;

// The holders every player screen reads around the one player of the run: what plays, volume,
// subtitle preferences and the stored positions. The player is made by whoever builds this (the
// program's engine, or a recording one in tests) and outlives it.
class PlayerState : public QObject {
    Q_OBJECT
    Q_PROPERTY(VolumeNotifier* volume READ volumeObject CONSTANT)
    Q_PROPERTY(SubtitlePrefsNotifier* subtitlePrefs READ subtitlePrefsObject CONSTANT)
    Q_PROPERTY(PositionsVersion* positionsVersion READ positionsVersionObject CONSTANT)
    Q_PROPERTY(NowPlayingNotifier* nowPlaying READ nowPlayingObject CONSTANT)
    Q_PROPERTY(ResumeNotice* resumeNotice READ resumeNoticeObject CONSTANT)

public:
    PlayerState(AppState& state, PlayerController& player, QObject* parent = nullptr);

    PlayerController& player() { return player_; }
    PositionsVersion& positionsVersion() { return positionsVersion_; }
    PlaybackPositions& playbackPositions() { return playbackPositions_; }
    ResumeNotice& resumeNotice() { return resumeNotice_; }
    VolumeNotifier& volume() { return volume_; }
    SubtitlePrefsNotifier& subtitlePrefs() { return subtitlePrefs_; }
    NowPlayingNotifier& nowPlaying() { return nowPlaying_; }

    // Plays the first channel of the list shown, with the list as the zapping list; nothing when
    // the list is empty. While the list asked for is still being read, it waits for it, and then
    // plays nothing when something has started playing in the meantime.
    Q_INVOKABLE void playFirstListed();
    // "Start over" of a resumed video.
    Q_INVOKABLE void seekToStart();

private:
    VolumeNotifier* volumeObject() { return &volume_; }
    SubtitlePrefsNotifier* subtitlePrefsObject() { return &subtitlePrefs_; }
    PositionsVersion* positionsVersionObject() { return &positionsVersion_; }
    NowPlayingNotifier* nowPlayingObject() { return &nowPlaying_; }
    ResumeNotice* resumeNoticeObject() { return &resumeNotice_; }
    // The playing channel's row again, when the change concerns it.
    void relinkIfPlaying(qint64 sourceId, const QString& ckey);
    void playFirstOfList();

    AppState& state_;
    PlayerController& player_;
    PositionsVersion positionsVersion_;
    PlaybackPositions playbackPositions_;
    ResumeNotice resumeNotice_;
    VolumeNotifier volume_;
    SubtitlePrefsNotifier subtitlePrefs_;
    NowPlayingNotifier nowPlaying_;
};
