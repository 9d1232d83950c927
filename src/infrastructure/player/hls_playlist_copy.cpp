/*
 * Fetches a media playlist, has a worker thread parse it and stores the resulting text in a
 * temporary file. load makes the first copy and starts the timer; the timer runs refresh, which
 * compares the new text with text_, rewrites the file on a change and sets the timer again. That
 * cycle stops when the playlist has ended, a failure is lasting or stop was called.
 */
#include "infrastructure/player/hls_playlist_copy.h"

#include "core/app_error.h"
#include "core/log.h"
#include "core/worker.h"
#include "data/net/file_download.h"
#include "infrastructure/player/player_folder.h"

#include <QPointer>
#include <QSaveFile>
#include <QTemporaryFile>

using namespace std::chrono_literals;

HlsPlaylistCopy::HlsPlaylistCopy(QNetworkAccessManager& http, QNetworkRequest request)
    : http_(http)
    , request_(std::move(request))
{
    // Single shot, so the next wait begins only when refresh has finished its reading and starts
    // the timer again.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
}

// Defined here because the header only declares QTemporaryFile, and the unique_ptr needs the whole
// type to delete it.
HlsPlaylistCopy::~HlsPlaylistCopy() = default;

QString HlsPlaylistCopy::fileName() const
{
    return file_ ? file_->fileName() : QString();
}

void HlsPlaylistCopy::stop()
{
    // Stopping the timer does not reach a reading already under way; refresh checks this flag when
    // it resumes.
    stopped_ = true;
    timer_.stop();
}

QCoro::Task<HlsPlaylistCopy::Reading> HlsPlaylistCopy::read()
{
    FetchedText answer;
    try {
        answer = co_await fetchText(http_, request_, DownloadTimeouts{4s, 4s});
    } catch (const AppError& error) {
        logLine(QStringLiteral("playlist: ") + maskUrl(error.message()));
        co_return Reading{.failure = playlistFailure(error.message())};
    }
    // A large playlist takes a while to read; the interface goes on meanwhile.
    std::optional<HlsMediaPlaylist> playlist =
        co_await runOnWorker(readMediaPlaylist, std::move(answer.text), answer.finalUrl);
    if (!playlist) {
        co_return Reading{.failure = PlaylistFailure{PlayerFailureReason::notMedia, true}};
    }
    co_return Reading{.playlist = std::move(playlist)};
}

QCoro::Task<std::optional<PlaylistFailure>> HlsPlaylistCopy::load()
{
    const QPointer<HlsPlaylistCopy> self(this);
    const Reading reading = co_await read();
    if (!self) {
        co_return std::nullopt;
    }
    if (reading.failure) {
        co_return reading.failure;
    }
    file_ = newPlaylistFile();
    if (!file_ || !write(reading.playlist->text)) {
        co_return PlaylistFailure{};
    }
    text_ = reading.playlist->text;
    targetDuration_ = reading.playlist->targetDuration;
    if (!reading.playlist->ended) {
        timer_.start(targetDuration_);
    }
    co_return std::nullopt;
}

QCoro::Task<> HlsPlaylistCopy::refresh()
{
    const QPointer<HlsPlaylistCopy> self(this);
    const Reading reading = co_await read();
    if (!self || stopped_) {
        co_return;
    }
    // A lasting failure leaves the timer off, so unfit is the last word of this copy.
    if (reading.failure && reading.failure->lasting) {
        emit unfit(reading.failure->reason.value_or(PlayerFailureReason::notMedia));
        co_return;
    }
    if (!reading.playlist) {
        timer_.start(halfTarget());
        co_return;
    }
    const bool changed = reading.playlist->text != text_;
    // text_ moves on only after a successful write, so a failed one counts as a change again at
    // the next reading and is retried.
    if (changed && write(reading.playlist->text)) {
        text_ = reading.playlist->text;
    }
    targetDuration_ = reading.playlist->targetDuration;
    if (!reading.playlist->ended) {
        timer_.start(changed ? std::chrono::milliseconds(targetDuration_) : halfTarget());
    }
}

std::chrono::milliseconds HlsPlaylistCopy::halfTarget() const
{
    // Converted before halving: 5 s gives 2500 ms, where whole seconds would give 2.
    return std::chrono::milliseconds(targetDuration_) / 2;
}

// The engine may read the file at any moment: it sees the old copy or the new one, whole.
bool HlsPlaylistCopy::write(const QString& text)
{
    QSaveFile out(file_->fileName());
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        logLine(QStringLiteral("the playlist copy could not be written: ") + out.errorString());
        return false;
    }
    return true;
}
