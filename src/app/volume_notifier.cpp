#include "app/volume_notifier.h"

#include "data/db/app_database.h"
#include "data/db/store_writer.h"
#include "domain/player/player_controller.h"

#include <algorithm>
#include <cmath>

namespace {

const QString volumeKey = QStringLiteral("volume");
const QString mutedKey = QStringLiteral("muted");

// The stored level, or 100 when it is missing or not a number ("nan" and "inf" included). The player
// clamps what it is given.
double storedLevel(AppDatabase& db)
{
    const std::optional<QString> text = db.getSetting(volumeKey);
    bool ok = false;
    const double level = text ? text->toDouble(&ok) : 0.0;
    return ok && std::isfinite(level) ? level : 100.0;
}

} // namespace

VolumeNotifier::VolumeNotifier(AppDatabase& db, StoreWriter& writer, PlayerController& player,
                               QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , player_(player)
    , state_{storedLevel(db), db.getSetting(mutedKey) == QStringLiteral("1")}
{
    push();
}

void VolumeNotifier::step(double delta)
{
    setLevel(state_.level + delta);
}

void VolumeNotifier::setLevel(double level)
{
    const double clamped = std::clamp(level, 0.0, 100.0);
    apply({clamped, clamped == 0.0 && state_.muted});
}

void VolumeNotifier::toggleMute()
{
    apply({state_.level, !state_.muted});
}

void VolumeNotifier::apply(VolumeState state)
{
    const bool changed = state != state_;
    state_ = state;
    if (changed) {
        emit stateChanged();
    }
    push();
    writer_.saveSetting(volumeKey, QString::number(std::lround(state_.level)));
    writer_.saveSetting(mutedKey, state_.muted ? QStringLiteral("1") : QStringLiteral("0"));
}

void VolumeNotifier::push()
{
    // The player never fails, so its task is left to finish on its own.
    // Clamped before the conversion to int; a hand-edited store may hold any number.
    player_.setVolume(state_.muted ? 0 : static_cast<int>(std::lround(std::clamp(state_.level, 0.0, 100.0))));
}
