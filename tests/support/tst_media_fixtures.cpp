/*
 * Checks the generated media files by asking ffprobe what they contain and comparing streams and
 * lengths with the expected ones. Each check passes a file or address to probe(), which fills a
 * JSON object that the helpers reduce to short texts and a duration. HLS masters are probed
 * through a local HTTP server, and their playlists are also read from disk to check segments and
 * lengths. One set of fixtures serves all tests.
 */
#include "http_test_server.h"
#include "media_fixtures.h"

#include <algorithm>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

using Fixture = std::function<QString(MediaFixtures&)>;
// Needed to carry a fixture function through a test data column.
Q_DECLARE_METATYPE(Fixture)

namespace {

// ffprobe's view of a file or address. The event loop runs meanwhile, so a test server can answer.
void probe(const QString& input, QJsonObject& result)
{
    QProcess process;
    // The packet times are requested for durationOf(), which falls back on them when the format
    // has no duration.
    process.start("ffprobe", {"-v", "error", "-of", "json", "-show_format", "-show_programs", "-show_streams",
                              "-show_entries", "packet=pts_time,duration_time", input});
    // A failed QVERIFY leaves only this function, not the test that called it. Callers therefore
    // check currentTestFailed() before they use the result.
    QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
    // UnknownError is what QProcess reports when no error has occurred, so here it means success.
    // A missing ffprobe shows up as a different error.
    QVERIFY2(process.error() == QProcess::UnknownError && process.exitCode() == 0,
             qPrintable(process.errorString() + ' ' + process.readAllStandardError()));
    result = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

double durationOf(const QJsonObject& probed)
{
    const QJsonObject format = probed["format"].toObject();
    if (format.contains("duration"))
        return format["duration"].toString().toDouble();
    // A subtitle file has no duration of its own: it lasts until its last cue ends.
    double end = 0;
    for (const QJsonValue& packet : probed["packets"].toArray()) {
        // Start plus length is the end of a cue: one at 4.5 s lasting 1.5 s ends at 6. The maximum
        // is kept, so the order of the packets does not matter.
        end = std::max(end, packet["pts_time"].toString().toDouble() +
                                packet["duration_time"].toString().toDouble());
    }
    return end;
}

// "video h264 320x240", "audio aac heb", ...
QStringList summaries(const QJsonArray& streams)
{
    QStringList result;
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        QStringList parts{stream["codec_type"].toString(), stream["codec_name"].toString()};
        if (stream.contains("width"))
            parts << QStringLiteral("%1x%2").arg(stream["width"].toInt()).arg(stream["height"].toInt());
        // "und" marks an undetermined language and is treated like a missing tag.
        const QString language = stream["tags"].toObject()["language"].toString();
        if (!language.isEmpty() && language != "und")
            parts << language;
        result << parts.join(' ');
    }
    return result;
}

// Finds an attribute's value in a playlist tag line, without its quotes, or an empty string if it
// is absent. The name must follow a colon or comma, so asking for BANDWIDTH does not match the end
// of AVERAGE-BANDWIDTH.
QString attribute(const QString& line, const QString& name)
{
    // The quoted form is tried first so that a comma inside quotes does not cut the value short.
    const QRegularExpression pattern("[:,]" + name + "=(\"([^\"]*)\"|[^,]*)");
    const QRegularExpressionMatch match = pattern.match(line);
    return match.hasCaptured(2) ? match.captured(2) : match.captured(1);
}

// The addresses a playlist refers to: its address lines and URI attributes.
QStringList references(const QString& playlist)
{
    QStringList result;
    for (const QString& line : playlist.split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('#'))
            result << line;
        else if (const QString uri = attribute(line, "URI"); !uri.isEmpty())
            result << uri;
    }
    return result;
}

// A file that cannot be opened reads as empty, which then fails the callers' checks on its
// content.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestMediaFixtures : public QObject {
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void hlsMasters_data();
    void hlsMasters();
    void longTsCutsAfterTheAskedLength();

private:
    MediaFixtures fixtures_;
};

void TestMediaFixtures::files_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<double>("seconds");

    // A pointer to a member function fits the Fixture type: the MediaFixtures argument becomes the
    // object it is called on.
    QTest::newRow("mp4 with two audio languages and a subtitle")
        << Fixture(&MediaFixtures::mp4WithTracks)
        << QStringList{"video h264 320x240", "audio aac eng", "audio aac heb", "subtitle mov_text eng"}
        << 6.0;
    QTest::newRow("mkv with a Hebrew subtitle")
        << Fixture(&MediaFixtures::mkvWithSubtitle)
        << QStringList{"video h264 320x180", "audio aac", "subtitle subrip heb"} << 4.0;
    QTest::newRow("subtitle file") << Fixture(&MediaFixtures::subtitleFile) << QStringList{"subtitle subrip"}
                                   << 6.0;
    QTest::newRow("long transport stream")
        << Fixture(&MediaFixtures::longTs) << QStringList{"video h264 320x180", "audio aac"} << 60.0;
}

void TestMediaFixtures::files()
{
    QFETCH(Fixture, fixture);
    QFETCH(QStringList, streams);
    QFETCH(double, seconds);

    QJsonObject probed;
    probe(fixture(fixtures_), probed);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(summaries(probed["streams"].toArray()), streams);
    // Lengths may differ by less than half a second, so 6.0 accepts values between 5.5 and 6.5.
    QVERIFY2(qAbs(durationOf(probed) - seconds) < 0.5, qPrintable(QString::number(durationOf(probed))));
}

void TestMediaFixtures::hlsMasters_data()
{
    QTest::addColumn<QString>("master");
    // Per variant in order: its declared picture and audio group, then the streams behind it.
    QTest::addColumn<QStringList>("variants");

    // The declared size and the real one differ on purpose in these expectations: the text before
    // the colon comes from the master playlist, the rest from the streams ffprobe found.
    QTest::newRow("with an audio rendition") << "master.m3u8"
                                             << QStringList{"1280x720: audio aac, video h264 320x180",
                                                            "1920x1080 aud: audio aac, video h264 480x270"};
    QTest::newRow("muxed audio only")
        << "master-muxed.m3u8"
        << QStringList{"1280x720: audio aac, video h264 320x180", "1920x1080: audio aac, video h264 480x270"};
}

void TestMediaFixtures::hlsMasters()
{
    QFETCH(QString, master);
    QFETCH(QStringList, variants);

    const QDir folder(fixtures_.hlsFolder());
    HttpTestServer server;
    server.serveFolder("/hls", folder.path());
    QJsonObject probed;
    // The server answers from this same thread, which works because probe() keeps the event loop
    // running while ffprobe loads the playlists.
    probe(server.url("/hls/" + master), probed);
    if (QTest::currentTestFailed())
        return;

    const QString text = readText(folder.filePath(master));
    QStringList declared;
    QList<qint64> bandwidths;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith("#EXT-X-STREAM-INF:")) {
            // A variant without an audio group would leave a space at the end, "1280x720 ", which
            // trimmed() removes.
            declared
                << QStringList{attribute(line, "RESOLUTION"), attribute(line, "AUDIO")}.join(' ').trimmed();
            bandwidths << attribute(line, "BANDWIDTH").toLongLong();
        }
    }
    const QJsonArray programs = probed["programs"].toArray();
    // ffprobe reports one program per variant. Comparing the counts first also keeps declared[i]
    // within range in the loop below.
    QCOMPARE(programs.size(), declared.size());
    QStringList found;
    for (qsizetype i = 0; i < programs.size(); ++i) {
        QStringList streams = summaries(programs[i].toObject()["streams"].toArray());
        // Sorted so that the order of streams inside a program does not matter; "audio" comes
        // before "video".
        streams.sort();
        found << declared[i] + ": " + streams.join(", ");
    }
    QCOMPARE(found, variants);
    // The variants must be listed with the lowest bandwidth first.
    QVERIFY(bandwidths.first() < bandwidths.last());

    // Every playlist is a finished 8 s VOD whose segments all exist.
    for (const QString& uri : references(text)) {
        const QString playlist = readText(folder.filePath(uri));
        QVERIFY2(playlist.contains("#EXT-X-ENDLIST"), qPrintable(uri));
        // Adds up the segment lengths: from "#EXTINF:2.0," the part after the colon is "2.0,", and
        // the part before the comma gives 2.
        double length = 0;
        for (const QString& line : playlist.split('\n')) {
            if (line.startsWith("#EXTINF:"))
                length += line.section(':', 1).section(',', 0, 0).toDouble();
        }
        QVERIFY2(qAbs(length - 8) < 0.5, qPrintable(uri));
        // Segment addresses are relative to their own playlist, not to the master, so they are
        // looked up from the playlist's folder.
        const QDir playlistFolder = QFileInfo(folder.filePath(uri)).dir();
        for (const QString& segment : references(playlist))
            QVERIFY2(QFileInfo::exists(playlistFolder.filePath(segment)), qPrintable(uri + ": " + segment));
    }
}

void TestMediaFixtures::longTsCutsAfterTheAskedLength()
{
    QFile stream(fixtures_.longTs());
    QVERIFY(stream.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    QFile cut(dir.filePath("cut.ts"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Keeps only the leading bytes that the fixture says make up 5 s, and lets ffprobe judge the
    // real length.
    cut.write(stream.read(fixtures_.longTsBytesFor(5s)));
    // Writes out what is still buffered, so that ffprobe sees the whole cut.
    cut.close();

    QJsonObject probed;
    probe(cut.fileName(), probed);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(qAbs(durationOf(probed) - 5) < 0.5, qPrintable(QString::number(durationOf(probed))));
}

QTEST_GUILESS_MAIN(TestMediaFixtures)
#include "tst_media_fixtures.moc"
