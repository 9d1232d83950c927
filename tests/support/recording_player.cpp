/*
 * Turns each player command into one line of text and appends it to a shared list, with no
 * playback behind it. The commands build their line and hand it to record(), which is the single
 * place they append; engineVersions() appends for itself because it must also return a value.
 * QCoro tasks start running at the call, so the line is in the list even before the caller awaits
 * the task, and lines keep the order of the calls.
 */
#include "recording_player.h"

namespace {

// Only a missing value becomes "off"; an empty string that is present stays empty.
QString orOff(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("off"));
}

// The bare count without a unit, sign kept: seekBy(-10s) is recorded as "seekBy -10000".
QString number(std::chrono::milliseconds duration)
{
    return QString::number(duration.count());
}

} // namespace

QCoro::Task<> RecordingPlayer::record(QString call)
{
    calls.append(std::move(call));
    co_return;
}

QCoro::Task<> RecordingPlayer::open(StreamRequest request)
{
    return record(QStringLiteral("open ") + request.url);
}

QCoro::Task<> RecordingPlayer::stop()
{
    return record(QStringLiteral("stop"));
}

QCoro::Task<> RecordingPlayer::pause()
{
    return record(QStringLiteral("pause"));
}

QCoro::Task<> RecordingPlayer::resume()
{
    return record(QStringLiteral("resume"));
}

QCoro::Task<> RecordingPlayer::seek(std::chrono::milliseconds position)
{
    return record(QStringLiteral("seek ") + number(position));
}

QCoro::Task<> RecordingPlayer::seekBy(std::chrono::milliseconds delta)
{
    return record(QStringLiteral("seekBy ") + number(delta));
}

QCoro::Task<> RecordingPlayer::goLive()
{
    return record(QStringLiteral("goLive"));
}

QCoro::Task<> RecordingPlayer::retry()
{
    return record(QStringLiteral("retry"));
}

QCoro::Task<> RecordingPlayer::setVolume(int level)
{
    return record(QStringLiteral("setVolume %1").arg(level));
}

QCoro::Task<> RecordingPlayer::setAudioTrack(QString id)
{
    return record(QStringLiteral("setAudioTrack ") + id);
}

QCoro::Task<> RecordingPlayer::setSubtitleTrack(std::optional<QString> id)
{
    return record(QStringLiteral("setSubtitleTrack ") + orOff(id));
}

QCoro::Task<> RecordingPlayer::addSubtitleFile(QString path)
{
    return record(QStringLiteral("addSubtitleFile ") + path);
}

QCoro::Task<> RecordingPlayer::setSubtitleDelay(std::chrono::milliseconds delay)
{
    return record(QStringLiteral("setSubtitleDelay ") + number(delay));
}

QCoro::Task<> RecordingPlayer::setSubtitleStyle(int position, double scale)
{
    // The scale is written in its short form: position 90 and scale 1.0 give "setSubtitleStyle 90
    // 1".
    return record(QStringLiteral("setSubtitleStyle %1 %2").arg(position).arg(scale));
}

QCoro::Task<> RecordingPlayer::setSubtitlePreference(std::optional<QString> language)
{
    return record(QStringLiteral("setSubtitlePreference ") + orOff(language));
}

QCoro::Task<EngineVersions> RecordingPlayer::engineVersions()
{
    // record() yields a task without a value, so it cannot serve here; the caller gets default
    // versions.
    calls.append(QStringLiteral("engineVersions"));
    co_return EngineVersions{};
}

QCoro::Task<> RecordingPlayer::dispose()
{
    return record(QStringLiteral("dispose"));
}
