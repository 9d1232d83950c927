// Playlists the command line names that cannot be added: the window says why, in the words of the
// source dialog, whether they came with the start or with a later one.
#include "corvina_app.h"
#include "event_timeout.h"
#include "interface_test_main.h"
#include "playlist_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// Runs one program for all the tests, started with a missing playlist and one of three channels,
// and reads what its window says from the snack's text. The first test waits for the message that
// start gives rise to; the data-driven one then hands the same running program one more argument
// per row, along with a folder. Since app_ is shared, the order of the slots matters: the start's
// message is looked for before any later failure is handed over.
class TestAddSourceFailures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void failureAtTheStartIsTold();
    void failureHandedOverIsTold_data();
    void failureHandedOverIsTold();

private:
    QString snack() const
    {
        // With no snack shown this gives an empty string, so a waiting comparison polls on instead
        // of reading through null.
        const QQuickItem* text = findShown(*app_->window(), QStringLiteral("snackText"));
        return text ? text->property("text").toString() : QString();
    }

    QTemporaryDir files_;
    std::unique_ptr<CorvinaApp> app_;
};

void TestAddSourceFailures::initTestCase()
{
    QFile playlist(files_.filePath(QStringLiteral("home.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n" + numberedChannels(3));
    playlist.close();

    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(
        app_->start({QStringLiteral("--add-source=") + files_.filePath(QStringLiteral("gone.m3u")),
                     QStringLiteral("--add-source=") + playlist.fileName()})));
    QVERIFY(QTest::qWaitForWindowExposed(app_->window(), eventTimeout));
}

void TestAddSourceFailures::cleanupTestCase()
{
    app_.reset();
}

void TestAddSourceFailures::failureAtTheStartIsTold()
{
    QTRY_COMPARE_WITH_TIMEOUT(
        snack(), QStringLiteral("Failed to load playlist: File not found: ") + files_.filePath("gone.m3u"),
        eventTimeout);
}

void TestAddSourceFailures::failureHandedOverIsTold_data()
{
    // "{dir}" stands for the folder the later start was typed in.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("told");

    // The name is relative: with a working folder of /tmp/x, the message has to name
    // /tmp/x/lost.m3u.
    QTest::newRow("a file that is not there") << "--add-source=lost.m3u"
                                              << "Failed to load playlist: File not found: {dir}/lost.m3u";
    QTest::newRow("a playlist without channels") << "--add-source=empty.m3u"
                                                 << "Failed to load playlist: No channels found in playlist";
}

void TestAddSourceFailures::failureHandedOverIsTold()
{
    QFETCH(QString, argument);
    QFETCH(QString, told);
    QTemporaryDir workingFolder;
    QFile empty(workingFolder.filePath(QStringLiteral("empty.m3u")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // A header and no entries, so the file opens but yields no channel.
    empty.write("#EXTM3U\n");
    empty.close();

    app_->handOver({argument}, workingFolder.path());
    // The comparison is retried, and replace() changes told in place; once the first pass has
    // filled in the folder, later ones find no "{dir}" and leave the text alone.
    QTRY_COMPARE_WITH_TIMEOUT(snack(), told.replace(QStringLiteral("{dir}"), workingFolder.path()),
                              eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestAddSourceFailures>(argc, argv);
}
#include "tst_add_source_failures.moc"
