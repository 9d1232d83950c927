// Every file and folder chooser a person can open, opened by its own button and driven through the
// chooser's own items, as the program shows them under a plain X server (no desktop chooser).
#include "corvina_app.h"
#include "event_timeout.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestChoosers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playlistFileChooserAddsTheSource();
    void videoFileChooserPlays();
    void subtitleFileChooserLoadsTheFile();
    void folderChooserAddsTheSource();
    void sourceListChooserReadsTheFile();

private:
    QQuickItem* shown(const char* objectName);
    // The text of the shown item of that name; empty while there is none.
    QString shownText(const char* objectName);
    void click(const char* objectName);
    void clickItem(QQuickItem* item);
    // Points the chooser at `folder` before its button opens it, as a person would browse there.
    void startIn(QObject* under, const char* chooserName, const QString& folder);
    // Clicks the entry `name` in the open chooser's list, then its Open button if it is still open.
    void pick(const char* listName, const QString& name);

    MediaFixtures fixtures_;
    QTemporaryDir picks_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
};

void TestChoosers::initTestCase()
{
    const QByteArray clip = QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded();
    writeFile(picks_.filePath(QStringLiteral("home.m3u")),
              "#EXTM3U\n#EXTINF:-1,Clip\n" + clip + "\n#EXTINF:-1,Other\nhttp://127.0.0.1:9/other.ts\n");
    // No chooser offers this one: each lists only the files of its kind.
    writeFile(picks_.filePath(QStringLiteral("notes.log")), "not a playlist\n");
    writeFile(picks_.filePath(QStringLiteral("list.txt")),
              "\"One\": \"http://127.0.0.1:9/one.m3u\",\n\"Two\": \"http://127.0.0.1:9/two.m3u\"\n");
    QVERIFY(QDir(picks_.path()).mkdir(QStringLiteral("videos")));
    QVERIFY(QFile::copy(fixtures_.mkvWithSubtitle(), picks_.filePath(QStringLiteral("videos/film.mkv"))));

    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 800);
    QTRY_COMPARE_WITH_TIMEOUT(view_->rootObject()->width(), 1280.0, eventTimeout);
}

void TestChoosers::cleanupTestCase()
{
    app_.reset();
}

void TestChoosers::playlistFileChooserAddsTheSource()
{
    click("firstAddSourceButton");
    click("sourceType_file");
    startIn(view_->rootObject(), "playlistFileChooser", picks_.path());
    click("choosePathButton");
    QVERIFY(saveScreenshot(*view_, QStringLiteral("chooser-playlist-file")));
    pick("fileDialogListView", QStringLiteral("home.m3u"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText("chosenPath"), picks_.filePath(QStringLiteral("home.m3u")),
                              eventTimeout);

    click("sourceSaveButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("liveScreen"), eventTimeout);
    QQuickItem* rows = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((rows = shown("channelRows")), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(rows->property("count").toInt(), 2, eventTimeout);
}

void TestChoosers::videoFileChooserPlays()
{
    startIn(shown("liveScreen"), "videoFileChooser", QFileInfo(fixtures_.mkvWithSubtitle()).path());
    click("openFileButton");
    QVERIFY(saveScreenshot(*view_, QStringLiteral("chooser-video-file")));
    pick("fileDialogListView", QFileInfo(fixtures_.mkvWithSubtitle()).fileName());
    QTRY_COMPARE_WITH_TIMEOUT(findItem(*view_, "previewStatus")->property("text").toString(),
                              QStringLiteral("Playing"), eventTimeout);
}

void TestChoosers::subtitleFileChooserLoadsTheFile()
{
    // The preview's control bar shows while the pointer is over it.
    QQuickItem* preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = shown("previewPlayer")), eventTimeout);
    QTest::mouseMove(view_, centreOf(preview));
    click("subtitleMenuButton");
    // The menu settles above the button once it is open.
    QObject* menu = preview->findChild<QObject*>(QStringLiteral("subtitleMenu"));
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), eventTimeout);
    QCOMPARE(findItems(*view_, QStringLiteral("subtitleTrackItem")).size(), 1);
    startIn(preview, "subtitleFileChooser", QFileInfo(fixtures_.subtitleFile()).path());
    // As a person does: point at the entry until the menu highlights it, then click.
    QQuickItem* load = shown("loadSubtitleFileItem");
    QVERIFY(load);
    QVERIFY(pointAt(*view_, *load));
    clickItem(load);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("chooser-subtitle-file")));
    pick("fileDialogListView", QFileInfo(fixtures_.subtitleFile()).fileName());
    QTRY_COMPARE_WITH_TIMEOUT(shownText("snackText"), QStringLiteral("Subtitles loaded"), eventTimeout);

    QTest::mouseMove(view_, centreOf(preview));
    click("subtitleMenuButton");
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(findItems(*view_, QStringLiteral("subtitleTrackItem")).size(), 2, eventTimeout);
    QTest::keyClick(view_, Qt::Key_Escape);
}

void TestChoosers::folderChooserAddsTheSource()
{
    click("manageSourcesButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourcesScreen"), eventTimeout);
    // The navigator takes no input while a screen slides in.
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, QStringLiteral("navigator"))->property("busy").toBool(),
                             eventTimeout);
    click("addSourceButton");
    click("sourceType_folder");
    startIn(view_->rootObject(), "videoFolderChooser", picks_.path());
    click("choosePathButton");
    QVERIFY(saveScreenshot(*view_, QStringLiteral("chooser-folder")));
    pick("folderDialogListView", QStringLiteral("videos"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText("chosenPath"), picks_.filePath(QStringLiteral("videos")),
                              eventTimeout);

    click("sourceSaveButton");
    QTRY_COMPARE_WITH_TIMEOUT(findItems(*view_, QStringLiteral("sourceCard")).size(), 2, eventTimeout);
}

void TestChoosers::sourceListChooserReadsTheFile()
{
    click("importListButton");
    startIn(view_->rootObject(), "sourceListFileChooser", picks_.path());
    click("bulkLoadButton");
    pick("fileDialogListView", QStringLiteral("list.txt"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText("bulkFoundChip"), QStringLiteral("2 playlists found"), eventTimeout);
    click("bulkCancelButton");
}

QQuickItem* TestChoosers::shown(const char* objectName)
{
    return findShown(*view_, QString::fromLatin1(objectName));
}

QString TestChoosers::shownText(const char* objectName)
{
    QQuickItem* item = shown(objectName);
    return item ? item->property("text").toString() : QString();
}

void TestChoosers::click(const char* objectName)
{
    QQuickItem* item = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((item = shown(objectName)), objectName, eventTimeout);
    clickItem(item);
}

void TestChoosers::clickItem(QQuickItem* item)
{
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(item));
}

void TestChoosers::startIn(QObject* under, const char* chooserName, const QString& folder)
{
    QVERIFY(under);
    QObject* chooser = under->findChild<QObject*>(QString::fromLatin1(chooserName));
    QVERIFY2(chooser, chooserName);
    QVERIFY(chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder)));
}

void TestChoosers::pick(const char* listName, const QString& name)
{
    QQuickItem* list = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((list = shown(listName)), listName, eventTimeout);
    // The list fills in on a thread of its own, and the filter applies once the list is there.
    QQuickItem* entry = nullptr;
    QStringList listed;
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            entry = nullptr;
            listed.clear();
            for (QQuickItem* candidate : list->property("contentItem").value<QQuickItem*>()->childItems()) {
                listed << candidate->property("fileName").toString();
                if (candidate->property("fileName").toString() == name) {
                    entry = candidate;
                }
            }
            return entry != nullptr && !listed.contains(QStringLiteral("notes.log"));
        }(),
        qPrintable(listed.join(QLatin1Char(','))), eventTimeout);
    clickItem(entry);
    if (!list->isVisible()) {
        return;
    }
    // The chooser stays open with the entry selected (a folder chooser may have entered the folder).
    QQuickItem* open = nullptr;
    for (QQuickItem* button : findItems(*view_, QString())) {
        if (button->isVisible() && button->inherits("QQuickAbstractButton") &&
            button->property("text").toString() == QLatin1String("Open")) {
            open = button;
        }
    }
    QVERIFY(open);
    clickItem(open);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestChoosers>(argc, argv);
}

#include "tst_choosers.moc"
