// The full-screen player and the mini player as the program shows them: the real root, store and
// player on the fixture media, under Xvfb.
#include "app/app_state.h"
#include "app/player_state.h"
#include "corvina_app.h"
#include "data/db/app_database.h"
#include "event_timeout.h"
#include "features/player/aspect_mode_provider.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QMimeData>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The place and size that the window has outside full-screen mode and the mini player. Tests
// compare the whole rectangle with it afterwards, so a window that comes back at the right size in
// the wrong place still fails.
const QRect normalBounds(100, 80, 1280, 760);

// The page or pane that holds an item, by its objectName.
bool within(const QQuickItem* item, const char* objectName)
{
    // The walk starts at the item itself, so an item that bears the name counts as within it. A
    // null item skips the loop and gives false, so a lookup that found nothing fails the check.
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (up->objectName() == QLatin1String(objectName)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Drives one running application through a chain of tests that Qt Test runs in the order of their
// declaration. Each test starts from the page and the channel that the one before it left: "Clip"
// goes full screen, the Down key moves on to "Long", and "Long" then plays through the returns to
// the preview and the mini player until it is stopped. Moving, removing or running a test alone
// changes what the next ones find. The helpers below hold the steps the tests share and wait on
// the real window.
class TestPlayerPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullscreenFromThePreview();
    void audioAndFitMenus();
    void arrowDownZapsToTheNextChannel();
    void droppedSubtitleFileLoads();
    void escapeReturnsWithPlaybackGoingOn();
    void doubleClickTogglesFullScreenMode();
    void miniPlayerAndBack();
    void closeAndStopSavesThePosition();
    void hebrewPages();

private:
    QString shownText(const char* objectName);
    void click(const char* objectName);
    void playRow(const QString& name);
    void openFullscreen();
    QString playingName() const;
    void screenshot(const QString& name);

    MediaFixtures fixtures_;
    // Declared before the application, so the folder with the playlist is deleted after the
    // application is destroyed.
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    // Borrowed from the application and valid only as long as app_ lives.
    QQuickView* view_ = nullptr;
};

void TestPlayerPages::initTestCase()
{
    QFile playlist(playlists_.filePath(QStringLiteral("films.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    // The order of the entries matters: "Long" comes right after "Clip", which is what the Down
    // key test relies on. The addresses are written percent-encoded, so a space in a path cannot
    // upset the playlist line.
    playlist.write("#EXTM3U\n#EXTINF:-1 group-title=\"Films\",Clip\n" +
                   QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded() +
                   "\n#EXTINF:-1 group-title=\"Films\",Long\n" +
                   QUrl::fromLocalFile(fixtures_.longTs()).toEncoded() + "\n");
    // Closing writes out what is still buffered, so the import below reads the whole playlist.
    playlist.close();

    // The null audio output lets the player run on a machine without a sound device.
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->setGeometry(normalBounds);
    // The window system applies a new geometry in its own time. The root's width is awaited
    // because later clicks are worked out from the laid-out items.
    QTRY_COMPARE_WITH_TIMEOUT(view_->rootObject()->width(), qreal(normalBounds.width()), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "channelRows"), eventTimeout);
}

void TestPlayerPages::cleanupTestCase()
{
    app_.reset();
}

void TestPlayerPages::fullscreenFromThePreview()
{
    playRow(QStringLiteral("Clip"));
    openFullscreen();
    QVERIFY(findShown(*view_, "playerOsd"));
    // The one video view now draws in the page.
    QQuickItem* video = findItem(*view_, "videoView");
    // Checked before use so that a missing view is told apart from a view in the wrong page.
    QVERIFY(video);
    QVERIFY(within(video, "fullscreenPlayer"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText("osdStatus"), QStringLiteral("Playing"), eventTimeout);
    QCOMPARE(shownText("osdChannelName"), QStringLiteral("Clip"));
    // Two audio tracks give a choice.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "audioTrackButton"), eventTimeout);
    screenshot(QStringLiteral("player-english-fullscreen"));
}

void TestPlayerPages::audioAndFitMenus()
{
    PlayerController& player = app_->playerState()->player();
    // Half across and a third down: in a window of 1280 by 760 this is the point (640, 253).
    const QPoint onVideo(view_->width() / 2, view_->height() / 3);

    QTest::mouseMove(view_, onVideo);
    click("audioTrackButton");
    QList<QQuickItem*> tracks;
    // The macro evaluates its expression again on each try, so the assignment inside it leaves in
    // tracks the list that finally had two entries.
    QTRY_COMPARE_WITH_TIMEOUT((tracks = findItems(*view_, QStringLiteral("audioTrackItem"))).size(), 2,
                              eventTimeout);
    // Takes the entry that is not checked, whichever track the player began with. Clicking the
    // checked one would leave the track as it was and prove nothing.
    QQuickItem* other = tracks.at(0)->property("checked").toBool() ? tracks.at(1) : tracks.at(0);
    const QString otherName = other->property("text").toString();
    QVERIFY(pointAt(*view_, *other));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(other));
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "audioTrackItem"), eventTimeout);
    // The expected id follows from the entry that was clicked: the Hebrew name belongs to track
    // "2", the other one to track "1". The player's own snapshot is asked, so the menu's check
    // mark alone is not enough.
    QTRY_COMPARE_WITH_TIMEOUT(
        player.snapshot().audioTrackId.value_or(QString()),
        otherName == QStringLiteral("עברית") ? QStringLiteral("2") : QStringLiteral("1"), eventTimeout);

    QTest::mouseMove(view_, onVideo + QPoint(5, 5));
    click("fitButton");
    QQuickItem* fill = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((fill = findShown(*view_, "fitItem_fill")), eventTimeout);
    screenshot(QStringLiteral("player-english-fit-menu"));
    QVERIFY(pointAt(*view_, *fill));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(fill));
    // The menu has to be gone before the mode is read and before the next test sends keys to the
    // page.
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "fitItem_fill"), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(AspectModeProvider::instance().mode(), AspectMode::fill, eventTimeout);
    QTest::mouseMove(view_, onVideo);
}

void TestPlayerPages::arrowDownZapsToTheNextChannel()
{
    // Key events go to the active window, so the window is made active before the key is sent.
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, Qt::Key_Down);
    // The display names the channel at once; it opens after the zap delay.
    QCOMPARE(shownText("osdChannelName"), QStringLiteral("Long"));
    // These two checks do not wait, because they describe the short time before the zap: the new
    // name is on the display, no status is shown, and "Clip" is still what plays. A waiting check
    // here could pass after the change and miss the delay.
    QVERIFY(!findShown(*view_, "osdStatus"));
    QCOMPARE(playingName(), QStringLiteral("Clip"));
    QTRY_COMPARE_WITH_TIMEOUT(playingName(), QStringLiteral("Long"), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(shownText("osdStatus"), QStringLiteral("Playing"), eventTimeout);
}

void TestPlayerPages::droppedSubtitleFileLoads()
{
    // The drag events keep only a pointer to this data, so it has to outlive all three of them. It
    // carries a video beside the subtitle file; the next test still finds "Long" playing, so the
    // dropped video must not replace it.
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(fixtures_.mp4WithTracks()), QUrl::fromLocalFile(fixtures_.subtitleFile())});
    const QPoint at(view_->width() / 2, view_->height() / 3);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    // Enter, move and drop go in the order a real drag has. Qt Quick picks the item under the
    // pointer during enter and move, and a drop sent alone would reach none.
    QCoreApplication::sendEvent(view_, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view_, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view_, &drop);
    QTRY_COMPARE_WITH_TIMEOUT(shownText("snackText"), QStringLiteral("Subtitles loaded"), eventTimeout);

    QQuickItem* button = findShown(*view_, "subtitleMenuButton");
    QVERIFY(button);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(button));
    QTRY_COMPARE_WITH_TIMEOUT(findItems(*view_, QStringLiteral("subtitleTrackItem")).size(), 1, eventTimeout);
    screenshot(QStringLiteral("player-english-subtitle-menu"));
    // This Escape closes the menu only. The player page stays open, and the next test starts from
    // it.
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "subtitleTrackItem"), eventTimeout);
}

void TestPlayerPages::escapeReturnsWithPlaybackGoingOn()
{
    // F puts the window in full-screen mode; leaving the page takes it out again.
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, Qt::Key_F);
    QTRY_COMPARE_WITH_TIMEOUT(view_->visibility(), QWindow::FullScreen, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(findShown(*view_, "osdFullscreenButton")->property("tooltip").toString(),
                              QStringLiteral("Exit fullscreen"), eventTimeout);
    // One press undoes both things: the page closes and the window leaves full-screen mode.
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "fullscreenPlayer"), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(view_->visibility(), QWindow::Windowed, eventTimeout);
    // Leaving full-screen mode goes through the window manager, so the old bounds are awaited, not
    // read at once.
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(), normalBounds, eventTimeout);
    QVERIFY(findShown(*view_, "channelRows"));
    // The same channel and a "Playing" status in the preview show that closing the page did not
    // stop the player.
    QCOMPARE(playingName(), QStringLiteral("Long"));
    QCOMPARE(findShown(*view_, "previewStatus")->property("text").toString(), QStringLiteral("Playing"));
    // The preview has the picture back.
    QVERIFY(within(findItem(*view_, "videoView"), "previewPlayer"));
}

void TestPlayerPages::doubleClickTogglesFullScreenMode()
{
    openFullscreen();
    const QPoint onVideo(view_->width() / 2, view_->height() / 3);
    QTest::mouseDClick(view_, Qt::LeftButton, {}, onVideo);
    QTRY_COMPARE_WITH_TIMEOUT(view_->visibility(), QWindow::FullScreen, eventTimeout);
    // The page stays open across both double clicks; only the window's mode goes to full screen
    // and back. Escape then closes the page from an ordinary window.
    QTest::mouseDClick(view_, Qt::LeftButton, {}, onVideo);
    QTRY_COMPARE_WITH_TIMEOUT(view_->visibility(), QWindow::Windowed, eventTimeout);
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "fullscreenPlayer"), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(), normalBounds, eventTimeout);
}

void TestPlayerPages::miniPlayerAndBack()
{
    QTest::mouseMove(view_, centreOf(findShown(*view_, "previewPlayer")));
    click("previewMiniPlayerButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "miniPlayer"), eventTimeout);
    const QRect area = view_->screen()->availableGeometry();
    // The mini player is 480 by 270 and sits 24 pixels from the right and bottom edges of the
    // usable screen. QRect::right() and bottom() name the last pixel inside, hence the + 1. On an
    // area of 1920 by 1080 at the origin, x is 1919 + 1 - 24 - 480 = 1416 and y is 1079 + 1 - 24 -
    // 270 = 786.
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(),
                              QRect(area.right() + 1 - 24 - 480, area.bottom() + 1 - 24 - 270, 480, 270),
                              eventTimeout);
    QVERIFY(view_->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(within(findItem(*view_, "videoView"), "miniPlayer"));
    // The middle of the window of 480 by 270. The top bar with the name and buttons is looked for
    // with the pointer over the picture.
    QTest::mouseMove(view_, QPoint(240, 135));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "miniTopBar"), eventTimeout);
    QCOMPARE(shownText("miniChannelName"), QStringLiteral("Long"));
    screenshot(QStringLiteral("player-english-mini"));

    click("backToCorvinaButton");
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(), normalBounds, eventTimeout);
    QVERIFY(!(view_->flags() & Qt::WindowStaysOnTopHint));
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "miniPlayer"), eventTimeout);
    // The trip to the mini player and back keeps the channel, and the single video view returns to
    // the preview.
    QCOMPARE(playingName(), QStringLiteral("Long"));
    QVERIFY(within(findItem(*view_, "videoView"), "previewPlayer"));
}

void TestPlayerPages::closeAndStopSavesThePosition()
{
    PlayerController& player = app_->playerState()->player();
    QCOMPARE(playingName(), QStringLiteral("Long"));
    waitForTask(player.seek(20s));
    // The position is polled, since the player may report the new place a little after the seek
    // has ended.
    QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 20s, eventTimeout);

    // From the full-screen page the P key opens the mini player and closes the page.
    openFullscreen();
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, Qt::Key_P);
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "miniPlayer"), eventTimeout);
    QVERIFY(!findItem(*view_, "fullscreenPlayer"));
    QTest::mouseMove(view_, QPoint(240, 135));
    click("closeAndStopButton");
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(), normalBounds, eventTimeout);
    // Closing with stop leaves nothing playing, unlike the way back from the mini player in the
    // test before.
    QVERIFY(!app_->playerState()->nowPlaying().nowPlaying());

    const QString url = QUrl::fromLocalFile(fixtures_.longTs()).toString();
    // Read from the database itself, so the position has to be stored and not merely held by the
    // player.
    const auto positions = app_->state()->database().playbackPositions();
    QVERIFY(positions.contains(url));
    // Playback ran on after the seek, so the saved value is 20 seconds or a little more and cannot
    // be compared exactly.
    QVERIFY(positions.value(url).position >= 20s);
}

void TestPlayerPages::hebrewPages()
{
    app_->state()->locale().set(QStringLiteral("he"));
    // Nothing plays at this point, so the channel is started afresh. Its name comes from the
    // playlist and is the same in both languages.
    playRow(QStringLiteral("Clip"));
    openFullscreen();
    QTRY_COMPARE_WITH_TIMEOUT(shownText("osdStatus"), QStringLiteral("מנגן"), eventTimeout);
    screenshot(QStringLiteral("player-hebrew-fullscreen"));

    QTest::mouseMove(view_, QPoint(10, 10));
    click("osdMiniPlayerButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "miniPlayer"), eventTimeout);
    QTest::mouseMove(view_, QPoint(240, 135));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "miniTopBar"), eventTimeout);
    screenshot(QStringLiteral("player-hebrew-mini"));
    QVERIFY(keepActive(*view_));
    // Here the Escape key leaves the mini player, where the earlier tests used its buttons.
    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(view_->geometry(), normalBounds, eventTimeout);
    app_->state()->locale().set(QStringLiteral("en"));
}

QString TestPlayerPages::shownText(const char* objectName)
{
    // An item that is not shown gives an empty string. A comparison inside a waiting macro
    // therefore simply tries again until the item appears.
    QQuickItem* item = findShown(*view_, objectName);
    return item ? item->property("text").toString() : QString();
}

void TestPlayerPages::click(const char* objectName)
{
    QQuickItem* item = nullptr;
    // Waits for the item before clicking, so a caller may ask for a button that a previous step is
    // still bringing up.
    QTRY_VERIFY_WITH_TIMEOUT((item = findShown(*view_, objectName)), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(item));
}

void TestPlayerPages::playRow(const QString& name)
{
    QQuickItem* list = findShown(*view_, "channelRows");
    QVERIFY(list);
    QQuickItem* row = nullptr;
    // The lambda runs on every try, since the list makes its rows as it is laid out. Invisible
    // rows are passed over because a click at their place would hit something else. With two
    // visible rows of one name the last one found is taken.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QQuickItem* candidate : findItems(*list, QStringLiteral("channelRow"))) {
                if (candidate->isVisible() && candidate->property("name").toString() == name) {
                    row = candidate;
                }
            }
            return row != nullptr;
        }(),
        eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(row));
    // Returns once the store names this channel as playing; the picture may come later, so callers
    // wait for the status themselves.
    QTRY_COMPARE_WITH_TIMEOUT(playingName(), name, eventTimeout);
}

void TestPlayerPages::openFullscreen()
{
    // Needs the preview on screen. The pointer goes over it first, as a person's would on the way
    // to its button.
    QTest::mouseMove(view_, centreOf(findShown(*view_, "previewPlayer")));
    click("previewFullscreenButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "fullscreenPlayer"), eventTimeout);
}

QString TestPlayerPages::playingName() const
{
    const auto& playing = app_->playerState()->nowPlaying().nowPlaying();
    // An empty name stands for nothing playing, so the waiting comparisons need no special case.
    return playing ? playing->channel.name : QString();
}

void TestPlayerPages::screenshot(const QString& name)
{
    QTest::qWait(300); // the display's fade
    QVERIFY(saveScreenshot(*view_, name));
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestPlayerPages>(argc, argv);
}

#include "tst_player_pages.moc"
