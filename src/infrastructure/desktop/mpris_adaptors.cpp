/*
 * Translates between the MPRIS interfaces on the bus and MprisService. Property reads are answered
 * from the state and position the service last stored, while calls and property writes become
 * signals of the service, so nothing here drives the player directly. A call that cannot be met is
 * answered through refuse() and must return right after, or the request would go out as well.
 */
#include "infrastructure/desktop/mpris_adaptors.h"

#include "core/openable_media.h"
#include "infrastructure/desktop/mpris_service.h"

#include <QGuiApplication>
#include <QUrl>

namespace {

// The item id clients are given while nothing plays.
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// MPRIS passes times as bare counts of microseconds: 5000000 becomes five seconds.
std::chrono::microseconds microseconds(qlonglong count)
{
    return std::chrono::microseconds(count);
}

} // namespace

MprisRootAdaptor::MprisRootAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service)
    , service_(service)
{}

QString MprisRootAdaptor::identity() const
{
    return QGuiApplication::applicationDisplayName();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

QStringList MprisRootAdaptor::supportedUriSchemes() const
{
    // OpenUri checks against this same list, so the schemes announced and those accepted cannot
    // drift apart.
    return openableUriSchemes();
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return openableMimeTypes();
}

void MprisRootAdaptor::Raise()
{
    emit service_.raiseRequested();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service)
    , service_(service)
{}

QString MprisPlayerAdaptor::playbackStatus() const
{
    switch (service_.state().status) {
    case MprisStatus::playing:
        return QStringLiteral("Playing");
    case MprisStatus::paused:
        return QStringLiteral("Paused");
    case MprisStatus::stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const std::optional<MprisTrack>& track = service_.state().track;
    if (!track) {
        // The id is wrapped as an object path because MPRIS gives it that D-Bus type; a plain
        // QString would go out as a string.
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(noTrack))}};
    }
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(track->id))},
                         {QStringLiteral("xesam:title"), track->title}};
    if (track->programme) {
        // xesam:artist is a list of strings by definition, hence a list even for the single
        // programme.
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{*track->programme});
    }
    if (track->artUrl) {
        metadata.insert(QStringLiteral("mpris:artUrl"), *track->artUrl);
    }
    if (track->length) {
        // The cast fixes the D-Bus type at a signed 64-bit integer; a length of 90 seconds goes
        // out as 90000000. Without a length the key is left out.
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(track->length->count()));
    }
    return metadata;
}

void MprisPlayerAdaptor::setRate(double rate)
{
    // Setting a property has no answer to carry a refusal: where nothing can pause, nothing happens.
    if (rate == 0.0 && service_.state().canPause) {
        emit service_.pauseRequested();
    }
}

double MprisPlayerAdaptor::volume() const
{
    return service_.state().volume;
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    // volume() goes on reading the old value until the owner publishes a state with the new one.
    emit service_.volumeRequested(volume);
}

qlonglong MprisPlayerAdaptor::position() const
{
    return service_.position().count();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return service_.state().canGoNext;
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return service_.state().canGoPrevious;
}

bool MprisPlayerAdaptor::canPlay() const
{
    return service_.state().canPlay;
}

bool MprisPlayerAdaptor::canPause() const
{
    return service_.state().canPause;
}

bool MprisPlayerAdaptor::canSeek() const
{
    return service_.state().canSeek;
}

void MprisPlayerAdaptor::Next()
{
    emit service_.zapRequested(1);
}

void MprisPlayerAdaptor::Previous()
{
    emit service_.zapRequested(-1);
}

void MprisPlayerAdaptor::Pause()
{
    if (!service_.state().canPause) {
        service_.refuse(QDBusError::Failed, QStringLiteral("Nothing is playing that could be paused."));
        return;
    }
    emit service_.pauseRequested();
}

void MprisPlayerAdaptor::PlayPause()
{
    // Stopped, it plays what Play would.
    const MprisState& state = service_.state();
    // Refused only when both are false: with canPause false but canPlay true, as when stopped with
    // something to play, the request goes through.
    if (!state.canPause && !state.canPlay) {
        service_.refuse(
            QDBusError::Failed,
            QStringLiteral("Nothing is playing that could be paused, and nothing is there to play."));
        return;
    }
    emit service_.playPauseRequested();
}

void MprisPlayerAdaptor::Stop()
{
    emit service_.stopRequested();
}

void MprisPlayerAdaptor::Play()
{
    emit service_.playRequested();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    // The offset is relative and signed: -10000000 asks for ten seconds back. SetPosition instead
    // takes an absolute position, along with the id of the item it is meant for.
    emit service_.seekRequested(microseconds(Offset));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    emit service_.positionRequested(TrackId.path(), microseconds(Position));
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri)
{
    // Strict mode rejects a malformed address rather than repairing it into something the client
    // did not send.
    const QUrl uri(Uri, QUrl::StrictMode);
    const bool known = uri.isValid() && openableUriSchemes().contains(uri.scheme());
    if (!known || (uri.isLocalFile() ? uri.toLocalFile().isEmpty() : uri.host().isEmpty())) {
        service_.refuse(QDBusError::NotSupported,
                        QStringLiteral("Corvina opens local files and http or https addresses only."));
        return;
    }
    emit service_.openRequested(uri);
}
