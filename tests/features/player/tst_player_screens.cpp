/*
 * Drives the player screen, the audio track menu, the aspect and work area rules and the mini
 * window through Qt Test, with nothing real behind them. Tests of the screen build a `Screen`,
 * whose recording engine keeps each request as a line of text; tests of the mini window build a
 * `Mini`, whose fake window does the same. A test presses keys, emits a snapshot or sets window
 * state, then compares those lines, often in exact order. Work that may finish later is awaited
 * with the QTRY macros, while fixed waits are there to catch something that must not happen. Each
 * test or table row makes fresh fixtures, so no state passes from one to the next.
 */
#include "app/app_state.h"
#include "app/player_state.h"
#include "event_timeout.h"
#include "features/player/aspect_ratio_keeper.h"
#include "features/player/audio_track_control.h"
#include "features/player/mini_window.h"
#include "features/player/player_screen.h"
#include "features/player/work_area.h"
#include "recording_player.h"
#include "test_store.h"

#include <QSignalSpy>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;

// `QTest::addColumn` accepts only types known to the meta-type system, and `ScreenKey` is a column
// of the key table.
Q_DECLARE_METATYPE(ScreenKey)

namespace {

// A source of five channels, the first one playing with the whole source as its list, and a
// player that records what it is asked.
struct Screen {
    // The order of these members matters: `state` is built on the open store, `player` on `state`
    // and `engine`. Destruction runs backwards, so `screen` goes before the two objects whose
    // addresses it was given.
    TestStore store;
    AppState state{store.db(), store.path()};
    RecordingPlayer engine;
    PlayerState player{state, engine};
    PlayerScreen screen;
    QList<Channel> channels;

    // `mini` chooses the mini player's behaviour; `playing` false leaves the player without a
    // channel, though the five channels are still in the store.
    explicit Screen(bool mini = false, bool playing = true)
    {
        const qint64 source = store.addSource(QStringLiteral("TV"));
        for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
            store.addChannel(source, std::nullopt, QString::fromLatin1(name));
        }
        // Read back from the store to get the ids and addresses it assigned. Tests count on index
        // 0 being "One" and index 4 being "Five".
        channels = store.db().channels(source, ChannelFilter{});
        QList<qint64> ids;
        for (const Channel& channel : channels) {
            ids.append(channel.id);
        }
        if (playing) {
            player.nowPlaying().play(channels.first(), ids);
        }
        screen.setProperty("mini", mini);
        // The first delay is the pause before the display hides. Four seconds keeps it on screen
        // in tests that do not set their own.
        screen.setDelays(4000ms, 40ms);
        screen.setState(&state);
        screen.setPlayer(&player);
        // Starting the first channel may already have been recorded; clearing here means a test
        // sees just the calls its own steps cause.
        engine.calls.clear();
    }

    // `filter` matches the text anywhere in a line; the trailing space keeps out longer words that
    // merely begin with "open".
    QStringList opened() const { return engine.calls.filter(QStringLiteral("open ")); }
    // Gives the whole recorded line, "open " and the address, not the bare address, so it compares
    // directly with `opened()`.
    QString urlOf(int index) const { return QStringLiteral("open ") + channels.at(index).url; }
};

// Window operations written down, over a window whose state the test sets.
struct FakeWindow : WindowHost {
    bool isFullScreen = false;
    bool isMaximized = false;
    // The centre of these bounds lies on the single screen below, so a shrink from the defaults
    // lands at x 1920 - 24 - 480 = 1416 and y 1040 - 24 - 270 = 746.
    QRect geometry{100, 100, 1280, 760};
    QList<QRect> screens{{0, 0, 1920, 1040}};
    QStringList calls;

    bool fullScreen() const override { return isFullScreen; }
    void leaveFullScreen() override
    {
        // Setters change the state as well as recording the call, so code that asks again
        // afterwards gets the answer a real window would give.
        isFullScreen = false;
        calls << QStringLiteral("leaveFullScreen");
    }
    bool maximized() const override { return isMaximized; }
    void maximize() override
    {
        isMaximized = true;
        calls << QStringLiteral("maximize");
    }
    void unmaximize() override
    {
        isMaximized = false;
        calls << QStringLiteral("unmaximize");
    }
    QRect bounds() const override { return geometry; }
    void setBounds(const QRect& bounds) override
    {
        geometry = bounds;
        calls << QStringLiteral("bounds %1,%2 %3x%4")
                     .arg(bounds.x())
                     .arg(bounds.y())
                     .arg(bounds.width())
                     .arg(bounds.height());
    }
    void setMinimumSize(QSize size) override
    {
        calls << QStringLiteral("minimum %1x%2").arg(size.width()).arg(size.height());
    }
    // `arg` writes a bool as a number: "onTop 1" or "onTop 0".
    void setAlwaysOnTop(bool onTop) override { calls << QStringLiteral("onTop %1").arg(onTop); }
    // Three fixed decimals make the text predictable: 16:9 is written as "aspect 1.778" and no
    // ratio as "aspect 0.000".
    void setAspectRatio(double ratio) override { calls << QStringLiteral("aspect %1").arg(ratio, 0, 'f', 3); }
    // The leading `::` reaches the free function, which this member's name hides. The first screen
    // counts as the primary one, so `screens` must not be empty.
    QRect workArea(QPoint point) const override { return ::workArea(point, screens, screens.first()); }
};

// The mini window over a fake window; `window` stays valid while the mini window lives.
struct Mini {
    FakeWindow* window = new FakeWindow;
    MiniWindow mini;

    // Ownership passes to `mini` here. The struct keeps the bare pointer just to set state and
    // read calls, and must not delete it.
    Mini() { mini.setHost(std::unique_ptr<WindowHost>(window)); }
};

// Builds a snapshot where just the audio fields are set; the rest keep their defaults.
PlayerSnapshot withAudio(QList<TrackInfo> tracks, std::optional<QString> selected)
{
    PlayerSnapshot snapshot;
    snapshot.audioTracks = std::move(tracks);
    snapshot.audioTrackId = std::move(selected);
    return snapshot;
}

} // namespace

class TestPlayerScreens : public QObject {
    Q_OBJECT

private slots:
    void quickZapsOpenOnlyTheLastChannel();
    void zapWithNothingPlayingDoesNothing();
    void miniPlayerZapsAtOnce();
    void displayHidesAfterThePause();
    void keysAndTheDisplay_data();
    void keysAndTheDisplay();
    void escapeAsksToLeave();
    void droppedSubtitleFileLoads_data();
    void droppedSubtitleFileLoads();
    void audioTrackMenu();
    void workArea_data();
    void workArea();
    void keepAspect_data();
    void keepAspect();
    void aspectKeeperFollowsTheWindow();
    void shrinkPlacesTheWindowInTheCorner_data();
    void shrinkPlacesTheWindowInTheCorner();
    void shrinkLeavesFullScreenFirst();
    void closeRestoresOnce_data();
    void closeRestoresOnce();
    void closeAndStopStopsPlayback();
};

void TestPlayerScreens::quickZapsOpenOnlyTheLastChannel()
{
    Screen s;
    QStringList shown;
    connect(&s.screen, &PlayerScreen::channelChanged, this, [&] { shown << s.screen.name(); });

    // The loop never goes back to the event loop, so a timer driven by it cannot open a channel
    // between two presses.
    for (int press = 0; press < 3; ++press) {
        QVERIFY(s.screen.pressKey(Qt::Key_Down));
        QVERIFY(s.screen.zapping());
    }
    // Each pending channel shows at once, walking on from the last one.
    QCOMPARE(shown, (QStringList{u"Two"_qs, u"Three"_qs, u"Four"_qs}));
    QVERIFY(s.opened().isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!s.screen.zapping(), eventTimeout);
    // Three steps down from "One" end on index 3, "Four". Comparing the whole list also proves
    // that "Two" and "Three" were never opened.
    QCOMPARE(s.opened(), QStringList{s.urlOf(3)});
    QCOMPARE(s.player.nowPlaying().nowPlaying()->channel.id, s.channels.at(3).id);
    QCOMPARE(s.screen.name(), u"Four"_qs);

    // Up walks back from the channel now playing, and wraps at the start of the list.
    for (int press = 0; press < 4; ++press) {
        // From "Four" the presses go to "Three", "Two" and "One", and the fourth wraps round to
        // "Five".
        s.screen.pressKey(Qt::Key_PageUp);
    }
    QCOMPARE(s.screen.name(), u"Five"_qs);
    // The count covers the whole test: one opening for the three Down presses and one for the four
    // Up presses.
    QTRY_COMPARE_WITH_TIMEOUT(s.opened().size(), 2, eventTimeout);
    QCOMPARE(s.opened().last(), s.urlOf(4));
}

void TestPlayerScreens::zapWithNothingPlayingDoesNothing()
{
    Screen s(false, false);
    s.screen.pressKey(Qt::Key_Down);
    QVERIFY(!s.screen.zapping());
    QVERIFY(!s.screen.hasChannel());
    // Longer than the 40 ms delay set by `Screen`, so a channel opened late would still be
    // noticed.
    QTest::qWait(100);
    QVERIFY(s.opened().isEmpty());
}

void TestPlayerScreens::miniPlayerZapsAtOnce()
{
    Screen s(true);
    QVERIFY(s.screen.pressKey(Qt::Key_Down));
    QVERIFY(!s.screen.zapping());
    // Compared without waiting: in the mini player the channel has to be opened by the time
    // `pressKey` returns.
    QCOMPARE(s.opened(), QStringList{s.urlOf(1)});
    QVERIFY(s.screen.pressKey(Qt::Key_Up));
    QCOMPARE(s.opened().last(), s.urlOf(0));
    // The mini player has no seeking or Enter keys.
    QVERIFY(!s.screen.pressKey(Qt::Key_Left));
    QVERIFY(!s.screen.pressKey(Qt::Key_Return));
}

void TestPlayerScreens::displayHidesAfterThePause()
{
    Screen s;
    s.screen.setDelays(150ms, 40ms);
    QVERIFY(s.screen.osdVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!s.screen.osdVisible(), eventTimeout);

    // Activity before the pause ends starts it again. The test sleeps without running the event loop,
    // so the pause's timer can fire only when events are next processed: by then the first pause is
    // well over and the second far from it, however slow the machine.
    s.screen.setDelays(1000ms, 40ms);
    s.screen.showOsd();
    QVERIFY(s.screen.osdVisible());
    std::this_thread::sleep_for(600ms);
    s.screen.showOsd();
    std::this_thread::sleep_for(600ms);
    // By now at least 1200 ms have passed since the first `showOsd`, more than its 1000 ms pause.
    // The second call was about 600 ms ago, so some 400 ms of its pause remain.
    QCoreApplication::processEvents();
    QVERIFY(s.screen.osdVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!s.screen.osdVisible(), eventTimeout);

    // An open menu holds the display; it hides the usual pause after the menu closes.
    s.screen.setHeld(true);
    QVERIFY(s.screen.osdVisible());
    QTest::qWait(250);
    QVERIFY(s.screen.osdVisible());
    s.screen.setHeld(false);
    QVERIFY(s.screen.osdVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!s.screen.osdVisible(), eventTimeout);
}

void TestPlayerScreens::keysAndTheDisplay_data()
{
    // `action` is what the key maps to, `showsDisplay` whether pressing it brings the hidden
    // display back, and `call` the engine request to expect. An empty `call` means that no request
    // is checked.
    QTest::addColumn<int>("key");
    QTest::addColumn<ScreenKey>("action");
    QTest::addColumn<bool>("showsDisplay");
    QTest::addColumn<QString>("call");

    QTest::newRow("Arrow Down zaps") << int(Qt::Key_Down) << ScreenKey::nextChannel << true << QString();
    QTest::newRow("Channel Up zaps") << int(Qt::Key_ChannelUp) << ScreenKey::previousChannel << true
                                     << QString();
    QTest::newRow("Arrow Left seeks back")
        << int(Qt::Key_Left) << ScreenKey::back << true << u"seekBy -10000"_qs;
    QTest::newRow("Arrow Right seeks on")
        << int(Qt::Key_Right) << ScreenKey::forward << true << u"seekBy 10000"_qs;
    QTest::newRow("equals: louder") << int(Qt::Key_Equal) << ScreenKey::volumeUp << true << QString();
    QTest::newRow("keypad minus: softer") << int(Qt::Key_Minus) << ScreenKey::volumeDown << true << QString();
    QTest::newRow("mute key") << int(Qt::Key_VolumeMute) << ScreenKey::mute << true << QString();
    QTest::newRow("Enter") << int(Qt::Key_Return) << ScreenKey::showDisplay << true << QString();
    QTest::newRow("Select") << int(Qt::Key_Select) << ScreenKey::showDisplay << true << QString();
    QTest::newRow("Backspace plays the previous channel")
        << int(Qt::Key_Backspace) << ScreenKey::playPrevious << false << QString();
    QTest::newRow("Back") << int(Qt::Key_Back) << ScreenKey::exit << false << QString();
    QTest::newRow("a letter is not the page's") << int(Qt::Key_M) << ScreenKey::none << false << QString();
}

void TestPlayerScreens::keysAndTheDisplay()
{
    QFETCH(int, key);
    QFETCH(ScreenKey, action);
    QFETCH(bool, showsDisplay);
    QFETCH(QString, call);

    // The mapping is checked by itself first, so a wrong table entry fails here and not as an odd
    // behaviour of the screen.
    QCOMPARE(screenKey(key, false), action);

    Screen s;
    // The short pause gets the display hidden quickly, since a key can be seen to show it only
    // from there. The long pause is put back before the press so that the display cannot hide
    // again before it is checked.
    s.screen.setDelays(20ms, 40ms);
    QTRY_VERIFY_WITH_TIMEOUT(!s.screen.osdVisible(), eventTimeout);
    s.screen.setDelays(4000ms, 40ms);
    // The return value says whether the screen took the key; an unmapped key such as M has to be
    // left for others.
    QCOMPARE(s.screen.pressKey(key), action != ScreenKey::none);
    QCOMPARE(s.screen.osdVisible(), showsDisplay);
    if (!call.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(s.engine.calls.contains(call), eventTimeout);
    }
}

void TestPlayerScreens::escapeAsksToLeave()
{
    Screen s;
    QSignalSpy exits(&s.screen, &PlayerScreen::exitRequested);
    QVERIFY(s.screen.pressKey(Qt::Key_Escape));
    QCOMPARE(exits.size(), 1);
    // Leaving does not stop playback.
    QVERIFY(!s.engine.calls.contains(u"stop"_qs));
}

void TestPlayerScreens::droppedSubtitleFileLoads_data()
{
    // `dropped` mixes file URLs and plain paths on purpose; `loaded` is the local path the engine
    // should receive, or empty when nothing should load.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("loaded");

    QTest::newRow("film and subtitles")
        << QStringList{u"file:///films/a.mkv"_qs, u"file:///films/a.srt"_qs} << u"/films/a.srt"_qs;
    // The upper-case ending shows that the file type is matched without regard to case, while the
    // path itself is passed on unchanged.
    QTest::newRow("first subtitle file wins")
        << QStringList{u"/films/a.ASS"_qs, u"/films/b.vtt"_qs} << u"/films/a.ASS"_qs;
    QTest::newRow("a film only") << QStringList{u"file:///films/a.mkv"_qs} << QString();
}

void TestPlayerScreens::droppedSubtitleFileLoads()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, loaded);

    Screen s;
    QSignalSpy loadedSpy(&s.screen, &PlayerScreen::subtitlesLoaded);
    s.screen.drop(dropped);
    if (loaded.isEmpty()) {
        // There is no signal to wait for when nothing loads, so a short wait gives a mistaken load
        // time to show up.
        QTest::qWait(50);
        QVERIFY(s.engine.calls.filter(u"addSubtitleFile"_qs).isEmpty());
        QCOMPARE(loadedSpy.size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(loadedSpy.size(), 1, eventTimeout);
    QCOMPARE(s.engine.calls.filter(u"addSubtitleFile"_qs), QStringList{u"addSubtitleFile "_qs + loaded});
}

void TestPlayerScreens::audioTrackMenu()
{
    Screen s;
    AudioTrackControl control;
    control.setState(&s.player);

    // The test emits the engine's own signal in its place. A single track leaves nothing to
    // choose, so the menu is not offered.
    emit s.engine.snapshots(withAudio({{u"1"_qs, u"Stereo"_qs, u"eng"_qs}}, u"1"_qs));
    QVERIFY(!control.choice());

    emit s.engine.snapshots(withAudio({{u"1"_qs, u"Stereo"_qs, u"eng"_qs},
                                       {u"2"_qs, std::nullopt, u"heb"_qs},
                                       {u"3"_qs, std::nullopt, std::nullopt}},
                                      u"2"_qs));
    QVERIFY(control.choice());
    QStringList entries;
    for (const QVariant& track : control.tracks()) {
        const QVariantMap entry = track.toMap();
        // Both strings go into one `arg` call, so a percent sign in a track name could not be
        // taken for a placeholder. The selected flag follows as 1 or 0.
        entries << QStringLiteral("%1|%2|%3")
                       .arg(entry[u"id"_qs].toString(), entry[u"name"_qs].toString())
                       .arg(entry[u"selected"_qs].toBool());
    }
    // A title and a known language are joined, "Stereo · English"; without a title the language's
    // own name stands alone; with neither the name is empty and the menu has to cope with that.
    QCOMPARE(entries, (QStringList{u"1|Stereo · English|0"_qs, u"2|עברית|1"_qs, u"3||0"_qs}));

    control.choose(u"3"_qs);
    // The whole list is compared, so neither the two snapshots nor building the menu may have
    // asked the engine for anything.
    QTRY_COMPARE_WITH_TIMEOUT(s.engine.calls, QStringList{u"setAudioTrack 3"_qs}, eventTimeout);
}

void TestPlayerScreens::workArea_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRect>("expected");

    const QRect left(0, 0, 1920, 1040);
    const QRect right(1920, 0, 2560, 1400);
    const QRect above(0, -1080, 1920, 1080);
    QTest::newRow("two screens: the second") << QList<QRect>{left, right} << QPoint(2500, 600) << right;
    QTest::newRow("two screens: the first") << QList<QRect>{left, right} << QPoint(640, 400) << left;
    // The two boundary rows pin the shared edge: x 1920 is the first column of the right screen
    // and x 1919 the last of the left one. The second row also swaps the list, so order cannot
    // decide the result.
    QTest::newRow("left edge inside") << QList<QRect>{left, right} << QPoint(1920, 10) << right;
    QTest::newRow("right edge outside") << QList<QRect>{right, left} << QPoint(1919, 10) << left;
    QTest::newRow("three screens: the one above")
        << QList<QRect>{left, right, above} << QPoint(100, -500) << above;
    // The primary screen is second in this list, which shows that the fallback is the rectangle
    // passed in and not the first entry.
    QTest::newRow("centre off every screen: the primary")
        << QList<QRect>{right, left, above} << QPoint(-300, 2000) << left;
}

void TestPlayerScreens::workArea()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, centre);
    QFETCH(QRect, expected);

    // The primary screen is the one at the origin.
    const QRect primary(0, 0, 1920, 1040);
    QCOMPARE(::workArea(centre, screens, primary), expected);
}

void TestPlayerScreens::keepAspect_data()
{
    QTest::addColumn<QSize>("previous");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("expected");

    // Width grew by 160 and height by nothing, so width leads: 640 × 9 / 16 = 360.
    QTest::newRow("wider: height follows")
        << QSize(480, 270) << QSize(640, 270) << 16.0 / 9 << QSize(640, 360);
    QTest::newRow("taller: width follows")
        << QSize(480, 270) << QSize(480, 360) << 16.0 / 9 << QSize(640, 360);
    // Width changed by 20 and height by 130, so height leads: 400 × 16 / 9 = 711.1, rounded to
    // 711.
    QTest::newRow("corner drag: the larger change leads")
        << QSize(480, 270) << QSize(500, 400) << 16.0 / 9 << QSize(711, 400);
    QTest::newRow("already at the ratio")
        << QSize(480, 270) << QSize(1280, 720) << 16.0 / 9 << QSize(1280, 720);
    // The exact height for 601 is 338.06, so this size is as close as whole pixels get. Correcting
    // it again could make a window creep while being dragged.
    QTest::newRow("rounding within a pixel is kept")
        << QSize(480, 270) << QSize(601, 338) << 16.0 / 9 << QSize(601, 338);
    // A width of 200 would give a height of about 112, under the 320x180 minimum, so the result is
    // the minimum itself.
    QTest::newRow("below the minimum: grown to it")
        << QSize(480, 270) << QSize(200, 270) << 16.0 / 9 << QSize(320, 180);
    // A ratio of 0 switches the rule off entirely: even a height of 100, below the minimum of 180,
    // is passed through.
    QTest::newRow("no ratio: any shape") << QSize(480, 270) << QSize(500, 100) << 0.0 << QSize(500, 100);
}

void TestPlayerScreens::keepAspect()
{
    QFETCH(QSize, previous);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(QSize, expected);

    QCOMPARE(::keepAspect(previous, size, ratio, QSize(320, 180)), expected);
}

void TestPlayerScreens::aspectKeeperFollowsTheWindow()
{
    QWindow window;
    window.setMinimumSize({320, 180});
    window.resize(480, 270);
    window.show();
    // The window has to be on screen before the keeper is tried, so that the size events of
    // showing it are not mixed with those of the resizes below.
    QVERIFY(QTest::qWaitForWindowExposed(&window, eventTimeout));
    AspectRatioKeeper keeper(&window);

    keeper.setAspectRatio(16.0 / 9);
    // Only the width changes, so the keeper should answer with a height of 800 × 9 / 16 = 450.
    window.resize(800, 270);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), QSize(800, 450), eventTimeout);

    // Without a ratio the window takes the size it is given.
    keeper.setAspectRatio(0);
    window.resize(800, 300);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), QSize(800, 300), eventTimeout);
    // The size could match for a moment and then be corrected. Waiting and comparing again shows
    // that the keeper really leaves it alone.
    QTest::qWait(50);
    QCOMPARE(window.size(), QSize(800, 300));
}

void TestPlayerScreens::shrinkPlacesTheWindowInTheCorner_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("expected");

    // A taskbar on the left screen's bottom edge, a second screen on the right.
    QTest::newRow("first screen") << QRect(100, 100, 1280, 760)
                                  << QRect(1920 - 24 - 480, 1040 - 24 - 270, 480, 270);
    // The centre decides, here (2640, 480) on the second screen. With a 24 pixel margin the corner
    // is x 1920 + 2560 - 24 - 480 = 3976, y 1400 - 24 - 270 = 1106.
    QTest::newRow("centre on the second screen")
        << QRect(2000, 100, 1280, 760) << QRect(1920 + 2560 - 24 - 480, 1400 - 24 - 270, 480, 270);
    QTest::newRow("centre off every screen: the primary")
        << QRect(-3000, 3000, 800, 500) << QRect(1920 - 24 - 480, 1040 - 24 - 270, 480, 270);
}

void TestPlayerScreens::shrinkPlacesTheWindowInTheCorner()
{
    QFETCH(QRect, bounds);
    QFETCH(QRect, expected);

    Mini m;
    m.window->geometry = bounds;
    m.window->screens = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
    m.mini.shrink();
    // The order is part of the check: the minimum drops first, because the usual 800x500 restored
    // on closing is larger than the 480x270 asked for next.
    QCOMPARE(m.window->calls,
             (QStringList{u"minimum 320x180"_qs, u"onTop 1"_qs,
                          QStringLiteral("bounds %1,%2 480x270").arg(expected.x()).arg(expected.y()),
                          u"aspect 1.778"_qs}));
}

void TestPlayerScreens::shrinkLeavesFullScreenFirst()
{
    Mini m;
    m.window->isFullScreen = true;
    m.mini.shrink();
    QCOMPARE(m.window->calls, QStringList{u"leaveFullScreen"_qs});
    // The window manager gets its moment before the new bounds.
    QTRY_COMPARE_WITH_TIMEOUT(m.window->calls.size(), 5, eventTimeout);
    QCOMPARE(m.window->calls.at(3), u"bounds 1416,746 480x270"_qs);
}

void TestPlayerScreens::closeRestoresOnce_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QStringList>("restore");

    // The ratio is lifted first, as 1280x760 is not 16:9 and a window still held to that shape
    // could not return to it.
    QTest::newRow("normal window: its bounds")
        << false
        << QStringList{u"aspect 0.000"_qs, u"onTop 0"_qs, u"minimum 800x500"_qs,
                       u"bounds 100,100 1280x760"_qs};
    // The normal bounds are set before maximizing, so the window has them to go back to when it is
    // later unmaximized.
    QTest::newRow("maximized window: maximized again")
        << true
        << QStringList{u"aspect 0.000"_qs, u"onTop 0"_qs, u"minimum 800x500"_qs,
                       u"bounds 100,100 1280x760"_qs, u"maximize"_qs};
}

void TestPlayerScreens::closeRestoresOnce()
{
    QFETCH(bool, maximized);
    QFETCH(QStringList, restore);

    Mini m;
    m.window->isMaximized = maximized;
    m.mini.shrink();
    QCOMPARE(m.window->calls.first(), maximized ? u"unmaximize"_qs : u"minimum 320x180"_qs);
    // Drops what shrinking recorded, so the comparison below covers closing alone.
    m.window->calls.clear();

    QSignalSpy closed(&m.mini, &MiniWindow::closed);
    m.mini.close();
    // The second call must change nothing: the restore list appears once, the signal comes once,
    // and `closing()` stays true.
    m.mini.close();
    QCOMPARE(m.window->calls, restore);
    QCOMPARE(closed.size(), 1);
    QVERIFY(m.mini.closing());
}

void TestPlayerScreens::closeAndStopStopsPlayback()
{
    Screen s;
    // Declared after `s`, so the mini window is destroyed first, while the player state it points
    // to still exists.
    Mini m;
    m.mini.setProperty("player", QVariant::fromValue(&s.player));
    m.mini.shrink();
    m.mini.close(true);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine.calls.contains(u"stop"_qs), eventTimeout);
    QVERIFY(!s.player.nowPlaying().nowPlaying());
}

// The generated moc code is included after the class because `Q_OBJECT` is used in a source file
// and its definitions need the full class.
QTEST_MAIN(TestPlayerScreens)
#include "tst_player_screens.moc"
