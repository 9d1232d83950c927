/*
 * Carries out the player's commands on one libmpv engine as coroutines and tells of the results
 * through snapshots. A new stream goes from open to start, which resolves the address, copies web
 * playlists if it is one, and asks the engine to load; retry and goLive come back to start as
 * well. Each start and each stop raises generation_, and code that waited compares its own copy
 * with it to see whether it has been superseded. Commands that depend on the set-up first wait
 * until configure has finished. snapshot_ is the state they share, and it changes only through
 * emitSnapshot.
 */
#include "infrastructure/player/mpv_player_controller.h"

#include "core/log.h"
#include "core/subtitles.h"
#include "core/web_address.h"
#include "infrastructure/player/mpv_engine.h"
#include "infrastructure/player/mpv_names.h"
#include "infrastructure/player/player_folder.h"
#include "infrastructure/player/playlist_request.h"

#include <functional>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryFile>

using namespace std::chrono_literals;

namespace {

// The reduced master in a new playlist file; none when it could not be written.
std::unique_ptr<QTemporaryFile> writeReducedMaster(const QString& text)
{
    std::unique_ptr<QTemporaryFile> file = newPlaylistFile();
    // The engine reads the file by name, so the text must have left Qt's write buffer; without the
    // flush a full disk could also go unnoticed here.
    if (!file || !file->open() || file->write(text.toUtf8()) < 0 || !file->flush()) {
        return nullptr;
    }
    // Closing ends the writing only. The file stays on disk as long as the returned object lives,
    // so the caller must keep it while the engine may read it.
    file->close();
    return file;
}

// The demuxer options every stream gets, before what it may open.
constexpr char demuxerOptions[] = "seg_max_retry=5,strict=experimental,";

// Every engine option, set once before the core starts: what streams, the cache and subtitles need.
QList<MpvEngine::Option> startOptions(const MpvPlayerSettings& settings, std::chrono::seconds networkTimeout)
{
    static const QByteArray yes("yes");
    static const QByteArray no("no");
    // The engine does not create the disk cache's folder.
    const QString folder = playerFolder();
    // idle keeps the core running with nothing loaded. keepOpen leaves a finished file loaded, so
    // a later seek can still go back into it.
    QList<MpvEngine::Option> options{
        {mpv::idle, yes},
        {mpv::pause, yes},
        {mpv::keepOpen, yes},
        {mpv::audioDisplay, no},
        {mpv::networkTimeout, QByteArray::number(networkTimeout.count())},
        {mpv::scale, "bilinear"},
        {mpv::dscale, "bilinear"},
        {mpv::dither, no},
        {mpv::correctDownscaling, no},
        {mpv::linearDownscaling, no},
        {mpv::sigmoidUpscaling, no},
        {mpv::hdrComputePeak, no},
        {mpv::hrSeekFramedrop, no},
        {mpv::cache, yes},
        {mpv::cacheOnDisk, yes},
        {mpv::hrSeek, yes},
        {mpv::subsFallback, yes},
        {mpv::subsWithMatchingAudio, yes},
        {mpv::osc, no},
        {mpv::osdLevel, "0"},
        {mpv::title, "Corvina"},
        {mpv::vo, "null"},
        {mpv::demuxerLavfO, QByteArray(demuxerOptions) +
                                "allowed_extensions=ALL,"
                                "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"},
        {mpv::subAss, yes},
        {mpv::subVisibility, yes},
        {mpv::secondarySubVisibility, yes},
        {mpv::ytdl, no},
        // A playlist from the network never leads to local files or special protocols.
        {mpv::loadUnsafePlaylists, no},
        {mpv::streamLavfO, "reconnect=1,reconnect_streamed=1,reconnect_delay_max=5"},
        // libmpv before 0.36 names the cache folder option cache-dir.
        {mpv::demuxerCacheDir, folder.toUtf8(), mpv::cacheDir},
        {mpv::demuxerMaxBytes, "1500MiB"},
        {mpv::demuxerMaxBackBytes, "300MiB"},
        {mpv::cacheSecs, "3600"},
        {mpv::subAuto, "fuzzy"},
        {mpv::subFilePaths, "subs;Subs;subtitles;Subtitles"},
        {mpv::subFont, "Arial"},
    };
    // Without a chosen output the option is not set at all, which leaves the choice to the engine.
    if (settings.audioOutput) {
        options.append({mpv::ao, *settings.audioOutput});
    }
    return options;
}

// What a stream from the web may open besides itself: the network, never a local file or another
// protocol. Opened as it is, it may be anything but HLS, whose playlists the engine would read without
// limit: an HLS answer fails to open, and we read it ourselves (see onErrorMessage).
QList<MpvEngine::FileOption> directWebOptions(const QByteArray& formatsButHls)
{
    // Naming lavf keeps the engine from trying its own built-in demuxers, which a whitelist for
    // lavf does not bind. The brackets hold each list together: its commas would otherwise be read
    // as the start of the next option.
    return {{mpv::demuxer, "lavf"},
            {mpv::demuxerLavfO, QByteArray(demuxerOptions) +
                                    "allowed_extensions=,protocol_whitelist=[http,https,tcp,tls,crypto],"
                                    "format_whitelist=[" +
                                    formatsButHls + "]"}};
}

// Played from our copies of its playlists: the engine opens those files of ours (they end in .m3u8)
// and the web addresses in them, which we checked. The engine may find a live copy unchanged a few
// times before we read the next one: it waits longer than its default before it gives up.
QList<MpvEngine::FileOption> copiedWebOptions()
{
    // This value replaces the one set at the start, so the common demuxerOptions have to be
    // repeated. The file protocol is needed here because the copies are local files.
    return {{mpv::demuxerLavfO, QByteArray(demuxerOptions) +
                                    "max_reload=8,allowed_extensions=m3u8,"
                                    "protocol_whitelist=[file,http,https,tcp,tls,crypto]"}};
}

// The engine's list of demuxers, less HLS: its entries hold several names each ("mov,mp4,m4a").
QByteArray allButHls(const QString& formats)
{
    // Splitting at each comma flattens the grouped entries: "hls,mov,mp4" becomes three names and
    // comes back as "mov,mp4". Only a name that is exactly "hls" is dropped.
    QStringList names = formats.split(QLatin1Char(','), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("hls"));
    return names.join(QLatin1Char(',')).toLatin1();
}

// The reduced master with each playlist address in it (its variant's and its renditions') replaced.
QString withPlaylists(const QString& reducedMaster, const std::function<QString(const QString&)>& replace)
{
    // Group 1 is the address without its quotes, so the replacement leaves the quotes in place.
    static const QRegularExpression uriAttribute(QStringLiteral("URI=\"([^\"]*)\""));
    QStringList lines = reducedMaster.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.isEmpty()) {
            continue;
        }
        // In an HLS playlist a line that is neither empty nor starts with # is an address as a
        // whole.
        if (!line.startsWith(QLatin1Char('#'))) {
            line = replace(line);
            continue;
        }
        const QRegularExpressionMatch uri = uriAttribute.match(line);
        if (uri.hasMatch()) {
            // Only the captured part changes, and the other attributes stay: URI="a.m3u8",NAME="x"
            // becomes URI="/tmp/b.m3u8",NAME="x" when replace answers /tmp/b.m3u8.
            line.replace(uri.capturedStart(1), uri.capturedLength(1), replace(uri.captured(1)));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Whole milliseconds as seconds with at least one decimal: -10000 ms is "-10.0".
QString relativeSeconds(std::chrono::milliseconds delta)
{
    // The fixed format never gives an exponent. The loop then trims zeros but stops at one
    // decimal: 1500 ms goes from "1.500" to "1.5", and 2000 ms from "2.000" to "2.0".
    QString text = QString::number(static_cast<double>(delta.count()) / 1000.0, 'f', 3);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0"))) {
        text.chop(1);
    }
    return text;
}

QString errorText(int error)
{
    return QString::fromUtf8(mpv_error_string(error));
}

} // namespace

// Observers are registered before configure starts. configure runs here up to its first wait and
// goes on later by itself; nothing awaits it, so other commands learn of its end through
// waitUntilReady.
MpvPlayerController::MpvPlayerController(MpvPlayerSettings settings, PlayAddress& playAddress,
                                         QObject* parent)
    : PlayerController(parent)
    , playAddress_(playAddress)
    , durations_(settings.monitoring)
    , player_(std::make_unique<MpvEngine>(startOptions(settings, networkTimeout), "warn"))
{
    for (QTimer* timer : {&stallTimer_, &openTimer_, &reconnectTimer_}) {
        timer->setSingleShot(true);
    }
    subscribe();
    configure();
}

MpvPlayerController::~MpvPlayerController()
{
    // Whatever still waits on the engine finishes now, while every member is still there.
    cancelTimers();
    // Set before the shutdown, so that coroutines which finish during it still update snapshot_
    // but no longer emit to listeners.
    disposed_ = true;
    player_->shutdown();
}

QObject* MpvPlayerController::video() const
{
    return player_->video();
}

void MpvPlayerController::emitSnapshot(const PlayerSnapshot& snapshot)
{
    // Stored before the signal goes out, so a listener that calls snapshot() gets the new one.
    snapshot_ = snapshot;
    if (!disposed_) {
        emit snapshots(snapshot_);
    }
}

// A failure is logged and goes no further, so callers carry on with their next step. The value is
// taken by copy because the coroutine may outlive the caller's argument; name is kept as a pointer
// and must stay valid, as the mpv constants do.
QCoro::Task<> MpvPlayerController::set(const char* name, QString value)
{
    const int error = co_await player_->setProperty(name, std::move(value));
    if (error < 0) {
        logLine(QStringLiteral("set %1 failed: %2").arg(QLatin1String(name), errorText(error)));
    }
}

QCoro::Task<> MpvPlayerController::waitUntilReady()
{
    // Once ready_ is true the awaiting coroutine goes straight on. Before that its handle is
    // parked in readyWaiters_ until configure resumes it. ready_ never turns false again, so this
    // gate opens once.
    struct Ready {
        MpvPlayerController* player;
        bool await_ready() const noexcept { return player->ready_; }
        void await_suspend(std::coroutine_handle<> waiter) { player->readyWaiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    co_await Ready{this};
}

QCoro::Task<> MpvPlayerController::configure()
{
    co_await applySubtitlePreference();
    player_->observe(mpv::sid, MPV_FORMAT_STRING, [this](const mpv_event_property& property) {
        if (property.format != MPV_FORMAT_STRING) {
            return;
        }
        // For a string property, data points to a char*. The text belongs to the engine and lasts
        // only as long as the event, so it is copied here.
        const QString value = QString::fromUtf8(*static_cast<char**>(property.data));
        // None of these values names a track, so the snapshot shows no subtitle; a value such as
        // "2" is taken as the track's id.
        if (value.isEmpty() || value == QLatin1String("no") || value == QLatin1String("auto")) {
            emitSnapshot(snapshot_.copyWith({.clearSubtitle = true}));
        } else {
            emitSnapshot(snapshot_.copyWith({.subtitleTrackId = value}));
        }
    });
    // What an address opened as it is may be read as.
    const std::optional<QString> formats = co_await player_->property(mpv::demuxerLavfList);
    formatsButHls_ = allButHls(formats.value_or(QString()));
    ready_ = true;
    // ready_ is already true, so a resumed command that asks again does not park itself. The list
    // is moved out first, so nothing that runs from here can change it during the loop. Waiters
    // resume in the order they came.
    for (const std::coroutine_handle<> waiter : std::exchange(readyWaiters_, {})) {
        waiter.resume();
    }
}

// Both properties are set even when there is no language, so that clearing the preference also
// overwrites what an earlier one had set.
QCoro::Task<> MpvPlayerController::applySubtitlePreference()
{
    // Arguments are computed before co_await: GCC 12 mishandles temporaries of ?: inside it.
    const QString languages = subtitleLanguage_ ? subtitleLanguages(*subtitleLanguage_) : QString();
    co_await set(mpv::slang, languages);
    co_await set(mpv::subCodepage, subtitleCodepage(subtitleLanguage_));
}

QCoro::Task<> MpvPlayerController::open(StreamRequest request)
{
    co_await waitUntilReady();
    // A start still on its way for the stream before loads nothing now.
    ++generation_;
    request_ = request;
    copies_.clear();
    master_.reset();
    attempt_ = 0;
    position_ = 0ms;
    // From here the handlers wrapped by ofStream stay silent, until start has asked for the load
    // or stop clears the flag.
    opening_ = true;
    // A new snapshot rather than a changed one: tracks, duration, size and error of the previous
    // stream must not carry over.
    PlayerSnapshot fresh;
    fresh.status = PlayerStatus::loading;
    fresh.live = request.live;
    emitSnapshot(fresh);
    // "auto" lets the engine choose by the languages in slang; without a preferred language
    // subtitles start switched off.
    const QString sid = subtitleLanguage_ ? QStringLiteral("auto") : QStringLiteral("no");
    co_await set(mpv::sid, sid);
    co_await set(mpv::subDelay, QStringLiteral("0"));
    co_await start();
}

QCoro::Task<> MpvPlayerController::start()
{
    // This attempt's own number. After each wait a different generation_ means that a newer start,
    // a stop or a failure has taken over, and this run must change nothing more.
    const int generation = ++generation_;
    cancelTimers();
    started_ = false;
    errorHint_.reset();
    failureReason_.reset();
    // A new attempt counts as neither paused nor behind. A pause left in the snapshot would make
    // onBuffering ignore stalls and pause() do nothing.
    if (paused() || snapshot_.behindLive > 0ms) {
        emitSnapshot(snapshot_.copyWith({.behindLive = 0ms, .clearPaused = true}));
    }
    if (!request_) {
        co_return;
    }
    // A copy, because request_ may be replaced or reset while the address is being resolved.
    const StreamRequest request = *request_;
    const QPointer<MpvPlayerController> self(this);
    const PlayTarget target = co_await playAddress_.resolve(request);
    // self is tested first: if the player was destroyed during the wait, generation_ must not be
    // read any more.
    if (!self || generation_ != generation) {
        co_return;
    }
    if (target.failure) {
        // An address that did not read as a playlist after all goes to the engine as it is again.
        request_->hlsPlaylist = false;
        failToResolve(*target.failure);
        co_return;
    }
    QString address = target.address;
    QList<MpvEngine::FileOption> options;
    openedDirectly_ = false;
    if (target.playlist) {
        // Every attempt reads the playlists afresh; the engine never reads one from the web.
        const std::variant<QString, PlaylistFailure> copied = co_await copyPlaylists(target, request);
        if (!self || generation_ != generation) {
            co_return;
        }
        if (const auto* failure = std::get_if<PlaylistFailure>(&copied)) {
            failToResolve(*failure);
            co_return;
        }
        address = std::get<QString>(copied);
        options = copiedWebOptions();
    } else if (isWebAddress(QUrl(request.url))) {
        // Tells onErrorMessage that an answer no demuxer reads may be a playlist. Addresses that
        // are not on the web get no options of their own and keep those set at the start.
        openedDirectly_ = true;
        options = directWebOptions(formatsButHls_);
    }
    timerGeneration_ = generation;
    // Started only now, so the time spent on resolving the address and copying playlists does not
    // count against the open limit.
    openTimer_.start(durations_.open);
    std::optional<double> startSeconds;
    if (!request.live) {
        // A retry goes on where playback was, and the requested start counts only before any
        // progress: with position_ at 83500 ms the file starts at 83.5 s, even if the request
        // asked for 10 s. A live stream gets no start time.
        const auto offset = position_ > 0ms ? std::optional(position_) : request.start;
        if (offset) {
            startSeconds = static_cast<double>(offset->count()) / 1000.0;
        }
    }
    attemptClock_.start();
    // The load is requested by this call and awaited further down. opening_ is cleared in between,
    // because reports about the new file may come before the wait is over.
    auto load = player_->loadFile(address, request.headers(), startSeconds, std::move(options));
    // From here the engine itself drops what it still reports about the file being replaced.
    opening_ = false;
    co_await std::move(load);
}

QCoro::Task<std::variant<QString, PlaylistFailure>> MpvPlayerController::copyPlaylists(PlayTarget target,
                                                                                       StreamRequest request)
{
    copies_.clear();
    master_.reset();
    // Read but not raised: the copying belongs to the start that called it and is superseded
    // together with it.
    const int generation = generation_;
    const QPointer<MpvPlayerController> self(this);
    QStringList addresses{target.address};
    if (target.reducedMaster) {
        addresses.clear();
        // Used only to collect: the callback notes each address and gives it back unchanged, and
        // the resulting text is dropped.
        withPlaylists(*target.reducedMaster, [&](const QString& address) {
            addresses.append(address);
            return address;
        });
        // A playlist named more than once is loaded once, and its file serves each mention.
        addresses.removeDuplicates();
    }
    QHash<QString, QString> files;
    for (const QString& address : addresses) {
        auto copy = std::make_unique<HlsPlaylistCopy>(http_, playlistRequest(QUrl(address), request));
        // Stays valid after the move into copies_, since only the owning pointer moves and not the
        // object.
        HlsPlaylistCopy* const current = copy.get();
        const std::optional<PlaylistFailure> failure = co_await current->load();
        if (!self || generation_ != generation) {
            // The empty failure is never acted on: start makes the same check right after and
            // gives up before it looks at the result.
            co_return PlaylistFailure{};
        }
        if (failure) {
            co_return *failure;
        }
        // Connected only after the first load succeeded, whose failure is returned instead. A copy
        // that turns unfit later ends the stream without another attempt.
        connect(current, &HlsPlaylistCopy::unfit, this, [this](PlayerFailureReason reason) {
            learn(reason);
            fail(PlayerErrorKind::other);
        });
        files.insert(address, current->fileName());
        copies_.push_back(std::move(copy));
    }
    if (!target.reducedMaster) {
        co_return copies_.front()->fileName();
    }
    // Second pass: each address collected above now has a file, since a single failed load would
    // have returned before this point.
    master_ = writeReducedMaster(
        withPlaylists(*target.reducedMaster, [&](const QString& address) { return files.value(address); }));
    if (!master_) {
        // The variant alone still plays, if without the audio of its own rendition.
        logLine(QStringLiteral("the reduced master could not be written"));
        co_return copies_.front()->fileName();
    }
    co_return master_->fileName();
}

// The stream is not opened: what played before stops, and the attempt fails as the engine's would.
void MpvPlayerController::failToResolve(const PlaylistFailure& failure)
{
    player_->stop();
    // Learnt before the choice below, because a refused login sets the hint that makes
    // scheduleReconnect fail at once instead of waiting.
    if (failure.reason) {
        learn(*failure.reason);
    }
    if (failure.lasting) {
        fail(PlayerErrorKind::other);
    } else {
        scheduleReconnect();
    }
}

bool MpvPlayerController::localFile() const
{
    // Matches Windows paths with either slash, such as C:\film.mkv and C:/film.mkv. The other
    // tests cover file: addresses and Unix paths; with no request the empty text matches none of
    // them.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const QString url = request_ ? request_->url : QString();
    return url.startsWith(QLatin1String("file:")) || drive.match(url).hasMatch() ||
           url.startsWith(QLatin1Char('/'));
}

QCoro::Task<> MpvPlayerController::pause()
{
    if (!request_ || paused() ||
        (snapshot_.status != PlayerStatus::playing && snapshot_.status != PlayerStatus::buffering)) {
        co_return;
    }
    // Stopped before the wait, so that a stall already being timed does not set off a reconnect in
    // a paused stream.
    stallTimer_.stop();
    co_await player_->pause();
    // A stream paused while buffering is shown as playing with a pause time, since onBuffering
    // leaves the status alone as long as the pause lasts.
    emitSnapshot(
        snapshot_.copyWith({.status = PlayerStatus::playing, .pausedAt = QDateTime::currentDateTime()}));
}

QCoro::Task<> MpvPlayerController::resume()
{
    if (!request_ || !paused()) {
        co_return;
    }
    // Taken before clearPaused drops the time of the pause from the snapshot.
    const auto behind = request_->live ? snapshot_.delayAt(QDateTime::currentDateTime()) : 0ms;
    emitSnapshot(snapshot_.copyWith({.behindLive = behind, .clearPaused = true}));
    co_await player_->play();
}

QCoro::Task<> MpvPlayerController::seek(std::chrono::milliseconds position)
{
    if (!request_ || request_->live) {
        co_return;
    }
    // Keeps the target within the stream: with a duration of 60 s, 75 s becomes 60 s and -5 s
    // becomes 0. While the duration is unknown only the lower bound applies.
    position = std::max(position, 0ms);
    if (snapshot_.duration) {
        position = std::min(position, *snapshot_.duration);
    }
    // With keep-open the engine is paused at the end of the file, so it has to be set playing
    // again or the seek would show a still picture.
    if (snapshot_.status == PlayerStatus::ended) {
        emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::playing}));
        co_await player_->play();
    }
    co_await player_->seekTo(static_cast<double>(position.count()) / 1000.0);
}

QCoro::Task<> MpvPlayerController::seekBy(std::chrono::milliseconds delta)
{
    if (!request_ || delta == 0ms) {
        co_return;
    }
    if (!request_->live) {
        // Goes through seek with an absolute target, so the same bounds apply; position_ is the
        // last position the engine reported.
        co_await seek(position_ + delta);
        co_return;
    }
    const auto behind = snapshot_.delayAt(QDateTime::currentDateTime());
    // A step that reaches the live edge reloads the stream instead of seeking: 10 s forward from 8
    // s behind goes live, from 25 s behind it seeks.
    if (delta > 0ms && delta >= behind) {
        co_await goLive();
        co_return;
    }
    const QStringList command{QString::fromLatin1(mpv::seek), relativeSeconds(delta),
                              QString::fromLatin1(mpv::relative)};
    const int error = co_await player_->command(command);
    if (error < 0) {
        logLine(QStringLiteral("seek failed: %1").arg(errorText(error)));
        co_return;
    }
    // The sign turns round: 10 s back from 5 s behind is 5 - (-10) = 15 s behind.
    emitSnapshot(snapshot_.copyWith({.behindLive = snapshot_.behindLive - delta}));
}

QCoro::Task<> MpvPlayerController::goLive()
{
    if (!request_ || !request_->live) {
        co_return;
    }
    // The new load gets the full series of reconnects, whatever was used up before.
    attempt_ = 0;
    emitSnapshot(
        snapshot_.copyWith({.status = PlayerStatus::loading, .behindLive = 0ms, .clearPaused = true}));
    co_await start();
}

QCoro::Task<> MpvPlayerController::retry()
{
    if (!request_) {
        co_return;
    }
    // start would continue from position_, which is the end by now, so a finished stream is opened
    // afresh from its beginning.
    if (snapshot_.status == PlayerStatus::ended) {
        co_await open(request_->fromStart());
        co_return;
    }
    attempt_ = 0;
    emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::loading,
                                     .reconnectAttempt = 0,
                                     .clearError = true,
                                     .clearFailureReason = true}));
    co_await start();
}

QCoro::Task<> MpvPlayerController::stop()
{
    // Without a request the monitoring handlers and timers do nothing, so what the engine reports
    // while it stops starts no reconnect.
    request_.reset();
    copies_.clear();
    master_.reset();
    opening_ = false;
    // Makes a start that is still resolving or copying give up after its wait, and marks this stop
    // for the check below.
    const int generation = ++generation_;
    cancelTimers();
    co_await player_->stop();
    // A stream opened while the engine stopped is the one to tell of now.
    if (generation_ == generation) {
        emitSnapshot(PlayerSnapshot{});
    }
}

QCoro::Task<> MpvPlayerController::setVolume(int level)
{
    co_await player_->setVolume(std::clamp(level, 0, 100));
}

QCoro::Task<> MpvPlayerController::setAudioTrack(QString id)
{
    // An id that is not in the current list is ignored. The loop is left right after the wait,
    // because snapshot_ and its list may have been replaced meanwhile. The snapshot's own track id
    // follows from onCurrentAudio.
    for (const TrackInfo& track : snapshot_.audioTracks) {
        if (track.id == id) {
            co_await player_->selectAudio(id);
            co_return;
        }
    }
}

QCoro::Task<> MpvPlayerController::setSubtitleTrack(std::optional<QString> id)
{
    // No id means subtitles off. The snapshot is not touched here: the observer set up in
    // configure reports the new selection.
    co_await set(mpv::sid, id.value_or(QStringLiteral("no")));
}

QCoro::Task<> MpvPlayerController::addSubtitleFile(QString path)
{
    if (!request_) {
        co_return;
    }
    // The part after the last slash of either kind becomes the track's title: C:\subs\film.srt
    // gives film.srt.
    const QString name = path.split(QRegularExpression(QStringLiteral("[\\\\/]"))).last();
    const QStringList command{QString::fromLatin1(mpv::subAdd), path, QString::fromLatin1(mpv::select), name};
    const int error = co_await player_->command(command);
    if (error < 0) {
        logLine(QStringLiteral("sub-add failed: %1").arg(errorText(error)));
    }
}

QCoro::Task<> MpvPlayerController::setSubtitleDelay(std::chrono::milliseconds delay)
{
    // The engine counts in seconds: 250 ms is sent as "0.250".
    co_await set(mpv::subDelay, QString::number(static_cast<double>(delay.count()) / 1000.0, 'f', 3));
    emitSnapshot(snapshot_.copyWith({.subtitleDelay = delay}));
}

QCoro::Task<> MpvPlayerController::setSubtitleStyle(int position, double scale)
{
    co_await waitUntilReady();
    co_await set(mpv::subScale, QString::number(scale, 'f', 2));
    co_await set(mpv::subPos, QString::number(std::clamp(position, 0, 150)));
}

QCoro::Task<> MpvPlayerController::setSubtitlePreference(std::optional<QString> language)
{
    // Stored before the wait, so that an open which waited earlier already sees the new language
    // when it picks its subtitle mode.
    subtitleLanguage_ = std::move(language);
    co_await waitUntilReady();
    co_await applySubtitlePreference();
}

QCoro::Task<EngineVersions> MpvPlayerController::engineVersions()
{
    co_await waitUntilReady();
    // An unreadable and an empty property both come back as no value. Each task is awaited while
    // the lambda still lives in this coroutine, which its captured pointer depends on.
    const auto read = [this](const char* name) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> value = co_await player_->property(name);
        co_return value && !value->isEmpty() ? value : std::nullopt;
    };
    EngineVersions versions;
    versions.mpv = co_await read(mpv::mpvVersion);
    versions.ffmpeg = co_await read(mpv::ffmpegVersion);
    co_return versions;
}

QCoro::Task<FrameStatistics> MpvPlayerController::frameStatistics()
{
    co_await waitUntilReady();
    // A property the engine cannot give counts as 0. The counts are read one after the other, so
    // they may be a moment apart while video plays.
    const auto count = [this](const char* name) -> QCoro::Task<qint64> {
        const std::optional<QString> value = co_await player_->property(name);
        co_return value ? value->toLongLong() : 0;
    };
    FrameStatistics statistics;
    statistics.droppedByOutput = co_await count(mpv::frameDropCount);
    statistics.droppedByDecoder = co_await count(mpv::decoderFrameDropCount);
    statistics.delayed = co_await count(mpv::voDelayedFrameCount);
    statistics.mistimed = co_await count(mpv::mistimedFrameCount);
    co_return statistics;
}

QCoro::Task<> MpvPlayerController::dispose()
{
    cancelTimers();
    // The order matters: emitting ends first, then the engine shuts down, and only then are the
    // playlist files it may have been reading removed. The engine object itself lives on until the
    // destructor.
    disposed_ = true;
    player_->shutdown();
    copies_.clear();
    master_.reset();
    co_return;
}
