#pragma once

#include "app/player_state.h"
#include "domain/player/player_snapshot.h"
#include "features/common/state_connections.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>

// The subtitles of what plays and the subtitle preference, for the subtitle menu, its settings dialog
// and the full-screen keys: the tracks to pick from, the delay, the preferred language, size and
// height, and the commands that change them.
class SubtitleControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerState* state MEMBER state_ WRITE setState NOTIFY stateChanged)
    // A subtitle track is shown.
    Q_PROPERTY(bool shown READ shown NOTIFY snapshotChanged)
    Q_PROPERTY(bool live READ live NOTIFY snapshotChanged)
    // The stream's subtitle tracks as {id, name, selected}; name is empty for a track without title
    // and language.
    Q_PROPERTY(QVariantList tracks READ tracks NOTIFY snapshotChanged)
    Q_PROPERTY(int delayMs READ delayMs NOTIFY snapshotChanged)
    Q_PROPERTY(QString delayText READ delayText NOTIFY snapshotChanged)
    // The preferred language's code, empty when subtitles are off.
    Q_PROPERTY(QString language READ language NOTIFY prefsChanged)
    Q_PROPERTY(double scale READ scale NOTIFY prefsChanged)
    Q_PROPERTY(int position READ position NOTIFY prefsChanged)
    // The languages to prefer, as {code, name}: a preferred code we have no name for first (named by
    // its code), then ours by their own names.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY prefsChanged)

public:
    explicit SubtitleControl(QObject* parent = nullptr);

    void setState(PlayerState* state);

    bool shown() const { return snapshot_.subtitleTrackId.has_value(); }
    bool live() const { return snapshot_.live; }
    QVariantList tracks() const;
    int delayMs() const { return int(snapshot_.subtitleDelay.count()); }
    QString delayText() const;
    QString language() const;
    double scale() const;
    int position() const;
    QVariantList languages() const;

    // An empty id switches subtitles off.
    Q_INVOKABLE void chooseTrack(const QString& id);
    // Off while a track is shown, else on in the preferred language (the C key).
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void nudgeDelay(int milliseconds);
    // An empty code: no subtitles by themselves.
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void setScale(double scale);
    Q_INVOKABLE void setPosition(int position);
    // Normal size, at the bottom, no delay.
    Q_INVOKABLE void reset();
    // Loads a chosen subtitle file into what plays; fileLoaded() follows.
    Q_INVOKABLE void addFile(const QUrl& file);

signals:
    void stateChanged();
    void snapshotChanged();
    void prefsChanged();
    void fileLoaded();

private:
    void take(const PlayerSnapshot& snapshot);
    void choose(const std::optional<TrackInfo>& track);
    QCoro::Task<> load(QString path);

    QPointer<PlayerState> state_;
    PlayerSnapshot snapshot_;
    StateConnections connections_;
};
