/*
 * Holds the idle inhibition while a picture is playing. Each snapshot of the player is reduced to
 * yes or no, and the inhibition is called only when that differs from holding_, so a stream of
 * similar snapshots causes no repeated calls.
 */
#include "infrastructure/desktop/screen_saver_inhibitor.h"

#include "domain/player/player_controller.h"
#include "infrastructure/desktop/idle_inhibition.h"

ScreenSaverInhibitor::ScreenSaverInhibitor(PlayerController& player,
                                           std::unique_ptr<IdleInhibition> inhibition, QObject* parent)
    : QObject(parent)
    , inhibition_(std::move(inhibition))
{
    connect(&player, &PlayerController::snapshots, this, &ScreenSaverInhibitor::follow);
    // The signal reports later snapshots only; this takes in a playback already running.
    follow(player.snapshot());
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() = default;

bool ScreenSaverInhibitor::keepsTheScreenOn(const PlayerSnapshot& snapshot)
{
    // Buffering and reconnecting are moments of a playback that goes on: the screen stays on.
    const bool running = snapshot.status == PlayerStatus::playing ||
                         snapshot.status == PlayerStatus::buffering ||
                         snapshot.status == PlayerStatus::reconnecting;
    // An unknown width or height counts as 0, so sound without a picture lets the screen blank.
    return running && !snapshot.pausedAt && snapshot.width.value_or(0) > 0 && snapshot.height.value_or(0) > 0;
}

void ScreenSaverInhibitor::follow(const PlayerSnapshot& snapshot)
{
    const bool wanted = keepsTheScreenOn(snapshot);
    if (wanted == holding_) {
        return;
    }
    holding_ = wanted;
    if (wanted) {
        inhibition_->hold();
    } else {
        inhibition_->release();
    }
}
