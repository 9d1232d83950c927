/*
 * Each row spoils the data location in one of two ways, starts a CorvinaApp on it within the test
 * process and compares the three texts on the failure page with the row's. The rows hold
 * placeholders because the paths are known only at run time; the test fills them in before it
 * starts the app. What a row leaves on disk is cleared by cleanup, which Qt Test runs after each
 * row, so the next can put a file where a folder was.
 */
#include "corvina_app.h"
#include "event_timeout.h"
#include "interface_test_main.h"
#include "l10n/bidi.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QtTest>

// The window of a start whose data cannot be used: it says what failed and where, in the language the
// command line asks for, and closing it is the way out.
class TestStartFailurePage : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void saysWhatFailedAndWhere_data();
    void saysWhatFailedAndWhere();

private:
    static QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
};

void TestStartFailurePage::cleanup()
{
    // Does nothing when the path is a plain file; the next call removes that, and in turn fails
    // harmlessly on a missing path.
    QDir(dataFolder()).removeRecursively();
    QFile::remove(dataFolder());
}

void TestStartFailurePage::saysWhatFailedAndWhere_data()
{
    // "{data}" stands for the data folder, "{db}" for the store's file.
    QTest::addColumn<bool>("folderIsAFile");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("detail");

    QTest::newRow("corrupt data file") << false << QStringList() << "Corvina cannot start."
                                       << "The data file {db} cannot be opened."
                                       << "file is not a database";
    QTest::newRow("data folder is a file") << true << QStringList() << "Corvina cannot start."
                                           << "The data folder {data} cannot be written to."
                                           << "It is a file, not a folder.";
    // Same failure as the row above, so only the language differs.
    QTest::newRow("in the language of the command line")
        << true << QStringList{"--locale=he"} << QString::fromUtf8("לא ניתן להפעיל את Corvina.")
        << QString::fromUtf8("אין אפשרות לכתוב לתיקיית הנתונים {data}.")
        << QString::fromUtf8("זהו קובץ, לא תיקייה.");
}

void TestStartFailurePage::saysWhatFailedAndWhere()
{
    QFETCH(bool, folderIsAFile);
    QFETCH(QStringList, arguments);
    QFETCH(QString, heading);
    QFETCH(QString, failure);
    QFETCH(QString, detail);
    const QString databasePath = dataFolder() + QStringLiteral("/iptv.db");
    // The page is expected to show its paths through isolate() as well, so bare paths would not
    // compare equal.
    failure.replace(QStringLiteral("{data}"), isolate(dataFolder()))
        .replace(QStringLiteral("{db}"), isolate(databasePath));
    // Only the parent is made here: the folder's own path must stay free for the row that puts a
    // file there.
    QVERIFY(QDir().mkpath(QFileInfo(dataFolder()).path()));
    if (folderIsAFile) {
        QFile file(dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    } else {
        QVERIFY(QDir().mkpath(dataFolder()));
        QFile file(databasePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // SQLite finds no header of its own in these bytes. The file closes at the end of this
        // block, so they are written before the app starts.
        file.write(QByteArray(8192, 'x'));
    }

    CorvinaApp app(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(!waitForTask(app.start(arguments)));
    QVERIFY(app.showsFailure());
    QQuickView& view = *app.window();
    QVERIFY(QTest::qWaitForWindowExposed(&view, eventTimeout));
    // An item that is not shown gives an empty text, which matches no row and so fails the
    // comparison.
    const auto textOf = [&](const char* name) {
        const QQuickItem* item = findShown(view, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    };
    QCOMPARE(textOf("heading"), heading);
    QCOMPARE(textOf("failure"), failure);
    QCOMPARE(textOf("detail"), detail);
    // One picture per row, such as start-failure-corrupt-data-file.
    QVERIFY(saveScreenshot(view, QStringLiteral("start-failure-") +
                                     QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    QVERIFY(clickShown(view, QStringLiteral("closeFailure")));
    QTRY_VERIFY_WITH_TIMEOUT(!view.isVisible(), eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestStartFailurePage>(argc, argv);
}
#include "tst_start_failure_page.moc"
