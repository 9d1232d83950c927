/*
 * Tests SubtitlePrefsNotifier against a settings store and a player that records the calls it
 * receives. One data table prepares stored settings and checks what construction reads from them;
 * the other applies a single action to a notifier built on an empty store. The action's result is
 * compared in memory, through the Qt properties, in the signal count, in the player's calls and in
 * the stored rows. Writes go through StoreWriter, so a test waits for them before it reads the
 * store back or builds a second notifier on it.
 */
#include "app/subtitle_prefs_notifier.h"
#include "recording_player.h"
#include "store_writes.h"
#include "test_store.h"

#include <functional>
#include <QtTest>

using PrefsAction = std::function<void(SubtitlePrefsNotifier&)>;

// QTest columns and QFETCH pass values through Qt's meta-type system, so the types used as columns
// are declared to it.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(SubtitlePrefs)
Q_DECLARE_METATYPE(PrefsAction)

char* toString(const SubtitlePrefs& prefs)
{
    // QCOMPARE prints this text when two preferences differ. A missing language shows as <off>, so
    // prefs(std::nullopt) reads "<off> scale 1 position 100".
    return QTest::toString(QStringLiteral("%1 scale %2 position %3")
                               .arg(prefs.language.value_or(QStringLiteral("<off>")))
                               .arg(prefs.scale)
                               .arg(prefs.position));
}

namespace {

const QString languageKey = QStringLiteral("subtitle_lang");
const QString scaleKey = QStringLiteral("subtitle_scale");
const QString positionKey = QStringLiteral("subtitle_pos");
const QString hebrew = QStringLiteral("he");

std::optional<QString> text(const char* value)
{
    // The result holds a value even for "", which lets a row tell an empty stored text from a key
    // that was not stored.
    return QString::fromLatin1(value);
}

// The defaults are the values expected when no scale or position is stored, so rows name only what
// differs. A language of std::nullopt stands for subtitles off.
SubtitlePrefs prefs(std::optional<QString> language, double scale = 1.0, int position = 100)
{
    return {std::move(language), scale, position};
}

// What the holder sends the player for a preference.
QStringList pushed(const SubtitlePrefs& prefs)
{
    // The order of the two calls matters to QCOMPARE, and the style call puts position before
    // scale: prefs(hebrew, 2.5) gives "setSubtitlePreference he", then "setSubtitleStyle 100 2.5".
    return {QStringLiteral("setSubtitlePreference ") + prefs.language.value_or(QStringLiteral("off")),
            QStringLiteral("setSubtitleStyle %1 %2").arg(prefs.position).arg(prefs.scale)};
}

} // namespace

class TestSubtitlePrefsNotifier : public QObject {
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void operations_data();
    void operations();
};

void TestSubtitlePrefsNotifier::build_data()
{
    QTest::addColumn<std::optional<QString>>("storedLanguage");
    QTest::addColumn<std::optional<QString>>("storedScale");
    QTest::addColumn<std::optional<QString>>("storedPosition");
    QTest::addColumn<SubtitlePrefs>("expected");

    const std::optional<QString> none;
    QTest::newRow("first start with a Hebrew interface") << none << none << none << prefs(hebrew);
    // The stored word "off" is a choice and gives no language, while a missing key falls back to
    // the interface language.
    QTest::newRow("off") << text("off") << none << none << prefs(std::nullopt);
    QTest::newRow("stored language wins over the interface's")
        << text("fr") << none << none << prefs(text("fr"));
    QTest::newRow("empty language reads as missing") << text("") << none << none << prefs(hebrew);
    // Each number that can't be parsed falls back to its own default, here 1.0 and 100.
    QTest::newRow("unreadable numbers") << none << text("big") << text("low") << prefs(hebrew);
    // The setters limit these values to 2.50 and 40, as operations_data() shows, but loading takes
    // 3.00 and 10 as they stand.
    QTest::newRow("stored numbers are not clamped again")
        << none << text("3.00") << text("10") << prefs(hebrew, 3.0, 10);
}

void TestSubtitlePrefsNotifier::build()
{
    QFETCH(std::optional<QString>, storedLanguage);
    QFETCH(std::optional<QString>, storedScale);
    QFETCH(std::optional<QString>, storedPosition);
    QFETCH(SubtitlePrefs, expected);

    TestStore store;
    // Skips absent values so that the key stays out of the store and the notifier meets a missing
    // setting.
    const auto storeIfGiven = [&](const QString& key, const std::optional<QString>& value) {
        if (value) {
            store.db().setSetting(key, value);
        }
    };
    storeIfGiven(languageKey, storedLanguage);
    storeIfGiven(scaleKey, storedScale);
    storeIfGiven(positionKey, storedPosition);
    RecordingPlayer player;

    StoreWriter writer(store.path());
    // The constructor reads the settings and pushes them to the player, so the store must be
    // filled before this line.
    const SubtitlePrefsNotifier notifier(store.db(), writer, player, hebrew);

    QCOMPARE(notifier.prefs(), expected);
    QCOMPARE(player.calls, pushed(expected));
    // Reading the settings writes nothing back.
    QCOMPARE(store.db().getSetting(languageKey), storedLanguage);
    QCOMPARE(store.db().getSetting(scaleKey), storedScale);
    QCOMPARE(store.db().getSetting(positionKey), storedPosition);
}

void TestSubtitlePrefsNotifier::operations_data()
{
    QTest::addColumn<PrefsAction>("action");
    QTest::addColumn<SubtitlePrefs>("expected");
    // Holds just the track call; operations() works out the preference calls that should follow
    // it.
    QTest::addColumn<QStringList>("trackCalls");
    QTest::addColumn<std::optional<QString>>("storedLanguage");
    QTest::addColumn<std::optional<QString>>("storedScale");
    QTest::addColumn<std::optional<QString>>("storedPosition");

    const auto choose = [](std::optional<TrackInfo> track) {
        // Captures the track by copy, because the action runs in operations() after this function
        // has returned.
        return PrefsAction([track](SubtitlePrefsNotifier& n) { n.choose(track); });
    };
    const auto track = [](const char* id, std::optional<QString> language) {
        return std::optional(
            TrackInfo{QString::fromLatin1(id), QStringLiteral("Subtitles"), std::move(language)});
    };
    const std::optional<QString> none;

    // Only the language changes, yet all three keys are written, the scale with two decimals.
    QTest::newRow("choose Off") << choose(std::nullopt) << prefs(std::nullopt)
                                << QStringList{"setSubtitleTrack off"} << text("off") << text("1.00")
                                << text("100");
    QTest::newRow("choose a track: its normalised language becomes the preference")
        << choose(track("3", text("eng"))) << prefs(text("en")) << QStringList{"setSubtitleTrack 3"}
        << text("en") << text("1.00") << text("100");
    // With no language to learn from the track, nothing is stored and only the track call reaches
    // the player.
    QTest::newRow("choose a track without a language: preference kept")
        << choose(track("2", none)) << prefs(hebrew) << QStringList{"setSubtitleTrack 2"} << none << none
        << none;
    QTest::newRow("choose a track tagged und: preference kept")
        << choose(track("2", text("und"))) << prefs(hebrew) << QStringList{"setSubtitleTrack 2"} << none
        << none << none;
    QTest::newRow("setLanguage") << PrefsAction([](SubtitlePrefsNotifier& n) {
        n.setLanguage(QStringLiteral("fr"));
    }) << prefs(text("fr")) << QStringList()
                                 << text("fr") << text("1.00") << text("100");
    // 3 is cut to the upper limit 2.5. The interface language "he" is stored too, although nobody
    // chose it, because a write covers all three settings.
    QTest::newRow("setScale(3) stores 2.50")
        << PrefsAction([](SubtitlePrefsNotifier& n) { n.setScale(3); }) << prefs(hebrew, 2.5) << QStringList()
        << text("he") << text("2.50") << text("100");
    QTest::newRow("setScale(0.2) stores 0.50")
        << PrefsAction([](SubtitlePrefsNotifier& n) { n.setScale(0.2); }) << prefs(hebrew, 0.5)
        << QStringList() << text("he") << text("0.50") << text("100");
    QTest::newRow("setPosition(10) stores 40")
        << PrefsAction([](SubtitlePrefsNotifier& n) { n.setPosition(10); }) << prefs(hebrew, 1.0, 40)
        << QStringList() << text("he") << text("1.00") << text("40");
    // 120 is cut to 100, the value already in use, so prefsChanged stays silent while the store
    // and the player still get the preference.
    QTest::newRow("setPosition(120) stays at 100 and stores the preference")
        << PrefsAction([](SubtitlePrefsNotifier& n) { n.setPosition(120); }) << prefs(hebrew) << QStringList()
        << text("he") << text("1.00") << text("100");
}

void TestSubtitlePrefsNotifier::operations()
{
    QFETCH(PrefsAction, action);
    QFETCH(SubtitlePrefs, expected);
    QFETCH(QStringList, trackCalls);
    QFETCH(std::optional<QString>, storedLanguage);
    QFETCH(std::optional<QString>, storedScale);
    QFETCH(std::optional<QString>, storedPosition);

    TestStore store;
    RecordingPlayer player;
    StoreWriter writer(store.path());
    SubtitlePrefsNotifier notifier(store.db(), writer, player, hebrew);
    const SubtitlePrefs before = notifier.prefs();
    // Drops the calls made by the constructor, so that only those caused by the action are
    // compared.
    player.calls.clear();
    QSignalSpy changes(&notifier, &SubtitlePrefsNotifier::prefsChanged);

    action(notifier);

    QCOMPARE(notifier.prefs(), expected);
    QCOMPARE(notifier.property("language").toString(), expected.language.value_or(QString()));
    QCOMPARE(notifier.property("scale").toDouble(), expected.scale);
    QCOMPARE(notifier.property("position").toInt(), expected.position);
    // Expects a signal only for a real change: setPosition(120) ends where it began and gives 0.
    QCOMPARE(changes.count(), expected == before ? 0 : 1);
    // The track is shown first; any stored change of preference is pushed after it.
    const QStringList preferenceCalls = storedLanguage ? pushed(expected) : QStringList();
    // A missing storedLanguage marks the rows that store nothing, and those push nothing either.
    // Choosing track 3 tagged "eng" gives "setSubtitleTrack 3", "setSubtitlePreference en",
    // "setSubtitleStyle 100 1".
    QCOMPARE(player.calls, trackCalls + preferenceCalls);
    waitForWrites(writer);
    QCOMPARE(store.db().getSetting(languageKey), storedLanguage);
    QCOMPARE(store.db().getSetting(scaleKey), storedScale);
    QCOMPARE(store.db().getSetting(positionKey), storedPosition);

    // The next run starts from what was stored.
    RecordingPlayer nextPlayer;
    const SubtitlePrefsNotifier restarted(store.db(), writer, nextPlayer, hebrew);
    // Rows that stored nothing pass as well, since the second notifier gets the same interface
    // language to fall back on.
    QCOMPARE(restarted.prefs(), expected);
    QCOMPARE(nextPlayer.calls, pushed(expected));
}

// Runs the tests with a QCoreApplication, so they have an event loop but need no display.
QTEST_GUILESS_MAIN(TestSubtitlePrefsNotifier)
#include "tst_subtitle_prefs_notifier.moc"
