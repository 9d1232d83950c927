/*
 * Tests how VolumeNotifier loads, changes, stores and announces the volume, with a player that
 * records the calls it gets. Level and mute are kept apart: the player hears 0 while muted, but
 * the level survives in memory and in the store. One table covers construction from stored
 * settings, the other a single action from a given start. After the action and the wait for its
 * writes, a second notifier on the same store shows what the next run would begin with.
 */
#include "app/volume_notifier.h"
#include "recording_player.h"
#include "store_writes.h"
#include "test_store.h"

#include <functional>
#include <QtTest>

using VolumeAction = std::function<void(VolumeNotifier&)>;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(VolumeState)
Q_DECLARE_METATYPE(VolumeAction)

char* toString(const VolumeState& state)
{
    // Failure text for QCOMPARE, such as "40 muted" or "37.6".
    return QTest::toString(QStringLiteral("%1%2").arg(state.level).arg(state.muted ? " muted" : ""));
}

namespace {

const QString volumeKey = QStringLiteral("volume");
const QString mutedKey = QStringLiteral("muted");

std::optional<QString> text(const char* value)
{
    return QString::fromLatin1(value);
}

// A list of exactly one call, so a missing or repeated setVolume fails the comparison.
QStringList volumeCall(int level)
{
    return {QStringLiteral("setVolume %1").arg(level)};
}

} // namespace

class TestVolumeNotifier : public QObject {
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void operations_data();
    void operations();
};

void TestVolumeNotifier::build_data()
{
    QTest::addColumn<std::optional<QString>>("storedVolume");
    QTest::addColumn<std::optional<QString>>("storedMuted");
    QTest::addColumn<VolumeState>("expected");
    QTest::addColumn<int>("playerVolume");

    const std::optional<QString> none;
    QTest::newRow("no stored settings") << none << none << VolumeState{100, false} << 100;
    QTest::newRow("volume not a number") << text("loud") << none << VolumeState{100, false} << 100;
    QTest::newRow("volume nan") << text("nan") << none << VolumeState{100, false} << 100;
    // Mute reaches the player as volume 0, while the state keeps 40 for later.
    QTest::newRow("muted plays silently") << text("40") << text("1") << VolumeState{40, true} << 0;
    QTest::newRow("only 1 means muted") << text("40") << text("true") << VolumeState{40, false} << 40;
}

void TestVolumeNotifier::build()
{
    QFETCH(std::optional<QString>, storedVolume);
    QFETCH(std::optional<QString>, storedMuted);
    QFETCH(VolumeState, expected);
    QFETCH(int, playerVolume);

    TestStore store;
    // Writes only what the row gives, so that a missing setting is really missing when the
    // constructor reads it.
    if (storedVolume) {
        store.db().setSetting(volumeKey, storedVolume);
    }
    if (storedMuted) {
        store.db().setSetting(mutedKey, storedMuted);
    }
    RecordingPlayer player;

    StoreWriter writer(store.path());
    const VolumeNotifier notifier(store.db(), writer, player);

    QCOMPARE(notifier.state(), expected);
    QCOMPARE(notifier.property("level").toDouble(), expected.level);
    QCOMPARE(notifier.property("muted").toBool(), expected.muted);
    QCOMPARE(player.calls, volumeCall(playerVolume));
    // Reading the settings writes nothing back.
    QCOMPARE(store.db().getSetting(volumeKey), storedVolume);
    QCOMPARE(store.db().getSetting(mutedKey), storedMuted);
}

void TestVolumeNotifier::operations_data()
{
    // Start values are given as text because they go straight into the store before the notifier
    // is built.
    QTest::addColumn<QString>("startVolume");
    QTest::addColumn<QString>("startMuted");
    QTest::addColumn<VolumeAction>("action");
    QTest::addColumn<VolumeState>("expected");
    QTest::addColumn<int>("playerVolume");
    QTest::addColumn<QString>("storedVolume");
    QTest::addColumn<QString>("storedMuted");
    QTest::addColumn<bool>("notifies");

    const auto step = [](double delta) {
        // Captures delta by value, since the action runs after this function has returned.
        return VolumeAction([delta](VolumeNotifier& n) { n.step(delta); });
    };
    const auto setLevel = [](double level) {
        return VolumeAction([level](VolumeNotifier& n) { n.setLevel(level); });
    };
    const VolumeAction toggleMute = [](VolumeNotifier& n) { n.toggleMute(); };

    // 98 + 5 is 103, which is cut to 100 for the state, the player and the store alike.
    QTest::newRow("step up at 98 stops at 100") << "98"
                                                << "0" << step(5) << VolumeState{100, false} << 100 << "100"
                                                << "0" << true;
    // 3 - 5 would be -2 and stops at 0. Reaching 0 is not the same as muting, so the stored flag
    // stays "0".
    QTest::newRow("step down at 3 stops at 0, mute stays off")
        << "3"
        << "0" << step(-5) << VolumeState{0, false} << 0 << "0"
        << "0" << true;
    QTest::newRow("step up while muted unmutes") << "40"
                                                 << "1" << step(5) << VolumeState{45, false} << 45 << "45"
                                                 << "0" << true;
    // The state doesn't change, so there is no signal, yet the player still gets its setVolume
    // call.
    QTest::newRow("step up at 100 changes nothing")
        << "100"
        << "0" << step(5) << VolumeState{100, false} << 100 << "100"
        << "0" << false;
    QTest::newRow("setLevel 40 while muted unmutes")
        << "70"
        << "1" << setLevel(40) << VolumeState{40, false} << 40 << "40"
        << "0" << true;
    // Setting a level above 0 lifts the mute, as in the row before, but setting 0 leaves it on.
    QTest::newRow("setLevel 0 while muted stays muted")
        << "70"
        << "1" << setLevel(0) << VolumeState{0, true} << 0 << "0"
        << "1" << true;
    QTest::newRow("setLevel above the range")
        << "70"
        << "0" << setLevel(150) << VolumeState{100, false} << 100 << "100"
        << "0" << true;
    // 37.6 stays exact in the state, while the player and the store get 38.
    QTest::newRow("fraction kept in memory, rounded for player and store")
        << "70"
        << "0" << setLevel(37.6) << VolumeState{37.6, false} << 38 << "38"
        << "0" << true;
    // Stores 70 beside the mute flag, so a later run can unmute to the old level.
    QTest::newRow("mute keeps the level") << "70"
                                          << "0" << toggleMute << VolumeState{70, true} << 0 << "70"
                                          << "1" << true;
    QTest::newRow("unmute plays at the level") << "70"
                                               << "1" << toggleMute << VolumeState{70, false} << 70 << "70"
                                               << "0" << true;
}

void TestVolumeNotifier::operations()
{
    QFETCH(QString, startVolume);
    QFETCH(QString, startMuted);
    QFETCH(VolumeAction, action);
    QFETCH(VolumeState, expected);
    QFETCH(int, playerVolume);
    QFETCH(QString, storedVolume);
    QFETCH(QString, storedMuted);
    QFETCH(bool, notifies);

    TestStore store;
    store.db().setSetting(volumeKey, startVolume);
    store.db().setSetting(mutedKey, startMuted);
    RecordingPlayer player;
    StoreWriter writer(store.path());
    VolumeNotifier notifier(store.db(), writer, player);
    // Removes the constructor's own setVolume call, leaving only what the action causes.
    player.calls.clear();
    QSignalSpy changes(&notifier, &VolumeNotifier::stateChanged);

    action(notifier);

    QCOMPARE(notifier.state(), expected);
    QCOMPARE(changes.count(), notifies ? 1 : 0);
    // Every row expects one call, even where the state stays the same.
    QCOMPARE(player.calls, volumeCall(playerVolume));
    waitForWrites(writer);
    QCOMPARE(store.db().getSetting(volumeKey), storedVolume);
    QCOMPARE(store.db().getSetting(mutedKey), storedMuted);

    // The next run starts from what was stored.
    RecordingPlayer nextPlayer;
    const VolumeNotifier restarted(store.db(), writer, nextPlayer);
    // Compares with the stored text instead of the expected level, because a fraction is lost on
    // the way: after 37.6 the next run starts at 38.
    QCOMPARE(restarted.state(), (VolumeState{storedVolume.toDouble(), expected.muted}));
    // A run that starts muted sends 0 first, whatever level was stored.
    QCOMPARE(nextPlayer.calls, volumeCall(expected.muted ? 0 : storedVolume.toInt()));
}

QTEST_GUILESS_MAIN(TestVolumeNotifier)
#include "tst_volume_notifier.moc"
