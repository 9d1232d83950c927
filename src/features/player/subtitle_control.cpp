/*
 * Keeps the player's latest snapshot and reads the subtitle preferences for the view, and turns
 * the view's commands into calls on either of them. setState() connects both sources; from then on
 * take() replaces the stored snapshot whole, while language, size and height are read from the
 * preferences at each call. Commands leave the stored snapshot alone, so a new delay shows once
 * the player reports it. Without a state, commands do nothing.
 */
#include "features/player/subtitle_control.h"

#include "core/subtitles.h"
#include "features/player/subtitle_file.h"
#include "features/player/subtitle_text.h"

#include <QVariantMap>

SubtitleControl::SubtitleControl(QObject* parent)
    : QObject(parent)
{}

void SubtitleControl::setState(PlayerState* state)
{
    connections_.clear();
    state_ = state;
    if (state) {
        connections_ = {
            connect(&state->player(), &PlayerController::snapshots, this, &SubtitleControl::take),
            connect(&state->subtitlePrefs(), &SubtitlePrefsNotifier::prefsChanged, this,
                    &SubtitleControl::prefsChanged),
        };
        // Read at once, because the signal only brings later snapshots: until the next one the
        // view would still list the former player's tracks.
        snapshot_ = state->player().snapshot();
    } else {
        snapshot_ = {};
    }
    // Between them these three signals notify every property, since all of them depend on the
    // state.
    emit stateChanged();
    emit snapshotChanged();
    emit prefsChanged();
}

QVariantList SubtitleControl::tracks() const
{
    return trackEntries(snapshot_.subtitleTracks, snapshot_.subtitleTrackId);
}

QString SubtitleControl::delayText() const
{
    return subtitleDelayText(snapshot_.subtitleDelay);
}

QString SubtitleControl::language() const
{
    return state_ ? state_->subtitlePrefs().language() : QString();
}

double SubtitleControl::scale() const
{
    return state_ ? state_->subtitlePrefs().scale() : SubtitlePrefs{}.scale;
}

int SubtitleControl::position() const
{
    return state_ ? state_->subtitlePrefs().position() : SubtitlePrefs{}.position;
}

QVariantList SubtitleControl::languages() const
{
    QVariantList result;
    const auto entry = [](const QString& code, const QString& name) {
        return QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("name"), name}};
    };
    const QString preferred = language();
    // A code outside our list gets its own entry; without it the menu would have no row for the
    // current choice.
    if (!preferred.isEmpty() && nativeLanguageName(preferred).isEmpty()) {
        result.append(entry(preferred, preferred));
    }
    for (const auto& [code, name] : subtitleLanguageNames()) {
        result.append(entry(code, name));
    }
    return result;
}

void SubtitleControl::chooseTrack(const QString& id)
{
    if (id.isEmpty()) {
        choose(std::nullopt);
        return;
    }
    // An id that the latest snapshot no longer holds is ignored, so a menu left open across a
    // track change chooses nothing.
    for (const TrackInfo& track : snapshot_.subtitleTracks) {
        if (track.id == id) {
            choose(track);
            return;
        }
    }
}

void SubtitleControl::toggle()
{
    if (!state_) {
        return;
    }
    const std::optional<QString> preferred = state_->subtitlePrefs().prefs().language;
    // Two answers look alike without a track: with acts set it means switch off, without acts
    // there is nothing to switch and the preference stays.
    if (const SubtitleToggle toggle = subtitleToggle(snapshot_, preferred); toggle.acts) {
        choose(toggle.track);
    }
}

void SubtitleControl::nudgeDelay(int milliseconds)
{
    if (state_) {
        // Counts from the delay in the last snapshot: at 200 ms, a nudge of -100 asks for 100 ms.
        state_->player().setSubtitleDelay(snapshot_.subtitleDelay + std::chrono::milliseconds(milliseconds));
    }
}

void SubtitleControl::setLanguage(const QString& code)
{
    if (state_) {
        state_->subtitlePrefs().setLanguage(code.isEmpty() ? std::nullopt : std::optional(code));
    }
}

void SubtitleControl::setScale(double scale)
{
    if (state_) {
        state_->subtitlePrefs().setScale(scale);
    }
}

void SubtitleControl::setPosition(int position)
{
    if (state_) {
        state_->subtitlePrefs().setPosition(position);
    }
}

void SubtitleControl::reset()
{
    if (!state_) {
        return;
    }
    // Default-made preferences hold the normal values, the same ones scale() and position() give
    // without a state. The language is not reset.
    const SubtitlePrefs normal;
    state_->subtitlePrefs().setStyle(normal.position, normal.scale);
    state_->player().setSubtitleDelay(std::chrono::milliseconds(0));
}

void SubtitleControl::addFile(const QUrl& file)
{
    if (file.isLocalFile()) {
        load(file.toLocalFile());
    }
}

void SubtitleControl::take(const PlayerSnapshot& snapshot)
{
    snapshot_ = snapshot;
    emit snapshotChanged();
}

void SubtitleControl::choose(const std::optional<TrackInfo>& track)
{
    if (state_) {
        state_->subtitlePrefs().choose(track);
    }
}

QCoro::Task<> SubtitleControl::load(QString path)
{
    // The coroutine can outlive this object and the caller's string, so the path is taken by value
    // and self is tested again after the wait.
    const QPointer<SubtitleControl> self(this);
    const QPointer<PlayerState> state = state_;
    if (!state || !state->nowPlaying().nowPlaying()) {
        co_return;
    }
    const bool loaded = co_await loadSubtitleFile(state->player(), path);
    if (self && loaded) {
        emit self->fileLoaded();
    }
}
