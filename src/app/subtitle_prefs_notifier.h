#pragma once

#include "domain/player/player_snapshot.h"
#include "domain/player/subtitle_prefs.h"

#include <optional>
#include <QObject>
#include <QString>

class AppDatabase;
class StoreWriter;
class PlayerController;

// Keeps the subtitle preference (language or off, size, height), pushes it to the player and
// remembers it in the settings "subtitle_lang", "subtitle_scale" and "subtitle_pos". The stored
// preference reaches the player as soon as the holder exists, before any stream opens.
class SubtitlePrefsNotifier : public QObject {
    Q_OBJECT
    // Empty when subtitles are off.
    Q_PROPERTY(QString language READ language NOTIFY prefsChanged)
    Q_PROPERTY(double scale READ scale NOTIFY prefsChanged)
    Q_PROPERTY(int position READ position NOTIFY prefsChanged)

public:
    // `interfaceLanguage` is the code of the interface language in its current standard form ("he",
    // not "iw"): the preference until the user makes one.
    SubtitlePrefsNotifier(AppDatabase& db, StoreWriter& writer, PlayerController& player,
                          const QString& interfaceLanguage, QObject* parent = nullptr);

    SubtitlePrefs prefs() const { return prefs_; }
    QString language() const { return prefs_.language.value_or(QString()); }
    double scale() const { return prefs_.scale; }
    int position() const { return prefs_.position; }

    // Shows the track (none: off); its language, when it has a usable one, becomes the preference.
    void choose(const std::optional<TrackInfo>& track);
    // None switches subtitles off.
    void setLanguage(const std::optional<QString>& language);
    // Clamped to 40 to 100.
    Q_INVOKABLE void setPosition(int position);
    // Clamped to 0.5 to 2.5.
    Q_INVOKABLE void setScale(double scale);
    // Both at once, clamped the same way: one change, one write.
    void setStyle(int position, double scale);

signals:
    void prefsChanged();

private:
    void apply(const SubtitlePrefs& prefs);
    void push();

    StoreWriter& writer_;
    PlayerController& player_;
    SubtitlePrefs prefs_;
};
