/*
 * Checks the player's views: delay text, overlay choice and wording, picture placement, the live
 * and on-demand view, and the remote control keys. The table tests call plain functions, while the
 * rest mostly use `Playing`, which joins a temporary store, the program state and a real libmpv
 * player without sound. Media comes from generated fixtures, opened as files or served by a local
 * HTTP server. Real playback is asynchronous, so those tests wait for a status before checking
 * what follows from it. Overlay wording is the exception: there the test emits snapshots itself
 * and reads the QML surface at once. `main` selects the offscreen platform before the application
 * is created.
 */
#include "app/app_state.h"
#include "app/player_state.h"
#include "core/media.h"
#include "event_timeout.h"
#include "features/common/app_context.h"
#include "features/common/format_delay.h"
#include "features/player/aspect_mode_provider.h"
#include "features/player/player_view.h"
#include "features/player/remote_keys.h"
#include "features/player/video_placement.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "l10n/app_translator.h"
#include "media_fixtures.h"
#include "quick_items.h"
#include "test_player.h"
#include "test_store.h"
#include "wait_for.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// How long `RemoteKeys` waits after a digit before it acts on the number; kept short as many rows
// sit through it.
constexpr milliseconds commitDelay = 150ms;
// Must stay well above twice `commitDelay`: the test of a missing favourite waits 300 ms and then
// still expects to read a message that appeared at about 150 ms.
constexpr milliseconds messageTime = 1000ms;

// A key press as the wrapper hands it over: the key code and its place on the keyboard (0 for
// none, as synthetic events have).
struct Press {
    // The defaults of the other two fields let a plain press be written as `{Qt::Key_1}`; a held
    // key is `{Qt::Key_1, 0, true}`.
    int key;
    quint32 scanCode = 0;
    bool autoRepeat = false;
};
using Presses = QList<Press>;

#ifdef Q_OS_WIN
constexpr quint32 scanCodeOffset = 0;
#else
// XKB key codes are the kernel's key codes plus 8, so F is 33 + 8 = 41 here and 33 on Windows.
constexpr quint32 scanCodeOffset = 8;
#endif
// Scan codes of the F and G keys.
constexpr quint32 keyF = 33 + scanCodeOffset;
// Used to pair the F key code with a place that is not F's, which shows which of the two wins.
constexpr quint32 keyG = 34 + scanCodeOffset;

// One store, its state and a real player (no sound card here: libmpv's null output, short waits).
struct Playing {
    // Each member is built from those above it and destroyed before them, so `playerState` never
    // outlives the player or the store.
    TestStore store;
    AppState state{store.db(), store.path()};
    // The monitoring times are scaled to a twentieth, so waits inside the player end quickly.
    TestPlayer player{{.monitoring = MonitoringDurations{}.scaled(0.05), .audioOutput = "null"}};
    PlayerState playerState{state, player};

    // Runs before any member is destroyed, so the player finishes shutting down while the state
    // and store are still there.
    ~Playing() { waitForTask(player.dispose()); }

    // Favourites "F1" to "Fn", in that order, all playing `url`.
    void addFavorites(int count, const QString& url)
    {
        const qint64 source = store.addSource(QStringLiteral("Source"));
        // `addChannel` takes no address here, so the shared one is written afterwards, through one
        // statement prepared once and reused for each channel.
        auto setUrl = store.writer().prepare(QStringLiteral("UPDATE channels SET url = ? WHERE id = ?"));
        for (int number = 1; number <= count; ++number) {
            const qint64 id = store.addChannel(source, std::nullopt, QStringLiteral("F%1").arg(number));
            setUrl.bind(1, url);
            setUrl.bind(2, id);
            setUrl.step();
            // A stepped SQLite statement has to be reset before it can take new bindings, which
            // the next turn of the loop needs.
            setUrl.reset();
            store.db().setFavorite(source, store.keyOf(id), true);
        }
        // The rows above were written straight to the store, past the state, so the version is
        // raised to mark the data as changed.
        state.dataVersion().bump();
    }

    QString playingName()
    {
        // Before a channel is chosen the optional is empty and the name comes back as an empty
        // string, which tests use as "nothing playing".
        const auto& now = playerState.nowPlaying().nowPlaying();
        return now ? now->channel.name : QString();
    }
};

// The words of a player surface's overlay: its pill and the line that says why a stream failed
// ("" while that line is hidden).
struct OverlayWords {
    QString pill;
    QString reason;

    // `QCOMPARE` needs equality; the default compares both texts, so a right pill with a wrong
    // reason still fails.
    bool operator==(const OverlayWords&) const = default;

    // Failure messages show both texts.
    friend char* toString(const OverlayWords& words)
    {
        // `QTest::toString` allocates the text and `QCOMPARE` frees it, so nothing here may keep
        // or share the pointer.
        return QTest::toString(QStringLiteral("[%1] [%2]").arg(words.pill, words.reason));
    }
};

// A player surface as the program builds it, in English or Hebrew, bound to a player that has not
// been given a stream: what it shows follows only the snapshots a test publishes in its name.
class SurfaceUnderTest {
public:
    SurfaceUnderTest(Playing& playing)
        : player_(playing.player)
        , context_(engine_, playing.state, playing.playerState, false, false)
    {
        // Installed before the component is created, so the surface's first texts already go
        // through the translator.
        QCoreApplication::installTranslator(&translator_);
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A `qrc:` address loads synchronously, which is why `create()` can follow at once without
        // waiting for a ready status.
        QQmlComponent component(&engine_,
                                QUrl(QStringLiteral("qrc:/qt/qml/Corvina/Player/PlayerSurface.qml")));
        // The result is null if the QML fails to compile or its root is not an item. The root has
        // no parent, so the pointer owns it. Errors are printed here and the test stops on
        // `loaded()`.
        surface_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!surface_) {
            qWarning() << component.errorString();
        }
    }

    // Takes the translator off the application while it still exists, so the next row starts in
    // the default language again.
    ~SurfaceUnderTest() { QCoreApplication::removeTranslator(&translator_); }

    bool loaded() const { return surface_ != nullptr; }

    void setLanguage(const QString& localeName)
    {
        translator_.setLocaleName(localeName);
        // Changing the locale does not touch texts already bound in QML; `retranslate` makes the
        // engine evaluate the bindings again.
        engine_.retranslate();
    }

    // Read at once, before the real player may publish anything of its own.
    OverlayWords wordsFor(const PlayerSnapshot& snapshot)
    {
        // The receivers run inside this emit, so the items already show the snapshot on the next
        // line.
        emit player_.snapshots(snapshot);
        const QQuickItem* pill = item(QStringLiteral("statusPill"));
        const QQuickItem* reason = item(QStringLiteral("failureReason"));
        // An invisible item may still hold text from before, so visibility is checked first and a
        // hidden item counts as "". Both items must exist in the surface: `item` gives null for an
        // unknown name, and these lines do not check for that.
        return {pill->isVisible() ? pill->property("text").toString() : QString(),
                reason->isVisible() ? reason->property("text").toString() : QString()};
    }

private:
    // The first match, or null when there is none, as `value(0)` on an empty list gives the
    // default pointer. Must not be called when loading failed.
    QQuickItem* item(const QString& objectName) const { return findItems(*surface_, objectName).value(0); }

    PlayerController& player_;
    AppTranslator translator_;
    QQmlEngine engine_;
    // Glow and shadow off, as in the program's light mode.
    AppContext context_;
    // Declared last so that it is destroyed first, before the context and engine its bindings
    // depend on.
    std::unique_ptr<QQuickItem> surface_;
};

} // namespace

// These types are table columns, and `QTest::addColumn` requires each to be declared to the
// meta-type system.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(Presses)
Q_DECLARE_METATYPE(PlayerStatus)
Q_DECLARE_METATYPE(OverlayWords)
Q_DECLARE_METATYPE(AspectMode)
Q_DECLARE_METATYPE(VideoPlacement)

class TestPlayerViews : public QObject {
    Q_OBJECT

private slots:
    void formatDelayTable_data();
    void formatDelayTable();
    void overlayTable_data();
    void overlayTable();
    void overlayWords_data();
    void overlayWords();
    void placement_data();
    void placement();
    void placementFollowsTheMode();
    void liveStreamView();
    void onDemandView();
    void channelNumbers_data();
    void channelNumbers();
    void spaceTogglesPause();
    void letterKeysByPlace_data();
    void letterKeysByPlace();

private:
    MediaFixtures fixtures_;
};

void TestPlayerViews::formatDelayTable_data()
{
    QTest::addColumn<milliseconds>("duration");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << milliseconds(0) << "00:00";
    // Time is cut to whole seconds, so 999 ms still reads 00:00 and the text never runs ahead of
    // the real delay.
    QTest::newRow("a part of a second is not rounded up") << milliseconds(999) << "00:00";
    QTest::newRow("4:07") << milliseconds(4min + 7s) << "04:07";
    QTest::newRow("last second under an hour") << milliseconds(3599s) << "59:59";
    // Hours appear from exactly 3600 s, without a leading zero, while minutes and seconds keep two
    // digits; 3599 s is still 59:59.
    QTest::newRow("one hour") << milliseconds(3600s) << "1:00:00";
    QTest::newRow("1:02:03") << milliseconds(1h + 2min + 3s) << "1:02:03";
    QTest::newRow("ten hours") << milliseconds(10h) << "10:00:00";
    // Negative durations are held at zero, so no minus sign can reach the display.
    QTest::newRow("negative") << milliseconds(-5s) << "00:00";
}

void TestPlayerViews::formatDelayTable()
{
    QFETCH(milliseconds, duration);
    QFETCH(QString, text);
    QCOMPARE(formatDelay(duration), text);
}

void TestPlayerViews::overlayTable_data()
{
    QTest::addColumn<PlayerStatus>("status");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("somethingPlaying");
    QTest::addColumn<QString>("overlay");

    // This row and the next share the idle status; whether a channel has been chosen is what
    // separates the hint from an empty surface.
    QTest::newRow("idle, nothing chosen: the hint") << PlayerStatus::idle << false << false << "hint";
    QTest::newRow("idle with a channel: nothing") << PlayerStatus::idle << false << true << "";
    QTest::newRow("loading") << PlayerStatus::loading << false << true << "spinner";
    QTest::newRow("buffering") << PlayerStatus::buffering << false << true << "spinner";
    QTest::newRow("playing") << PlayerStatus::playing << false << true << "";
    // Pausing is not a status of its own: the status stays `playing` and the flag alone picks the
    // overlay.
    QTest::newRow("paused") << PlayerStatus::playing << true << true << "paused";
    QTest::newRow("reconnecting") << PlayerStatus::reconnecting << false << true << "reconnecting";
    QTest::newRow("error") << PlayerStatus::error << false << true << "error";
    QTest::newRow("ended") << PlayerStatus::ended << false << true << "ended";
}

void TestPlayerViews::overlayTable()
{
    QFETCH(PlayerStatus, status);
    QFETCH(bool, paused);
    QFETCH(bool, somethingPlaying);
    QFETCH(QString, overlay);
    QCOMPARE(surfaceOverlay(status, paused, somethingPlaying), overlay);
}

void TestPlayerViews::overlayWords_data()
{
    QTest::addColumn<PlayerSnapshot>("snapshot");
    QTest::addColumn<OverlayWords>("english");
    QTest::addColumn<OverlayWords>("hebrew");

    // Attempt 2 is what the expected "(2/6)" in the pill refers to; fields not named here keep
    // their defaults.
    const auto reconnecting = [](std::optional<PlayerFailureReason> reason) {
        return PlayerSnapshot{}.copyWith(
            {.status = PlayerStatus::reconnecting, .failureReason = reason, .reconnectAttempt = 2});
    };
    // The kind of error picks the pill and the reason picks the line below it, so the two are
    // passed separately.
    const auto failed = [](PlayerErrorKind kind, std::optional<PlayerFailureReason> reason) {
        return PlayerSnapshot{}.copyWith(
            {.status = PlayerStatus::error, .errorKind = kind, .failureReason = reason});
    };
    const QString retrying = QStringLiteral("Reconnecting (2/6)…");
    const QString retryingHe = QStringLiteral("מתחבר מחדש (2/6)…");
    const QString unplayable = QStringLiteral("This channel can't be played");
    const QString unplayableHe = QStringLiteral("לא ניתן לנגן את הערוץ הזה");
    const QString authorization = QStringLiteral("Authorization problem – check your subscription");
    const QString authorizationHe = QStringLiteral("בעיית הרשאה – בדוק את המנוי שלך");

    struct Reason {
        const char* row;
        PlayerFailureReason reason;
        QString english;
        QString hebrew;
    };
    const Reason reasons[] = {
        {"refused", PlayerFailureReason::connectionRefused, "Connection refused by the server",
         "השרת דחה את החיבור"},
        {"host not found", PlayerFailureReason::hostNotFound, "Server not found", "השרת לא נמצא"},
        {"404", PlayerFailureReason::httpNotFound, "The server says the channel doesn't exist (404)",
         "לפי השרת הערוץ לא קיים (404)"},
        {"403", PlayerFailureReason::httpForbidden, "Access denied by the server (403)",
         "השרת חסם את הגישה (403)"},
        {"401", PlayerFailureReason::httpUnauthorized, "The server asks for a login (401)",
         "השרת דורש התחברות (401)"},
        {"timed out", PlayerFailureReason::timedOut, "The server didn't answer in time", "השרת לא ענה בזמן"},
        {"not media", PlayerFailureReason::notMedia, "This address doesn't lead to a video stream",
         "הכתובת הזאת לא מובילה לשידור וידאו"},
        {"playlist too large", PlayerFailureReason::playlistTooLarge,
         "The channel's playlist is too large to play", "רשימת ההשמעה של הערוץ גדולה מכדי לנגן אותה"},
    };
    // Eight reasons give sixteen rows. Each is shown once while reconnecting and once after giving
    // up: the pill changes between the two, the reason line must not.
    for (const Reason& reason : reasons) {
        QTest::addRow("reconnecting, %s", reason.row)
            << reconnecting(reason.reason) << OverlayWords{retrying, reason.english}
            << OverlayWords{retryingHe, reason.hebrew};
        QTest::addRow("gave up, %s", reason.row)
            << failed(PlayerErrorKind::other, reason.reason) << OverlayWords{unplayable, reason.english}
            << OverlayWords{unplayableHe, reason.hebrew};
    }
    // Without a known reason the second line has to be hidden, which `wordsFor` reports as an
    // empty text.
    QTest::newRow("reconnecting, no reason: the counter alone")
        << reconnecting(std::nullopt) << OverlayWords{retrying, {}} << OverlayWords{retryingHe, {}};
    QTest::newRow("gave up, no reason") << failed(PlayerErrorKind::other, std::nullopt)
                                        << OverlayWords{unplayable, {}} << OverlayWords{unplayableHe, {}};
    // The same 403 as above, but with kind `auth`: the pill now speaks of the subscription, and
    // the line below still names the exact refusal.
    QTest::newRow("login refused: says which refusal")
        << failed(PlayerErrorKind::auth, PlayerFailureReason::httpForbidden)
        << OverlayWords{authorization, "Access denied by the server (403)"}
        << OverlayWords{authorizationHe, "השרת חסם את הגישה (403)"};
    // A snapshot can carry a reason from an earlier failure into normal playback; the status has
    // to win, leaving both texts empty.
    QTest::newRow("playing: a reason left over is not shown")
        << PlayerSnapshot{}.copyWith(
               {.status = PlayerStatus::playing, .failureReason = PlayerFailureReason::timedOut})
        << OverlayWords{} << OverlayWords{};
}

void TestPlayerViews::overlayWords()
{
    QFETCH(PlayerSnapshot, snapshot);
    QFETCH(OverlayWords, english);
    QFETCH(OverlayWords, hebrew);

    Playing playing;
    SurfaceUnderTest surface(playing);
    // Has to come before `wordsFor`, which looks items up in the surface without checking that it
    // was created.
    QVERIFY(surface.loaded());
    QCOMPARE(surface.wordsFor(snapshot), english);
    surface.setLanguage(QStringLiteral("he"));
    // The snapshot is sent a second time after the switch, so the Hebrew words are read from the
    // same state as the English ones.
    QCOMPARE(surface.wordsFor(snapshot), hebrew);
}

void TestPlayerViews::placement_data()
{
    QTest::addColumn<AspectMode>("mode");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<VideoPlacement>("expected");

    const QSizeF square(400, 400);
    const QSizeF wide(1600, 900);
    // The smaller of 400 / 1600 and 400 / 900 is 0.25, giving 400x225; the remaining 175 is split
    // into 87.5 above and below.
    QTest::newRow("fit: bars above and below")
        << AspectMode::fit << square << wide << VideoPlacement{.drawn = QRectF(0, 87.5, 400, 225)};
    // Here height is the limit: 90 / 480 = 0.1875, giving 120x90 with 100 left on either side.
    QTest::newRow("fit: bars at the sides") << AspectMode::fit << QSizeF(320, 90) << QSizeF(640, 480)
                                            << VideoPlacement{.drawn = QRectF(100, 0, 120, 90)};
    // Fill takes the larger factor, 400 / 900, giving a width of 711.1. The negative x, (400 -
    // 711.1) / 2 = -155.6, is the part cut off at each side.
    QTest::newRow("fill: cropped at the sides")
        << AspectMode::fill << square << wide
        << VideoPlacement{.drawn = QRectF(-155.5555555555556, 0, 711.1111111111111, 400)};
    // The rectangle is the same as for fit; the distortion sits in the scale alone, 225 × 400 /
    // 225 = 400, which fills the height.
    QTest::newRow("stretch: drawn in shape, then scaled")
        << AspectMode::stretch << square << wide
        << VideoPlacement{.drawn = QRectF(0, 87.5, 400, 225), .xScale = 1, .yScale = 400.0 / 225};
    // With a size of zero there is no ratio to divide by, so the picture takes the whole area.
    QTest::newRow("picture size not known yet")
        << AspectMode::fill << square << QSizeF(0, 0) << VideoPlacement{.drawn = QRectF(0, 0, 400, 400)};
}

void TestPlayerViews::placement()
{
    QFETCH(AspectMode, mode);
    QFETCH(QSizeF, area);
    QFETCH(QSizeF, picture);
    QFETCH(VideoPlacement, expected);

    const VideoPlacement placed = placeVideo(mode, area, picture);
    QCOMPARE(placed.drawn, expected.drawn);
    QCOMPARE(placed.xScale, expected.xScale);
    QCOMPARE(placed.yScale, expected.yScale);
}

void TestPlayerViews::placementFollowsTheMode()
{
    // There is one provider for the whole process, so a mode set here outlasts this test.
    AspectModeProvider& modes = AspectModeProvider::instance();
    VideoPlacementView view;
    view.setProperty("area", QSizeF(400, 400));
    view.setProperty("picture", QSizeF(1600, 900));
    // Created after the two properties are set, so it counts only what the mode changes cause.
    QSignalSpy changed(&view, &VideoPlacementView::changed);

    modes.set(QStringLiteral("stretch"));
    QCOMPARE(modes.mode(), AspectMode::stretch);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.yScale(), 400.0 / 225);
    modes.set(QStringLiteral("zoom")); // not a mode: kept
    QCOMPARE(modes.modeName(), QStringLiteral("stretch"));
    modes.set(AspectMode::fit);
    // Two signals for three calls: stretch and fit each sent one, and the rejected "zoom" sent
    // none.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(view.yScale(), 1.0);
}

void TestPlayerViews::liveStreamView()
{
    HttpTestServer server;
    server.serveFile(QStringLiteral("/live.ts"), fixtures_.longTs());
    Playing playing;
    playing.addFavorites(1, server.url(QStringLiteral("/live.ts")));
    // Declared after `playing`, so the view is destroyed before the player state it was given.
    PlayerView view;
    view.setState(&playing.playerState);
    QCOMPARE(view.overlay(), QStringLiteral("hint"));
    QVERIFY(!view.playing());

    QVERIFY(playing.playerState.nowPlaying().playFavorite(1));
    // True as soon as the channel is chosen; the stream itself is awaited on the next line.
    QVERIFY(view.playing());
    QTRY_COMPARE_WITH_TIMEOUT(view.status(), QStringLiteral("playing"), eventTimeout);
    QVERIFY(view.live());
    QVERIFY(view.active());
    QVERIFY(view.atLiveEdge());
    QVERIFY(!view.behind());
    QCOMPARE(view.overlay(), QString());

    // While paused, the delay counts every second although the player reports nothing new.
    view.togglePause();
    QTRY_VERIFY_WITH_TIMEOUT(view.paused(), eventTimeout);
    QCOMPARE(view.overlay(), QStringLiteral("paused"));
    QVERIFY(view.active());
    QVERIFY(!view.atLiveEdge());
    // Started after the paused state has arrived, so the snapshot that announced the pause is not
    // counted.
    QSignalSpy snapshots(&view, &PlayerView::snapshotChanged);
    QList<qint64> delays;
    connect(&view, &PlayerView::delayChanged, this, [&] { delays.append(view.delayMs()); });
    QTRY_VERIFY_WITH_TIMEOUT(delays.size() >= 3, eventTimeout);
    // With no snapshot in between, the three changes of delay must have come from the view's own
    // clock.
    QCOMPARE(snapshots.count(), 0);
    QVERIFY(delays[0] < delays[1] && delays[1] < delays[2]);
    // The ticks come about a second apart, so the third cannot read less than two seconds.
    QVERIFY2(delays[2] >= 2000, qPrintable(QString::number(delays[2])));
    QVERIFY(view.behind());

    // One call both ends the pause and catches up, so the view must be playing, not paused and at
    // the live edge again.
    view.goLive();
    QTRY_COMPARE_WITH_TIMEOUT(view.status(), QStringLiteral("playing"), eventTimeout);
    QVERIFY(!view.paused());
    QVERIFY(!view.behind());
    QVERIFY(view.atLiveEdge());
}

void TestPlayerViews::onDemandView()
{
    Playing playing;
    PlayerView view;
    view.setState(&playing.playerState);
    playing.playerState.nowPlaying().playFile(fixtures_.mp4WithTracks()); // 6 s

    QTRY_COMPARE_WITH_TIMEOUT(view.status(), QStringLiteral("playing"), eventTimeout);
    QVERIFY(!view.live());
    QVERIFY(!view.atLiveEdge());
    // The length may become known after playback starts, so it is awaited; half a second either
    // way allows for how the container measures the 6 s.
    QTRY_VERIFY_WITH_TIMEOUT(view.durationMs() > 5500 && view.durationMs() < 6500, eventTimeout);

    // Leaves about one second of the file, so the end is reached by playing through it.
    view.seek(5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.status(), QStringLiteral("ended"), eventTimeout);
    QCOMPARE(view.overlay(), QStringLiteral("ended"));
    QVERIFY(view.positionMs() >= 5000);

    // Play again starts over.
    view.retry();
    QTRY_COMPARE_WITH_TIMEOUT(view.status(), QStringLiteral("playing"), eventTimeout);
    // The last position from the end may still be showing when the status changes, so the fall
    // below 5000 is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(view.positionMs() < 5000, eventTimeout);
}

void TestPlayerViews::channelNumbers_data()
{
    // `badge` is the text right after the last press, `message` the text once the digits are dealt
    // with. `lastHandled` is the result of the last press alone.
    QTest::addColumn<int>("favorites");
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<bool>("lastHandled");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("message");

    // The underscore shows that another digit is still accepted. The row "007" has none, because
    // three digits are the most a number holds.
    QTest::newRow("two digits") << 12 << Presses{{Qt::Key_1}, {Qt::Key_2}} << true << "12_"
                                << "F12"
                                << "";
    // After 1, 2, 3 the number is full, so the 4 begins a new one: the badge reads "4_" and
    // favourite 4 plays, not 123 or 1234.
    QTest::newRow("a fourth digit starts over")
        << 12 << Presses{{Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}} << true << "4_"
        << "F4"
        << "";
    QTest::newRow("leading zeros") << 12 << Presses{{Qt::Key_0}, {Qt::Key_0}, {Qt::Key_7}} << true << "007"
                                   << "F7"
                                   << "";
    QTest::newRow("Enter commits at once") << 12 << Presses{{Qt::Key_5}, {Qt::Key_Enter}} << true << ""
                                           << "F5"
                                           << "";
    QTest::newRow("no such favourite") << 8 << Presses{{Qt::Key_9}} << true << "9_"
                                       << ""
                                       << "No favorite number 9";
    QTest::newRow("Escape clears the digits") << 12 << Presses{{Qt::Key_3}, {Qt::Key_Escape}} << true << ""
                                              << ""
                                              << "";
    // Escape is taken only while digits are pending. Otherwise it has to be left unhandled, so
    // that it keeps its meaning elsewhere.
    QTest::newRow("Escape without digits is not handled") << 12 << Presses{{Qt::Key_Escape}} << false << ""
                                                          << ""
                                                          << "";
    // Repeats are refused and add nothing: the number stays 1 and does not grow to 111, and the
    // last press reports false.
    QTest::newRow("a held digit counts once")
        << 12 << Presses{{Qt::Key_1}, {Qt::Key_1, 0, true}, {Qt::Key_1, 0, true}} << false << "1_"
        << "F1"
        << "";
}

void TestPlayerViews::channelNumbers()
{
    QFETCH(int, favorites);
    QFETCH(Presses, presses);
    QFETCH(bool, lastHandled);
    QFETCH(QString, badge);
    QFETCH(QString, played);
    QFETCH(QString, message);

    Playing playing;
    // The favourites share one file, so the channel's name is the only thing that tells which was
    // chosen.
    playing.addFavorites(favorites, fixtures_.mp4WithTracks());
    RemoteKeys keys;
    keys.setProperty("state", QVariant::fromValue(&playing.playerState));
    keys.setDelays(commitDelay, messageTime);

    bool handled = false;
    for (const Press& press : presses) {
        handled = keys.press(press.key, press.scanCode, press.autoRepeat);
    }
    QCOMPARE(handled, lastHandled);
    QCOMPARE(keys.badge(), badge);

    if (played.isEmpty()) {
        // Twice the commit delay, 300 ms, is enough for a wrong choice to happen and be seen, yet
        // well within the time a message stays up.
        QTest::qWait(int(commitDelay.count()) * 2);
        QCOMPARE(playing.playingName(), QString());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(playing.playingName(), played, eventTimeout);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!keys.digitsPending(), eventTimeout);
    // Read soon after the digits are gone: the message for a missing favourite, or nothing when a
    // channel was found.
    QCOMPARE(keys.badge(), message);
    // The message goes away by itself.
    QTRY_COMPARE_WITH_TIMEOUT(keys.badge(), QString(), eventTimeout);
}

void TestPlayerViews::spaceTogglesPause()
{
    Playing playing;
    RemoteKeys keys;
    keys.setProperty("state", QVariant::fromValue(&playing.playerState));
    MpvPlayerController& player = playing.player;
    playing.playerState.nowPlaying().playFile(fixtures_.mp4WithTracks());
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);

    // Typing in a search field never reaches the player.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A small form is enough: a text field, and an item inside it. The inner item is not a text
    // field itself, so the keys have to look at its parents too.
    component.setData(
        "import QtQuick\nItem { TextInput { objectName: \"field\"; Item { objectName: \"inside\" } } }",
        QUrl());
    std::unique_ptr<QObject> form(component.create());
    QVERIFY2(form, qPrintable(component.errorString()));
    auto* field = form->findChild<QQuickItem*>(QStringLiteral("field"));
    auto* inside = form->findChild<QQuickItem*>(QStringLiteral("inside"));
    QVERIFY(!keys.press(Qt::Key_Space, 0, false, field));
    QVERIFY(!keys.press(Qt::Key_Space, 0, false, inside));
    // A digit typed in a field is text as well; the empty badge below shows it did not start a
    // channel number.
    QVERIFY(!keys.press(Qt::Key_4, 0, false, field));
    QCOMPARE(keys.badge(), QString());
    QVERIFY(!player.snapshot().pausedAt);

    // The form's root is neither a text field nor inside one, so the same key now does pause.
    QVERIFY(keys.press(Qt::Key_Space, 0, false, qobject_cast<QQuickItem*>(form.get())));
    QTRY_VERIFY_WITH_TIMEOUT(player.snapshot().pausedAt, eventTimeout);
    // No focus item is passed this time, and the media key undoes the pause that Space made.
    QVERIFY(keys.press(Qt::Key_MediaTogglePlayPause, 0, false));
    QTRY_VERIFY_WITH_TIMEOUT(!player.snapshot().pausedAt, eventTimeout);
}

void TestPlayerViews::letterKeysByPlace_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<bool>("handled");

    // Without a scan code there is no place to go by, so the key code decides.
    QTest::newRow("F by its key code") << Press{Qt::Key_F} << true;
    QTest::newRow("F by its place") << Press{Qt::Key_F, keyF} << true;
    // The Hebrew layout puts kaf where F is.
    QTest::newRow("another layout's letter at F's place") << Press{0x05DB, keyF} << true;
    // When both are known the place wins: this counts as G, which has no action, although the
    // letter typed is F.
    QTest::newRow("F typed where G is (another Latin layout)") << Press{Qt::Key_F, keyG} << false;
    QTest::newRow("a letter without an action") << Press{Qt::Key_G} << false;
    QTest::newRow("a held F") << Press{Qt::Key_F, keyF, true} << false;
}

void TestPlayerViews::letterKeysByPlace()
{
    QFETCH(Press, press);
    QFETCH(bool, handled);

    // Declared before `keys`, so it outlives the JavaScript map that `keys` is given.
    QJSEngine engine;
    // The map's one property is named by the numeric key code of F. `hits` is a global variable,
    // so the test can read it back from the engine.
    const QJSValue map = engine.evaluate(
        QStringLiteral("var hits = 0; ({ %1: function() { hits += 1 } })").arg(int(Qt::Key_F)));
    RemoteKeys keys;
    keys.setProperty("keyMap", QVariant::fromValue(map));

    QCOMPARE(keys.press(press.key, press.scanCode, press.autoRepeat), handled);
    // Counts the calls separately from the return value: a handled key must run its function
    // exactly once, a refused one not at all.
    QCOMPARE(engine.globalObject().property(QStringLiteral("hits")).toInt(), handled ? 1 : 0);
}

// QQuickItems need a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is being constructed, so setting
    // this any later would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestPlayerViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_views.moc"
