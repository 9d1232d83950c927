// The video extensions against the desktop entry's MIME types, as the system's MIME database relates
// them: every video the file manager may hand over is one the program plays, and every video it
// plays is one the desktop entry offers to open.
#include "core/video_extensions.h"

#include <algorithm>
#include <QFile>
#include <QMimeDatabase>
#include <QTest>

namespace {

QStringList declaredTypes()
{
    QFile entry(QStringLiteral(CORVINA_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    const QLatin1String key("MimeType=");
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(key)) {
            return line.mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    }
    return {};
}

bool declares(const QStringList& declared, const QMimeType& type)
{
    if (declared.contains(type.name())) {
        return true;
    }
    const QStringList aliases = type.aliases();
    return std::any_of(aliases.begin(), aliases.end(),
                       [&](const QString& alias) { return declared.contains(alias); });
}

} // namespace

class TestVideoExtensions : public QObject {
    Q_OBJECT

private slots:
    void declaredTypeIsPlayed_data();
    void declaredTypeIsPlayed();
    void extensionIsDeclared_data();
    void extensionIsDeclared();
    void isVideoExtension_data();
    void isVideoExtension();
};

void TestVideoExtensions::declaredTypeIsPlayed_data()
{
    QTest::addColumn<QString>("name");
    const QStringList declared = declaredTypes();
    QVERIFY2(declared.size() > 1, CORVINA_DESKTOP_ENTRY " declares no MIME types");
    for (const QString& name : declared) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

// A playlist (a text file) is imported; anything else must have a video extension, or it would be
// read as a playlist and fail.
void TestVideoExtensions::declaredTypeIsPlayed()
{
    QFETCH(QString, name);
    const QMimeType type = QMimeDatabase().mimeTypeForName(name);
    if (!type.isValid()) {
        QSKIP("The system's MIME database does not know this type.");
    }
    if (type.inherits(QStringLiteral("text/plain"))) {
        return;
    }
    const QStringList suffixes = type.suffixes();
    QVERIFY2(std::any_of(suffixes.begin(), suffixes.end(), ::isVideoExtension),
             qPrintable(suffixes.join(QLatin1Char(' '))));
}

void TestVideoExtensions::extensionIsDeclared_data()
{
    QTest::addColumn<QString>("extension");
    for (const QString& extension : videoExtensions()) {
        QTest::newRow(qPrintable(extension)) << extension;
    }
}

// A name may fit several types (".ts" is also Qt's translation source); one of them is the video.
void TestVideoExtensions::extensionIsDeclared()
{
    QFETCH(QString, extension);
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("clip.") + extension);
    const QStringList declared = declaredTypes();
    QStringList names;
    for (const QMimeType& type : types) {
        names.append(type.name());
    }
    QVERIFY2(std::any_of(types.begin(), types.end(),
                         [&](const QMimeType& type) { return declares(declared, type); }),
             qPrintable(names.join(QLatin1Char(' '))));
}

void TestVideoExtensions::isVideoExtension_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("video");
    QTest::newRow("Windows Media") << "wmv" << true;
    QTest::newRow("ASF") << "asf" << true;
    QTest::newRow("RealMedia") << "rmvb" << true;
    QTest::newRow("MPEG transport stream") << "m2t" << true;
    QTest::newRow("upper case is not lowered") << "MKV" << false;
    QTest::newRow("MP3 audio") << "mp3" << false;
    QTest::newRow("Ogg, usually audio") << "ogg" << false;
    QTest::newRow("MPEG audio layer II") << "mp2" << false;
    QTest::newRow("M3U playlist") << "m3u" << false;
    QTest::newRow("HLS playlist") << "m3u8" << false;
    QTest::newRow("subtitles") << "srt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestVideoExtensions::isVideoExtension()
{
    QFETCH(QString, extension);
    QFETCH(bool, video);
    QCOMPARE(::isVideoExtension(extension), video);
}

QTEST_GUILESS_MAIN(TestVideoExtensions)
#include "tst_video_extensions.moc"
