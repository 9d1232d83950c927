// The application menu and the settings page as the program shows them: the real root and store
// under Xvfb.
#include "app/app_state.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "features/common/data_folder.h"
#include "interface_test_main.h"
#include "quick_items.h"
#include "url_openings.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {} // namespace

// Runs one application with a playlist of a single channel and works its menu, settings page and
// language button as a person would. Each test that opens the settings page closes it again,
// because the next one starts from the header of the live screen. Changes go in through the
// controls and are checked in the application state, and in places the other way round. Requests
// to open a folder are caught by UrlOpenings, so the tests can compare the address asked for.
class TestSettingsScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void folderWithSpacesOpensByItsFileAddress();
    void menuOpensItsTargets();
    void switchesChangeTheirSettings_data();
    void switchesChangeTheirSettings();
    void intervalMenuChecksTheChoice();
    void languageStaysInStepWithTheHeader();
    void dataFolderOpens();

private:
    void click(const char* objectName);
    void choose(const char* menuItem);
    void openSettings();
    void closeSettings();
    void scrollIntoView(const char* objectName);

    // Outlives the application, as members are destroyed in reverse order.
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
};

void TestSettingsScreen::initTestCase()
{
    QFile playlist(playlists_.filePath(QStringLiteral("tv.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    // The channel only fills the list so that the live screen appears; no test here plays it. Its
    // address is on loopback and needs no outside network.
    playlist.write("#EXTM3U\n#EXTINF:-1,News\nhttp://127.0.0.1:9/news.ts\n");
    playlist.close();
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 800);
    // The rows show that the import is done and the live screen is up, which the first click on
    // the header relies on.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "channelRows"), eventTimeout);
}

void TestSettingsScreen::cleanupTestCase()
{
    app_.reset();
}

void TestSettingsScreen::folderWithSpacesOpensByItsFileAddress()
{
    // The name has the characters that go wrong when a path is pasted into an address. Unescaped,
    // the # would begin a fragment and cut the folder's name short.
    const QString folder = playlists_.filePath(QStringLiteral("My Corvina \"data\" #1"));
    // Has to exist before the call, so that it receives the address the call opens.
    const UrlOpenings files(QStringLiteral("file"));
    QVERIFY(openDataFolder(folder));
    QCOMPARE(files.opened.size(), 1);
    // Turning the address back into a path must give the very same name, spaces, quotes and #
    // included.
    QCOMPARE(files.opened.first().toLocalFile(), folder);
}

void TestSettingsScreen::menuOpensItsTargets()
{
    click("appMenuButton");
    // The menu is awaited before the picture is taken, as the picture itself does not wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "settingsItem"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("app-menu-english")));
    choose("settingsItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "settingsScreen"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("settings-english")));
    closeSettings();

    click("appMenuButton");
    choose("sourcesItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "sourcesScreen"), eventTimeout);
    // The page slides in; its back button is where it stays once the slide ends.
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "navigator")->property("busy").toBool(), eventTimeout);
    click("backButton");
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "sourcesScreen"), eventTimeout);

    // The live screen was made at start, before it was in the window: its chooser opens all the same.
    click("appMenuButton");
    choose("openFileItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "fileDialogListView"), eventTimeout);
    // Escape dismisses the chooser without a file, so nothing starts to play.
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "fileDialogListView"), eventTimeout);
}

void TestSettingsScreen::switchesChangeTheirSettings_data()
{
    // Each row pairs the switch on the page with the property of the application state that holds
    // its setting.
    QTest::addColumn<QByteArray>("switchName");
    QTest::addColumn<QByteArray>("holder");
    QTest::newRow("low-power look") << QByteArray("liteModeSwitch") << QByteArray("liteMode");
    QTest::newRow("hide failed channels") << QByteArray("hideFailedSwitch") << QByteArray("hideFailed");
    QTest::newRow("show hidden items") << QByteArray("showHiddenSwitch") << QByteArray("showHidden");
}

void TestSettingsScreen::switchesChangeTheirSettings()
{
    QFETCH(QByteArray, switchName);
    QFETCH(QByteArray, holder);
    // The holder is looked up by its name at run time. A name the state does not have gives a null
    // pointer, which the next check reports.
    QObject* setting = app_->state()->property(holder.constData()).value<QObject*>();
    QVERIFY(setting);
    // The test works from whatever value it finds, so it does not depend on the defaults.
    const bool before = setting->property("value").toBool();
    openSettings();
    QQuickItem* control = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((control = findShown(*view_, switchName.constData())), eventTimeout);
    // The switch is worked by keyboard: it takes the focus as if by Tab, and Space toggles it.
    control->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view_, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(setting->property("value").toBool(), !before, eventTimeout);
    // Setting and switch are both checked, so neither can change without the other.
    QTRY_COMPARE_WITH_TIMEOUT(control->property("checked").toBool(), !before, eventTimeout);
    // The second press puts the setting back, and the following rows and tests run with the value
    // the application started with.
    QTest::keyClick(view_, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(setting->property("value").toBool(), before, eventTimeout);
    closeSettings();
}

void TestSettingsScreen::intervalMenuChecksTheChoice()
{
    openSettings();
    // The click goes to the middle of the button, which therefore has to lie in the visible part
    // of the page.
    scrollIntoView("autoRefreshButton");
    click("autoRefreshButton");
    choose("intervalItem_12");
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->autoRefreshInterval().hours(), 12, eventTimeout);
    // The menu must be fully closed before the button is clicked again; otherwise the entry found
    // next could belong to the menu that is still closing.
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "intervalItem_12"), eventTimeout);
    click("autoRefreshButton");
    QQuickItem* twelve = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((twelve = findShown(*view_, "intervalItem_12")), eventTimeout);
    QVERIFY(twelve->property("checked").toBool());
    // An unchecked neighbour shows that the mark follows the choice and is not on every entry.
    QVERIFY(!findShown(*view_, "intervalItem_24")->property("checked").toBool());
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "intervalItem_12"), eventTimeout);
    closeSettings();
}

void TestSettingsScreen::languageStaysInStepWithTheHeader()
{
    // The header's button, then the page: both change the one language.
    click("languageButton");
    choose("heLanguageItem");
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->locale().locale(), QStringLiteral("he"), eventTimeout);
    openSettings();
    QQuickItem* choice = findShown(*view_, "interfaceLanguageChoice");
    QVERIFY(choice);
    // Index 1 is Hebrew. The Up key below moves to the entry above it, index 0, which is English.
    QCOMPARE(choice->property("currentIndex").toInt(), 1);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("settings-hebrew")));

    choice->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view_, Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->locale().locale(), QStringLiteral("en"), eventTimeout);
    // The page has to close before the header's button can be reached. The header's menu then
    // shows the change made on the page, the reverse of the first half.
    closeSettings();
    click("languageButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "enLanguageItem")->property("checked").toBool(), eventTimeout);
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "enLanguageItem"), eventTimeout);
}

void TestSettingsScreen::dataFolderOpens()
{
    openSettings();
    const QString folder = QFileInfo(app_->state()->databasePath()).absolutePath();
    // The page shows the path the way the platform writes it, while the address compared below is
    // built from Qt's own form with forward slashes.
    QCOMPARE(findShown(*view_, "dataFolderPath")->property("text").toString(),
             QDir::toNativeSeparators(folder));
    // Created before the click for the same reason as in the test of the folder's address, and it
    // catches the request so that it can be counted.
    const UrlOpenings files(QStringLiteral("file"));
    scrollIntoView("openDataFolderButton");
    click("openDataFolderButton");
    QTRY_COMPARE_WITH_TIMEOUT(files.opened.size(), 1, eventTimeout);
    QCOMPARE(files.opened.first(), QUrl::fromLocalFile(folder));
    closeSettings();
}

void TestSettingsScreen::click(const char* objectName)
{
    QVERIFY(clickShown(*view_, QString::fromLatin1(objectName)));
}

void TestSettingsScreen::choose(const char* menuItem)
{
    // The entry belongs to a menu that the caller has just opened with its button.
    QVERIFY(chooseEntry(*view_, QString::fromLatin1(menuItem)));
}

void TestSettingsScreen::openSettings()
{
    // Starts from the live screen's header, so no other page may cover it.
    click("appMenuButton");
    choose("settingsItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "settingsScreen"), eventTimeout);
}

// Scrolls the settings page, as a person would, until the item is in the middle of it.
void TestSettingsScreen::scrollIntoView(const char* objectName)
{
    QQuickItem* body = findShown(*view_, "settingsBody");
    QQuickItem* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = findShown(*view_, objectName)), eventTimeout);
    // The distance between the item's middle and the page's middle, measured in the visible frame.
    // With a frame 600 high and the item's middle at 850, the offset is 550.
    const qreal offset = item->mapToItem(body, QPointF(0, item->height() / 2)).y() - body->height() / 2;
    // The new scroll position stays between the top and the last full screenful. With content 1500
    // high in a frame of 600, an offset of 550 from the top is used as it is, while 1100 is held
    // at 900. The content must be at least as high as the frame, since std::clamp needs its bounds
    // in order.
    const qreal top = std::clamp(body->property("contentY").toDouble() + offset, 0.0,
                                 body->property("contentHeight").toDouble() - body->height());
    body->setProperty("contentY", top);
}

void TestSettingsScreen::closeSettings()
{
    click("settingsBackButton");
    // Waits until the page has left the item tree, so that a following openSettings() cannot find
    // the old one.
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "settingsScreen"), eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestSettingsScreen>(argc, argv);
}

#include "tst_settings_screen.moc"
