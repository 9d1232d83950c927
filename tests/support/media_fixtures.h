#pragma once

#include <chrono>
#include <functional>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Small media files for playback tests, made on first request by Debian's ffmpeg from its synthetic
// sources (testsrc2 pictures, sine tones) into a temporary folder, and kept for the object's life.
// A failed ffmpeg run throws AppError with ffmpeg's own message. Sizes, rates and lengths are kept low
// so that making and playing them stays quick under the sanitizers.
class MediaFixtures {
public:
    MediaFixtures();

    // 6 s MP4 with its index first: H.264 320x240 at 15 fps; audio 1 AAC 440 Hz language "eng", audio 2
    // AAC 880 Hz language "heb"; a mov_text subtitle, language "eng", three 2 s cues over the whole length.
    // MP4 as ffmpeg writes it has no track titles, so mpv shows none for these tracks.
    QString mp4WithTracks();
    // 4 s MKV: H.264 320x180, AAC, and an SRT subtitle in Hebrew (language "heb"), two 2 s cues.
    QString mkvWithSubtitle();
    // A UTF-8 .srt with three 2 s cues from 0 to 6 s, Hebrew and English text.
    QString subtitleFile();
    // An 8 s VOD HLS set in 2 s MPEG-TS segments; every playlist ends with #EXT-X-ENDLIST and every
    // address in it is relative:
    //   master.m3u8         v720/index.m3u8   RESOLUTION=1280x720,  BANDWIDTH=800000, muxed audio
    //                       v1080/index.m3u8  RESOLUTION=1920x1080, BANDWIDTH=1600000, AUDIO="aud",
    //                                         video only; the rendition GROUP-ID="aud" is audio/index.m3u8
    //   master-muxed.m3u8   v720/index.m3u8 and v1080muxed/index.m3u8 (1920x1080, BANDWIDTH=1600000,
    //                       muxed audio); no renditions
    //   v720/, v1080/, v1080muxed/, audio/ each hold index.m3u8 and seg0.ts, seg1.ts, ...
    // The pictures are 320x180 (v720) and 480x270 (v1080, v1080muxed): only the declared sizes are big.
    // Served with HttpTestServer::serveFolder("/hls", hlsFolder()), the set plays from
    // url("/hls/master.m3u8").
    QString hlsFolder();
    // 60 s MPEG-TS at a steady rate: H.264 320x180 at 10 fps with a key frame every second, AAC. Served
    // with closeAfter = longTsBytesFor(n), it plays like a live stream that drops after about n.
    QString longTs();
    qint64 longTsBytesFor(std::chrono::milliseconds duration);
    // For the benchmarks, too big for the tests: 20 s MP4 with its index first, H.264 1920x1080 at
    // 30 fps with a key frame every second, AAC 440 Hz.
    QString fullHdMp4();

private:
    // The file or folder `name` in the temporary folder, made by `make` the first time.
    QString made(const QString& name, const std::function<void(const QString& path)>& make);
    void ffmpeg(const QStringList& arguments);

    QTemporaryDir dir_;
    QSet<QString> made_;
};
