/*
 * Holds the subtitle preference in memory, starting from the stored settings or their defaults.
 * Each setter builds a changed copy and hands it to apply(), which replaces the held value,
 * signals a real change, passes the preference to the player and queues the settings with the
 * writer. Reading happens only in the constructor; from then on prefs_ is what counts.
 */
#include "app/subtitle_prefs_notifier.h"

#include "core/subtitles.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"
#include "domain/player/player_controller.h"

#include <algorithm>
#include <cmath>

namespace {

const QString languageKey = QStringLiteral("subtitle_lang");
const QString scaleKey = QStringLiteral("subtitle_scale");
const QString positionKey = QStringLiteral("subtitle_pos");
const QString offText = QStringLiteral("off");

// Three outcomes: no stored text or an empty one gives the interface language, "off" gives none,
// and other text is taken as the language code.
std::optional<QString> storedLanguage(AppDatabase& db, const QString& interfaceLanguage)
{
    const std::optional<QString> text = db.getSetting(languageKey);
    if (!text || text->isEmpty()) {
        return interfaceLanguage;
    }
    if (*text == offText) {
        return std::nullopt;
    }
    return text;
}

// The stored values are used as they are: only our own clamped writes and hand edits reach them.
double storedScale(AppDatabase& db)
{
    const std::optional<QString> text = db.getSetting(scaleKey);
    bool ok = false;
    const double scale = text ? text->toDouble(&ok) : 0.0;
    return ok && std::isfinite(scale) ? scale : 1.0;
}

int storedPosition(AppDatabase& db)
{
    const std::optional<QString> text = db.getSetting(positionKey);
    bool ok = false;
    const int position = text ? text->toInt(&ok) : 0;
    return ok ? position : 100;
}

} // namespace

SubtitlePrefsNotifier::SubtitlePrefsNotifier(AppDatabase& db, StoreWriter& writer, PlayerController& player,
                                             const QString& interfaceLanguage, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , player_(player)
    , prefs_{storedLanguage(db, interfaceLanguage), storedScale(db), storedPosition(db)}
{
    push();
}

void SubtitlePrefsNotifier::choose(const std::optional<TrackInfo>& track)
{
    // The player gets this exact track first. If its language cannot be normalized, the preference
    // for later streams stays as it was.
    player_.setSubtitleTrack(track ? std::optional(track->id) : std::nullopt);
    if (!track) {
        setLanguage(std::nullopt);
    } else if (const std::optional<QString> language = normalizeLanguage(track->language)) {
        setLanguage(language);
    }
}

void SubtitlePrefsNotifier::setLanguage(const std::optional<QString>& language)
{
    // An empty language can also mean "leave it alone", as in setStyle(), so the second argument
    // says that here it means off.
    apply(prefs_.copyWith(language, !language));
}

void SubtitlePrefsNotifier::setPosition(int position)
{
    setStyle(position, prefs_.scale);
}

void SubtitlePrefsNotifier::setScale(double scale)
{
    setStyle(prefs_.position, scale);
}

void SubtitlePrefsNotifier::setStyle(int position, double scale)
{
    // A position of 20 with a scale of 3.0 is kept as 40 and 2.5. The language is carried over.
    apply(prefs_.copyWith(std::nullopt, false, std::clamp(position, 40, 100), std::clamp(scale, 0.5, 2.5)));
}

void SubtitlePrefsNotifier::apply(const SubtitlePrefs& prefs)
{
    // Compared before the assignment, which would make the two equal. An unchanged preference
    // gives no signal but is still pushed and saved.
    const bool changed = prefs != prefs_;
    prefs_ = prefs;
    if (changed) {
        emit prefsChanged();
    }
    push();
    writer_.saveSetting(languageKey, prefs_.language.value_or(offText));
    // Saved with two decimals, so 1.256 is stored as "1.26" while this run goes on with 1.256.
    writer_.saveSetting(scaleKey, QString::number(prefs_.scale, 'f', 2));
    writer_.saveSetting(positionKey, QString::number(prefs_.position));
}

void SubtitlePrefsNotifier::push()
{
    // The player never fails, so its tasks are left to finish on their own.
    player_.setSubtitlePreference(prefs_.language);
    player_.setSubtitleStyle(prefs_.position, prefs_.scale);
}
