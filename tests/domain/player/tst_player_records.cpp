/*
 * Checks the small value types of the player: the HTTP headers built from a StreamRequest, and the
 * copy methods and derived values of StreamRequest, PlayerSnapshot and SubtitlePrefs. The copy
 * tests share one pattern: fill a record, copy it with a few changes and compare the whole result
 * with a hand-made expectation, so that a field lost on the way is noticed. Where a call gives
 * both a new value and the flag that clears it, the flag has to win. No test depends on another,
 * and the current time is passed in where a delay is computed.
 */
#include "domain/player/player_snapshot.h"
#include "domain/player/stream_request.h"
#include "domain/player/subtitle_prefs.h"

#include <QtTest>

using namespace std::chrono_literals;

using Headers = QList<std::pair<QString, QString>>;
// The alias is needed here: the macro would take the comma inside std::pair<QString, QString> for
// a separator between arguments. Registration lets the type be used as a test data column.
Q_DECLARE_METATYPE(Headers)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPlayerRecords : public QObject {
    Q_OBJECT

private slots:
    void headers_data();
    void headers();
    void fromStartKeepsAllButTheStart();
    void snapshotClearFlagsWin();
    void snapshotKeepsWhatIsNotGiven();
    void delayAndLiveEdge_data();
    void delayAndLiveEdge();
    void subtitlePrefsOffWins();
};

// A header is left out when its value is empty, and the referer also when it is absent. The lists
// are compared in order, so User-Agent has to come before Referer.
void TestPlayerRecords::headers_data()
{
    QTest::addColumn<QString>("userAgent");
    QTest::addColumn<std::optional<QString>>("referer");
    QTest::addColumn<Headers>("expected");

    const QString ua = QStringLiteral("Corvina/0.1");
    const QString ref = QStringLiteral("http://portal.example/");
    QTest::newRow("both") << ua << std::optional(ref) << Headers{{"User-Agent", ua}, {"Referer", ref}};
    // A referer that is present but empty is treated like none, so no header with an empty value
    // is sent.
    QTest::newRow("both empty") << QString() << std::optional(QString()) << Headers{};
    QTest::newRow("only referer") << QString() << std::optional(ref) << Headers{{"Referer", ref}};
    QTest::newRow("no referer") << ua << std::optional<QString>() << Headers{{"User-Agent", ua}};
}

void TestPlayerRecords::headers()
{
    QFETCH(QString, userAgent);
    QFETCH(std::optional<QString>, referer);
    QFETCH(Headers, expected);

    // Fields that are not named here keep their defaults; headers() is expected to depend on
    // userAgent and referer alone.
    const StreamRequest request{
        .url = QStringLiteral("http://tv/1.ts"), .userAgent = userAgent, .referer = referer};
    QCOMPARE(request.headers(), expected);
}

// fromStart() returns a copy without the start position and leaves the rest as it was.
void TestPlayerRecords::fromStartKeepsAllButTheStart()
{
    const StreamRequest request{.url = QStringLiteral("/films/a.mkv"),
                                .userAgent = QStringLiteral("UA"),
                                .referer = QStringLiteral("R"),
                                .live = false,
                                .start = 42s};
    // The expectation is a copy with just start reset. Comparing whole records also covers the
    // url, user agent, referer and live flag.
    StreamRequest expected = request;
    expected.start.reset();
    QCOMPARE(request.fromStart(), expected);
}

// copyWith can't express "set to nothing" with an absent value, because absent means keep. The
// clear flags fill that gap, and this test fixes what happens when a flag and a new value meet.
void TestPlayerRecords::snapshotClearFlagsWin()
{
    PlayerSnapshot snapshot;
    snapshot = snapshot.copyWith({.errorKind = PlayerErrorKind::auth,
                                  .failureReason = PlayerFailureReason::httpForbidden,
                                  .subtitleTrackId = QStringLiteral("2")});
    // Makes sure the first copy really stored a value; otherwise the cleared checks below could
    // pass without anything having been cleared.
    QCOMPARE(snapshot.failureReason, PlayerFailureReason::httpForbidden);
    // Gives new values and clear flags for the same fields at once. Neither the old value ("2" for
    // the subtitle track) nor the new one ("3") may survive.
    const PlayerSnapshot cleared = snapshot.copyWith({.errorKind = PlayerErrorKind::other,
                                                      .failureReason = PlayerFailureReason::timedOut,
                                                      .subtitleTrackId = QStringLiteral("3"),
                                                      .pausedAt = QDateTime::currentDateTime(),
                                                      .clearError = true,
                                                      .clearFailureReason = true,
                                                      .clearPaused = true,
                                                      .clearSubtitle = true});
    QVERIFY(!cleared.errorKind);
    QVERIFY(!cleared.failureReason);
    QVERIFY(!cleared.pausedAt);
    QVERIFY(!cleared.subtitleTrackId);
}

// Fields not named in the copyWith call must keep their values, across plain numbers, lists,
// optional ids and durations.
void TestPlayerRecords::snapshotKeepsWhatIsNotGiven()
{
    PlayerSnapshot snapshot;
    // Set directly, not through copyWith, so that the last check can show that two copies in a row
    // have carried it along.
    snapshot.live = false;
    snapshot =
        snapshot.copyWith({.status = PlayerStatus::playing,
                           .width = 1280,
                           .height = 720,
                           .audioTracks = QList<TrackInfo>{{QStringLiteral("1"), {}, QStringLiteral("eng")}},
                           .audioTrackId = QStringLiteral("1"),
                           .duration = 90s,
                           .subtitleDelay = 250ms});
    const PlayerSnapshot next = snapshot.copyWith({.status = PlayerStatus::buffering});
    // Differs from snapshot in status alone, so the comparison fails if buffering resets the size,
    // tracks, duration or subtitle delay.
    PlayerSnapshot expected = snapshot;
    expected.status = PlayerStatus::buffering;
    QCOMPARE(next, expected);
    QVERIFY(!next.live); // never changed by copyWith
}

// The delay is the distance behind live plus the time since pausing: 10 s behind and paused 5 s
// ago gives 15 s. The live edge needs all of: playing, not paused and less than two seconds
// behind.
void TestPlayerRecords::delayAndLiveEdge_data()
{
    QTest::addColumn<int>("behindSeconds");
    QTest::addColumn<int>("pausedSecondsAgo"); // negative: not paused
    QTest::addColumn<PlayerStatus>("status");
    QTest::addColumn<int>("expectedDelaySeconds");
    QTest::addColumn<bool>("atLiveEdge");

    QTest::newRow("behind and paused") << 10 << 5 << PlayerStatus::playing << 15 << false;
    QTest::newRow("behind, not paused") << 10 << -1 << PlayerStatus::playing << 10 << false;
    // One second still counts as the edge and the next row's two seconds do not, so the limit lies
    // above 1 and at most at 2.
    QTest::newRow("at the edge") << 1 << -1 << PlayerStatus::playing << 1 << true;
    QTest::newRow("two seconds is behind") << 2 << -1 << PlayerStatus::playing << 2 << false;
    // Has the same delay of 1 s as the row "at the edge", but the pause alone takes it off the
    // edge.
    QTest::newRow("paused at the edge") << 0 << 1 << PlayerStatus::playing << 1 << false;
    // No delay at all, yet not at the edge, because the status is not playing.
    QTest::newRow("buffering at the edge") << 0 << -1 << PlayerStatus::buffering << 0 << false;
}

void TestPlayerRecords::delayAndLiveEdge()
{
    QFETCH(int, behindSeconds);
    QFETCH(int, pausedSecondsAgo);
    QFETCH(PlayerStatus, status);
    QFETCH(int, expectedDelaySeconds);
    QFETCH(bool, atLiveEdge);

    // Read once and used both for pausedAt and for delayAt(). Two readings of the clock would
    // differ by some milliseconds and break the exact comparison.
    const QDateTime now = QDateTime::currentDateTime();
    PlayerSnapshot snapshot;
    snapshot = snapshot.copyWith({.status = status, .behindLive = std::chrono::seconds(behindSeconds)});
    if (pausedSecondsAgo >= 0) {
        // A second copy on top of the first, which keeps status and behindLive. Without this step
        // pausedAt stays unset and adds nothing to the delay.
        snapshot = snapshot.copyWith({.pausedAt = now.addSecs(-pausedSecondsAgo)});
    }
    QCOMPARE(snapshot.delayAt(now), std::chrono::milliseconds(std::chrono::seconds(expectedDelaySeconds)));
    QCOMPARE(snapshot.atLiveEdge(), atLiveEdge);
}

// The arguments of copyWith are language, off, position and scale. An absent one keeps the old
// value, and off = true removes the language even if a new one is given, leaving scale and
// position untouched.
void TestPlayerRecords::subtitlePrefsOffWins()
{
    const SubtitlePrefs prefs{.language = QStringLiteral("he"), .scale = 1.5, .position = 80};
    QCOMPARE(prefs.copyWith(QStringLiteral("en"), true), (SubtitlePrefs{.scale = 1.5, .position = 80}));
    QCOMPARE(prefs.copyWith(std::nullopt, false, 60),
             (SubtitlePrefs{.language = QStringLiteral("he"), .scale = 1.5, .position = 60}));
    // With off = false the new language is taken. The absent position stays at 80 while the scale
    // after it changes from 1.5 to 2.0.
    QCOMPARE(prefs.copyWith(QStringLiteral("en"), false, std::nullopt, 2.0),
             (SubtitlePrefs{.language = QStringLiteral("en"), .scale = 2.0, .position = 80}));
}

// Runs without any application object; nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestPlayerRecords)
#include "tst_player_records.moc"
