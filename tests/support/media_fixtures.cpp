/*
 * Builds test media by assembling ffmpeg command lines from small argument lists and running them
 * inside one temporary folder. Each public method names its result and passes made() a function
 * that produces it; made() runs that function on the first request and afterwards just returns the
 * path. Argument order matters: the inputs come first, numbered from 0 as they appear, then the
 * mapping and coders, then the output name. Subtitles and master playlists are written directly as
 * text.
 */
#include "media_fixtures.h"

#include "core/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace std::chrono_literals;

namespace {

// Cue counts follow from this: three texts fill a 6 s video and two fill a 4 s one.
constexpr int cueSeconds = 2;
constexpr int segmentSeconds = 2;
// Used both to make the file and to turn a duration into bytes, so the two cannot drift apart.
constexpr std::chrono::seconds longTsLength = 60s;
// Generous: the machine may be busy with a sanitizer build beside us.
constexpr std::chrono::milliseconds ffmpegTimeout = 2min;

// One generated video input. Each call adds its own -i, so its place in the joined list decides
// the number that -map uses.
QStringList picture(const QString& size, int rate, qint64 seconds)
{
    return {"-f", "lavfi", "-i",
            QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size).arg(rate).arg(seconds)};
}

QStringList tone(int hertz, qint64 seconds)
{
    return {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=%2").arg(hertz).arg(seconds)};
}

// A key frame every second, so that 2 s segments and cut streams start cleanly.
QStringList h264(int rate)
{
    // -g counts frames, so it must get the same rate as picture(): 15 frames at 15 fps make one
    // second.
    return {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", QString::number(rate)};
}

// The fast coder: the default one spends most of a fixture's making time on a plain tone.
QStringList aac()
{
    return {"-c:a", "aac", "-aac_coder", "fast", "-b:a", "48k"};
}

// The output part of an HLS run. The folder is relative to the temporary folder, where ffmpeg
// runs, and ffmpeg itself replaces %d with the segment's number.
QStringList hls(const QString& folder)
{
    const QStringList vod{"-f", "hls", "-hls_time", QString::number(segmentSeconds), "-hls_playlist_type",
                          "vod"};
    return vod + QStringList{"-hls_segment_filename", folder + "/seg%d.ts", folder + "/index.m3u8"};
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure too, so no test plays a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw AppError("Cannot write the test file " + path + ": " + file.errorString());
}

// The hour is fixed at 00, so seconds must stay below 3600: 75 gives "00:01:15,000".
QByteArray srtTime(int seconds)
{
    return QStringLiteral("00:%1:%2,000")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .toUtf8();
}

// One cue per text, back to back from the start.
void writeSrt(const QString& path, const QStringList& texts)
{
    QByteArray srt;
    for (int i = 0; i < texts.size(); ++i) {
        // The second text (i = 1) becomes cue 2, from 00:00:02,000 to 00:00:04,000. The empty line
        // after the text ends the cue.
        srt += QByteArray::number(i + 1) + '\n' + srtTime(i * cueSeconds) + " --> " +
               srtTime((i + 1) * cueSeconds) + '\n' + texts[i].toUtf8() + "\n\n";
    }
    writeFile(path, srt);
}

} // namespace

MediaFixtures::MediaFixtures()
{
    if (!dir_.isValid())
        throw AppError("Cannot make a folder for test media: " + dir_.errorString());
}

QString MediaFixtures::mp4WithTracks()
{
    return made("tracks.mp4", [this](const QString& path) {
        writeSrt(dir_.filePath("tracks.srt"), {"English cue one", "English cue two", "English cue three"});
        // Inputs are 0 the picture, 1 the 440 Hz tone, 2 the 880 Hz tone and 3 the cues. The
        // explicit maps keep both tones, where ffmpeg by default picks a single audio stream, and
        // fix the order that the language tags rely on.
        ffmpeg(picture("320x240", 15, 6) + tone(440, 6) + tone(880, 6) + QStringList{"-i", "tracks.srt"} +
               QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s"} + h264(15) + aac() +
               QStringList{"-c:s", "mov_text", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1",
                           "language=heb", "-metadata:s:s:0", "language=eng", "-movflags", "+faststart",
                           QFileInfo(path).fileName()});
        // Left beside the video, the cues would be loaded by the player as a second subtitle track.
        QFile::remove(dir_.filePath("tracks.srt"));
    });
}

QString MediaFixtures::mkvWithSubtitle()
{
    return made("subtitle.mkv", [this](const QString& path) {
        writeSrt(dir_.filePath("subtitle.srt"), {"כתובית ראשונה", "כתובית שנייה"});
        ffmpeg(picture("320x180", 15, 4) + tone(660, 4) + QStringList{"-i", "subtitle.srt"} +
               QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:s"} + h264(15) + aac() +
               QStringList{"-c:s", "srt", "-metadata:s:s:0", "language=heb", QFileInfo(path).fileName()});
        // Removed for the same reason as in mp4WithTracks(): the player must find only the
        // embedded track.
        QFile::remove(dir_.filePath("subtitle.srt"));
    });
}

QString MediaFixtures::subtitleFile()
{
    return made("added.srt", [](const QString& path) {
        writeSrt(path, {"Added cue one", "כתובית נוספת", "Added cue three"});
    });
}

QString MediaFixtures::hlsFolder()
{
    return made("hls", [this](const QString& path) {
        const QDir folder(path);
        // The folders are made before ffmpeg writes into them; mkpath() also creates the "hls"
        // folder above them.
        for (const char* rendition : {"v720", "v1080", "v1080muxed", "audio"}) {
            if (!folder.mkpath(rendition))
                throw AppError("Cannot make the test folder " + folder.filePath(rendition));
        }
        // These relative names repeat the "hls" given to made(), so the two must change together.
        ffmpeg(picture("320x180", 15, 8) + tone(440, 8) + h264(15) + aac() + hls("hls/v720"));
        // There is no tone here: this variant gets its sound from the separate audio playlist that
        // master.m3u8 ties to it.
        ffmpeg(picture("480x270", 15, 8) + h264(15) + hls("hls/v1080"));
        ffmpeg(tone(440, 8) + aac() + hls("hls/audio"));
        ffmpeg(picture("480x270", 15, 8) + tone(440, 8) + h264(15) + aac() + hls("hls/v1080muxed"));
        writeFile(folder.filePath("master.m3u8"),
                  "#EXTM3U\n"
                  "#EXT-X-VERSION:3\n"
                  "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English\",DEFAULT=YES,AUTOSELECT=YES,"
                  "URI=\"audio/index.m3u8\"\n"
                  "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=1280x720\n"
                  "v720/index.m3u8\n"
                  "#EXT-X-STREAM-INF:BANDWIDTH=1600000,RESOLUTION=1920x1080,AUDIO=\"aud\"\n"
                  "v1080/index.m3u8\n");
        // Shares v720 with the first master and differs in the large variant, which carries its
        // own sound.
        writeFile(folder.filePath("master-muxed.m3u8"),
                  "#EXTM3U\n"
                  "#EXT-X-VERSION:3\n"
                  "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=1280x720\n"
                  "v720/index.m3u8\n"
                  "#EXT-X-STREAM-INF:BANDWIDTH=1600000,RESOLUTION=1920x1080\n"
                  "v1080muxed/index.m3u8\n");
    });
}

QString MediaFixtures::longTs()
{
    return made("live.ts", [this](const QString& path) {
        const qint64 seconds = longTsLength.count();
        ffmpeg(picture("320x180", 10, seconds) + tone(440, seconds) + h264(10) + aac() +
               QStringList{"-f", "mpegts", QFileInfo(path).fileName()});
    });
}

// Assumes that bytes are spread evenly over time: of a 3,000,000 byte file, 15 s are 3,000,000 *
// 15,000 / 60,000 = 750,000 bytes. Multiplying first keeps the integer division from losing
// precision. Makes the file if it is not there yet.
qint64 MediaFixtures::longTsBytesFor(std::chrono::milliseconds duration)
{
    const qint64 size = QFileInfo(longTs()).size();
    return size * duration.count() / std::chrono::milliseconds(longTsLength).count();
}

QString MediaFixtures::fullHdMp4()
{
    return made("full-hd.mp4", [this](const QString& path) {
        ffmpeg(picture("1920x1080", 30, 20) + tone(440, 20) + h264(30) + aac() +
               QStringList{"-movflags", "+faststart", QFileInfo(path).fileName()});
    });
}

// The name is both the file name and the key, so each fixture needs its own. It is recorded only
// after make returns: if make throws, the next request tries again, and the -y given to ffmpeg
// lets it overwrite what was left behind.
QString MediaFixtures::made(const QString& name, const std::function<void(const QString& path)>& make)
{
    const QString path = dir_.filePath(name);
    if (!made_.contains(name)) {
        make(path);
        made_.insert(name);
    }
    return path;
}

void MediaFixtures::ffmpeg(const QStringList& arguments)
{
    QProcess process;
    // ffmpeg reads some names as addresses or patterns: it only ever gets plain names inside our folder.
    process.setWorkingDirectory(dir_.path());
    // With only errors logged, standard error holds just the message that goes into the exception.
    // -nostdin keeps ffmpeg from waiting for input.
    process.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    // Also false when ffmpeg could not be started, for example because it is not installed;
    // errorString() tells that from a timeout.
    if (!process.waitForFinished(int(ffmpegTimeout.count())))
        throw AppError("ffmpeg could not make test media: " + process.errorString());
    // The exit code means something only after a normal exit, so a crash is checked for
    // separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw AppError("ffmpeg " + arguments.join(' ') +
                       " failed: " + QString::fromUtf8(process.readAllStandardError()));
    }
}
