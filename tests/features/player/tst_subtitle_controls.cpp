/*
 * Checks the subtitle text helpers against tables of inputs, and the subtitle control against a
 * player that only records what it is asked. A call on the control goes through PlayerState to the
 * recording engine, which keeps it as a line of text in calls; report() plays the engine's part
 * and sends a snapshot the other way. A test that builds on a new track or delay therefore reports
 * it before the next step. Recorded calls pile up, so tests clear them before the action they
 * measure.
 */
#include "app/app_state.h"
#include "app/player_state.h"
#include "features/player/subtitle_control.h"
#include "features/player/subtitle_text.h"
#include "recording_player.h"
#include "test_store.h"

#include <QtTest>

using namespace std::chrono_literals;

// addColumn and QFETCH store and fetch table cells through QMetaType, which these declarations
// make aware of the types. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TrackInfo)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(SubtitleToggle)

namespace {

// A missing title and an empty one are different inputs: {} gives no title at all, "" a title
// without text. The trackName table uses both.
TrackInfo track(const QString& id, std::optional<QString> title, std::optional<QString> language)
{
    return {id, std::move(title), std::move(language)};
}

// The subtitle control over a store, its state and a player that records what it is asked.
struct Control {
    // Members are built in this order and destroyed in reverse. The state needs the store, and the
    // player needs the state and the engine, so moving a line up would hand a constructor an
    // object that does not exist yet.
    TestStore store;
    AppState state{store.db(), store.path()};
    RecordingPlayer engine;
    PlayerState player{state, engine};
    SubtitleControl subtitles;

    Control()
    {
        subtitles.setState(&player);
        // Drops whatever construction and attaching the player sent to the engine, so that a test
        // sees only the calls it caused.
        engine.calls.clear();
    }

    // What the engine would report after a change.
    void report(QList<TrackInfo> tracks, std::optional<QString> shown = {},
                std::chrono::milliseconds delay = 0ms)
    {
        // Each report starts from a new snapshot, so nothing carries over from the one before:
        // report({}) also says that no track is shown and that the delay is zero. Tests repeat the
        // tracks and the id they want to keep.
        PlayerSnapshot snapshot;
        snapshot.subtitleTracks = std::move(tracks);
        snapshot.subtitleTrackId = std::move(shown);
        snapshot.subtitleDelay = delay;
        emit engine.snapshots(snapshot);
    }
};

} // namespace

class TestSubtitleControls : public QObject {
    Q_OBJECT

private slots:
    void trackName_data();
    void trackName();
    void delayText_data();
    void delayText();
    void toggleChoice_data();
    void toggleChoice();
    void cKeySwitchesOnInThePreferredLanguageAndOff();
    void xKeyTwiceDelaysByTwoTenths();
    void resetRestoresSizeHeightAndDelay();
    void menuEntries();
    void languagesListAPreferenceWithoutName();
};

void TestSubtitleControls::trackName_data()
{
    QTest::addColumn<TrackInfo>("track");
    QTest::addColumn<QString>("expected");

    // Title and language are joined by " · ", and a missing part takes the separator with it. A
    // language is named in itself: "heb" gives עברית, "fre" gives Français.
    QTest::newRow("title and known language") << track("1", "SDH", "eng") << QStringLiteral("SDH · English");
    QTest::newRow("language in itself") << track("2", {}, "heb") << QStringLiteral("עברית");
    QTest::newRow("unknown short code kept") << track("3", {}, "xx") << QStringLiteral("xx");
    // An unknown code such as "xx" is shown as it stands, but "und" counts as no language, so this
    // track has no name at all.
    QTest::newRow("undetermined language") << track("4", {}, "und") << QString();
    QTest::newRow("neither") << track("5", {}, {}) << QString();
    QTest::newRow("empty title") << track("6", "", "fre") << QStringLiteral("Français");
    QTest::newRow("title only") << track("7", "Commentary", {}) << QStringLiteral("Commentary");
}

void TestSubtitleControls::trackName()
{
    QFETCH(TrackInfo, track);
    QFETCH(QString, expected);
    // The leading :: is needed, because inside this class the plain name finds the test slot,
    // which takes no arguments.
    QCOMPARE(::trackName(track), expected);
}

void TestSubtitleControls::delayText_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << 0 << "0.0s";
    QTest::newRow("two tenths") << 200 << "+0.2s";
    // Negative delays carry U+2212, the true minus sign, so a comparison with an ASCII hyphen
    // would fail.
    QTest::newRow("earlier") << -1200 << QStringLiteral("\u22121.2s");
    // The sign follows the rounded value: 40 ms is 0.04 s, rounds to 0.0 and gets no plus. In the
    // next row -50 ms is -0.05 s, and the half rounds away from zero to 0.1.
    QTest::newRow("rounds to nothing") << 40 << "0.0s";
    QTest::newRow("rounds up") << -50 << QStringLiteral("\u22120.1s");
    QTest::newRow("whole seconds") << 12000 << "+12.0s";
}

void TestSubtitleControls::delayText()
{
    QFETCH(int, milliseconds);
    QFETCH(QString, expected);
    QCOMPARE(subtitleDelayText(std::chrono::milliseconds(milliseconds)), expected);
}

void TestSubtitleControls::toggleChoice_data()
{
    QTest::addColumn<QList<TrackInfo>>("tracks");
    QTest::addColumn<std::optional<QString>>("shown");
    QTest::addColumn<std::optional<QString>>("preferred");
    QTest::addColumn<SubtitleToggle>("expected");

    // Tracks carry three-letter codes and the preference a two-letter one, so "fr" has to match
    // "fra" for the rows below.
    const TrackInfo english = track("1", {}, "eng");
    const TrackInfo french = track("2", {}, "fra");
    const QList<TrackInfo> both{english, french};
    // A shown track decides before the preference does: track 2 is on, so the answer is to act and
    // show no track, although "fr" would pick that same track. A default SubtitleToggle stands for
    // doing nothing.
    QTest::newRow("shown: off") << both << std::optional<QString>("2") << std::optional<QString>("fr")
                                << SubtitleToggle{true, std::nullopt};
    QTest::newRow("the preferred language")
        << both << std::optional<QString>() << std::optional<QString>("fr") << SubtitleToggle{true, french};
    QTest::newRow("none in it: the first")
        << both << std::optional<QString>() << std::optional<QString>("de") << SubtitleToggle{true, english};
    QTest::newRow("no preference: the first")
        << both << std::optional<QString>() << std::optional<QString>() << SubtitleToggle{true, english};
    QTest::newRow("no tracks: nothing")
        << QList<TrackInfo>{} << std::optional<QString>() << std::optional<QString>("fr") << SubtitleToggle{};
}

void TestSubtitleControls::toggleChoice()
{
    QFETCH(QList<TrackInfo>, tracks);
    QFETCH(std::optional<QString>, shown);
    QFETCH(std::optional<QString>, preferred);
    QFETCH(SubtitleToggle, expected);

    PlayerSnapshot snapshot;
    snapshot.subtitleTracks = tracks;
    snapshot.subtitleTrackId = shown;
    QCOMPARE(subtitleToggle(snapshot, preferred), expected);
}

void TestSubtitleControls::cKeySwitchesOnInThePreferredLanguageAndOff()
{
    Control control;
    control.subtitles.setLanguage(QStringLiteral("fr"));
    // Tracks 2 and 3 are both in the preferred language, here coded "fre" instead of the table's
    // "fra"; the first match, track 2, has to win.
    const QList<TrackInfo> tracks{track("1", {}, "eng"), track("2", "Forced", "fre"), track("3", {}, "fre")};
    control.report(tracks);
    control.engine.calls.clear();

    control.subtitles.toggle();
    QCOMPARE(control.engine.calls.first(), QStringLiteral("setSubtitleTrack 2"));
    QCOMPARE(control.subtitles.language(), QStringLiteral("fr"));

    control.report(tracks, QStringLiteral("2"));
    QVERIFY(control.subtitles.shown());
    control.engine.calls.clear();
    control.subtitles.toggle();
    QCOMPARE(control.engine.calls.first(), QStringLiteral("setSubtitleTrack off"));
    // Off is remembered as the preference.
    QCOMPARE(control.subtitles.language(), QString());
    QVERIFY(control.engine.calls.contains(QStringLiteral("setSubtitlePreference off")));

    // Without tracks the key does nothing.
    control.report({});
    control.engine.calls.clear();
    control.subtitles.toggle();
    QVERIFY(control.engine.calls.isEmpty());
}

void TestSubtitleControls::xKeyTwiceDelaysByTwoTenths()
{
    Control control;
    control.report({track("1", {}, "eng")}, QStringLiteral("1"));
    // The engine is sent the whole delay, not the step. From a reported 0 ms the first nudge asks
    // for 100; once 100 ms is reported, the second asks for 200.
    control.subtitles.nudgeDelay(100);
    QCOMPARE(control.engine.calls, QStringList{"setSubtitleDelay 100"});
    control.report({track("1", {}, "eng")}, QStringLiteral("1"), 100ms);
    control.subtitles.nudgeDelay(100);
    QCOMPARE(control.engine.calls.last(), QStringLiteral("setSubtitleDelay 200"));
    control.report({track("1", {}, "eng")}, QStringLiteral("1"), 200ms);
    QCOMPARE(control.subtitles.delayText(), QStringLiteral("+0.2s"));
}

void TestSubtitleControls::resetRestoresSizeHeightAndDelay()
{
    Control control;
    control.subtitles.setScale(1.6);
    control.subtitles.setPosition(70);
    // The delay comes in as the engine's value, while size and height were set on the control and
    // must outlast this snapshot.
    control.report({}, {}, -300ms);
    QCOMPARE(control.subtitles.scale(), 1.6);
    QCOMPARE(control.subtitles.position(), 70);

    control.engine.calls.clear();
    control.subtitles.reset();
    QCOMPARE(control.subtitles.scale(), 1.0);
    QCOMPARE(control.subtitles.position(), 100);
    QVERIFY2(control.engine.calls.contains(QStringLiteral("setSubtitleDelay 0")),
             qPrintable(control.engine.calls.join(u", ")));
    // The recorded style holds the height first and then the size, both back at their defaults of
    // 100 and 1.
    QVERIFY(control.engine.calls.contains(QStringLiteral("setSubtitleStyle 100 1")));
}

void TestSubtitleControls::menuEntries()
{
    Control control;
    QSignalSpy changes(&control.subtitles, &SubtitleControl::snapshotChanged);
    control.report({track("1", "SDH", "eng"), track("3", {}, {})}, QStringLiteral("3"));
    // The tracks and the shown id both change in this report, yet the signal comes only once.
    QCOMPARE(changes.size(), 1);

    const QVariantList tracks = control.subtitles.tracks();
    QCOMPARE(tracks.size(), 2);
    const QVariantMap first = tracks.at(0).toMap();
    const QVariantMap second = tracks.at(1).toMap();
    QCOMPARE(first.value("name").toString(), QStringLiteral("SDH · English"));
    QCOMPARE(first.value("selected").toBool(), false);
    QCOMPARE(second.value("id").toString(), QStringLiteral("3"));
    QCOMPARE(second.value("name").toString(), QString());
    QCOMPARE(second.value("selected").toBool(), true);

    control.engine.calls.clear();
    // A track the stream no longer lists is not asked for.
    control.subtitles.chooseTrack(QStringLiteral("9"));
    QVERIFY(control.engine.calls.isEmpty());
    control.subtitles.chooseTrack(QStringLiteral("1"));
    QCOMPARE(control.engine.calls.first(), QStringLiteral("setSubtitleTrack 1"));
    // Choosing a track also moves the preference to its language, in the two-letter form: "eng"
    // becomes "en".
    QCOMPARE(control.subtitles.language(), QStringLiteral("en"));
}

void TestSubtitleControls::languagesListAPreferenceWithoutName()
{
    Control control;
    control.subtitles.setLanguage(QStringLiteral("fr"));
    QVariantList languages = control.subtitles.languages();
    // "fr" is already among the 18 listed languages, so nothing is added. "ja" is not, so below it
    // goes in front as a 19th entry, with its code for a name.
    QCOMPARE(languages.size(), 18);
    QCOMPARE(languages.first().toMap().value("name").toString(), QStringLiteral("עברית"));

    control.subtitles.setLanguage(QStringLiteral("ja"));
    languages = control.subtitles.languages();
    QCOMPARE(languages.size(), 19);
    QCOMPARE(languages.first().toMap().value("code").toString(), QStringLiteral("ja"));
    QCOMPARE(languages.first().toMap().value("name").toString(), QStringLiteral("ja"));
}

// The Q_OBJECT class is declared in this .cpp, so moc's output has to be included after it, or its
// meta-object code would be missing.
QTEST_MAIN(TestSubtitleControls)
#include "tst_subtitle_controls.moc"
