// The live screen worked with the keyboard alone, as a person without a mouse (or with a remote that
// sends keys) would: Tab, Shift+Tab, F6, the arrows, Enter, the Menu key and typing.
#include "app/app_state.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "interface_test_main.h"
#include "l10n/bidi.h"
#include "playlist_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {

QString describe(const QQuickItem* item)
{
    return item ? item->objectName() + QLatin1Char('/') + QString::fromLatin1(item->metaObject()->className())
                : QStringLiteral("nothing");
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsOnTheChannelList();
    void sourcesScreenAndBack();
    void groupChosenFromThePanel();
    void searchThenPlay();
    void renameFromTheMenuKey();
    void focusRingInHebrew();

private:
    // Where the keyboard is; the window is made the active one first (a window knows its focused
    // item only while active, and another test's window may be showing on the same display).
    QQuickItem* focused()
    {
        keepActive(*view_);
        return view_->activeFocusItem();
    }
    QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    // The keyboard is on the channel list: on the list itself or on its current row.
    bool onTheRows()
    {
        for (QQuickItem* item = focused(); item; item = item->parentItem()) {
            if (item->objectName() == QLatin1String("channelRows")) {
                return true;
            }
        }
        return false;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Presses `key` until the keyboard is on an item named `objectName`; at most `limit` times.
    void pressUntil(Qt::Key key, const QString& objectName, int limit = 12);
    void type(const QString& text);
    QQuickItem* shown(const char* objectName) const
    {
        return findShown(*view_, QString::fromLatin1(objectName));
    }
    void screenshot(const QString& name) { QVERIFY(saveScreenshot(*view_, name)); }

    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
};

void TestKeyboard::initTestCase()
{
    QFile playlist(playlists_.filePath(QStringLiteral("home.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n" + numberedChannels(30));
    playlist.close();

    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 760);
    QTRY_COMPARE_WITH_TIMEOUT(view_->rootObject()->width(), 1280.0, eventTimeout);
    QVERIFY(keepActive(*view_));
}

void TestKeyboard::cleanupTestCase()
{
    app_.reset();
}

void TestKeyboard::startsOnTheChannelList()
{
    QTRY_VERIFY_WITH_TIMEOUT(shown("channelRows") && shown("channelRows")->property("count").toInt() == 30,
                             eventTimeout);
    QTRY_VERIFY2_WITH_TIMEOUT(onTheRows(), qPrintable(describe(focused())), eventTimeout);
}

void TestKeyboard::sourcesScreenAndBack()
{
    // F6 goes to the header, whose controls Tab walks in reading order.
    press(Qt::Key_F6);
    QCOMPARE(focusedName(), QStringLiteral("sourceSelectorBox"));
    pressUntil(Qt::Key_Tab, QStringLiteral("manageSourcesButton"));
    QVERIFY(focused()->property("visualFocus").toBool());
    screenshot(QStringLiteral("keyboard-header-english"));
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourcesScreen"), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, QStringLiteral("navigator"))->property("busy").toBool(),
                             eventTimeout);

    pressUntil(Qt::Key_Backtab, QStringLiteral("backButton"));
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourcesScreen"), eventTimeout);
    QTRY_VERIFY2_WITH_TIMEOUT(onTheRows(), qPrintable(describe(focused())), eventTimeout);
}

void TestKeyboard::groupChosenFromThePanel()
{
    // Back from the list, F6 reaches the groups, on the chosen one.
    press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("allChannelsRow"));
    for (int i = 0; i < 6 && focused()->property("label").toString() != QLatin1String("Sport"); ++i) {
        press(Qt::Key_Down);
    }
    QCOMPARE(focused()->property("label").toString(), QStringLiteral("Sport"));
    screenshot(QStringLiteral("keyboard-groups-english"));
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(shown("channelRows")->property("count").toInt(), 15, eventTimeout);
}

void TestKeyboard::searchThenPlay()
{
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(focusedName(), QStringLiteral("channelSearch"));
    type(QStringLiteral("channel 12"));
    QTRY_COMPARE_WITH_TIMEOUT(shown("channelRows")->property("count").toInt(), 1, eventTimeout);
    // Down leaves the field for the rows; Enter plays the current one.
    press(Qt::Key_Down);
    QVERIFY2(onTheRows(), qPrintable(describe(focused())));
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(findItem(*view_, "nowPlayingTitle")
                                 ->property("text")
                                 .toString()
                                 .endsWith(isolate(QStringLiteral("Channel 12"))),
                             eventTimeout);
}

void TestKeyboard::renameFromTheMenuKey()
{
    QVERIFY2(onTheRows(), qPrintable(describe(focused())));
    press(Qt::Key_Menu);
    QQuickItem* rename = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((rename = shown("renameItem")), eventTimeout);
    for (int i = 0; i < 8 && !rename->property("highlighted").toBool(); ++i) {
        press(Qt::Key_Down);
    }
    QVERIFY(rename->property("highlighted").toBool());
    screenshot(QStringLiteral("keyboard-menu-english"));
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QStringLiteral("renameField"), eventTimeout);
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("My twelve"));
    press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!shown("renameField"), eventTimeout);
    // The keyboard is back where it was before the menu.
    QTRY_VERIFY2_WITH_TIMEOUT(onTheRows(), qPrintable(describe(focused())), eventTimeout);
    QQuickItem* rows = shown("channelRows");
    QTRY_COMPARE_WITH_TIMEOUT(
        [&] {
            for (QQuickItem* row : findItems(*rows, QStringLiteral("channelRow"))) {
                if (row->isVisible()) {
                    return row->property("name").toString();
                }
            }
            return QString();
        }(),
        QStringLiteral("My twelve"), eventTimeout);
}

void TestKeyboard::focusRingInHebrew()
{
    app_->state()->locale().set(QStringLiteral("he"));
    // In Hebrew the header reads from the right: Tab still follows the reading order.
    press(Qt::Key_F6, Qt::ShiftModifier);
    press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("sourceSelectorBox"));
    const qreal selector = focused()->mapToScene({0, 0}).x();
    pressUntil(Qt::Key_Tab, QStringLiteral("openFileButton"));
    QVERIFY(focused()->mapToScene({0, 0}).x() < selector);
    screenshot(QStringLiteral("keyboard-header-hebrew"));
    press(Qt::Key_F6);
    QVERIFY(focused()->property("navTile").toBool());
    screenshot(QStringLiteral("keyboard-groups-hebrew"));
    app_->state()->locale().set(QStringLiteral("en"));
}

void TestKeyboard::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, key, modifiers);
    QTest::qWait(30);
}

void TestKeyboard::pressUntil(Qt::Key key, const QString& objectName, int limit)
{
    QStringList visited;
    for (int i = 0; i < limit && focusedName() != objectName; ++i) {
        press(key);
        visited << describe(focused());
    }
    QVERIFY2(focusedName() == objectName, qPrintable(visited.join(QStringLiteral(", "))));
}

void TestKeyboard::type(const QString& text)
{
    QVERIFY(keepActive(*view_));
    for (const QChar character : text) {
        QTest::keyClick(view_, character.toLatin1());
    }
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestKeyboard>(argc, argv);
}

#include "tst_keyboard.moc"
