/*
 * Checks the application's state over a store: which source is active, what the filter, switches
 * and favourites keep, and which holders read again after a change. Each test fills a TestStore
 * first and builds AppState over it afterwards, so the state starts from those rows and settings.
 * Commands write through state.writer(), hence waitForWrites() before their results are compared.
 * Channel counts arrive later from reads of their own and are polled up to eventTimeout. A test
 * that changes the store directly while a state is open calls dataVersion().bump() itself.
 */
#include "app/app_state.h"
#include "app/channel_commands.h"
#include "event_timeout.h"
#include "record_names.h"
#include "store_writes.h"
#include "test_store.h"

#include <QSignalSpy>
#include <QtTest>

// Columns of test data are stored by meta-type, so a type of our own choosing in addColumn() and
// QFETCH() is declared here.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// A source with the group "News" and the channel "One" in it; returns the channel.
Channel addOneChannel(TestStore& store)
{
    const qint64 source = store.addSource(QStringLiteral("Source"));
    const qint64 category = store.addCategory(source, QStringLiteral("News"));
    store.addChannel(source, category, QStringLiteral("One"));
    // Read back instead of built by hand, so that the record carries the ids the store gave it.
    // first() needs the row added just above.
    return store.db().channels(source, ChannelFilter{}).first();
}

} // namespace

using StateChange = std::function<void(AppState&, const Channel&)>;
// Lets a data row carry the action to perform, so one test body serves all the changes.
Q_DECLARE_METATYPE(StateChange)

class TestAppState : public QObject {
    Q_OBJECT

private slots:
    void activeSourceFromSetting_data();
    void activeSourceFromSetting();
    void deletedActiveSourceFallsBackWithoutRewriting();
    void filterResetsOnlyWithAnotherSource();
    void showHiddenListsHiddenSourcesAndGroups();
    void switchesPersist();
    void favoritesNumberedAndToggled();
    void commandsBumpOnce();
    void changesReadOnlyWhatTheyTouch_data();
    void changesReadOnlyWhatTheyTouch();
};

void TestAppState::activeSourceFromSetting_data()
{
    QTest::addColumn<int>("sourceCount");
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<int>("expectedIndex"); // -1: all sources (0), -2: none

    const auto text = [](const char* value) { return std::optional(QString::fromLatin1(value)); };
    // "0" stands for all sources only while there is a source to show; the next row has none and
    // expects no active source at all.
    QTest::newRow("0 with two sources: all") << 2 << text("0") << -1;
    QTest::newRow("0 with no source: none") << 0 << text("0") << -2;
    QTest::newRow("nothing stored: the first") << 2 << std::optional<QString>() << 0;
    QTest::newRow("not a number: the first") << 2 << text("many") << 0;
    // Ids are known only after the insertions, so "second" is a marker that the test replaces with
    // the id of the source at index 1.
    QTest::newRow("a stored source") << 2 << text("second") << 1;
}

void TestAppState::activeSourceFromSetting()
{
    QFETCH(int, sourceCount);
    QFETCH(std::optional<QString>, stored);
    QFETCH(int, expectedIndex);

    TestStore store;
    QList<qint64> ids;
    for (int i = 0; i < sourceCount; ++i) {
        ids.append(store.addSource(QStringLiteral("Source %1").arg(i)));
        // One channel per source makes the list's length tell what is shown: with two sources, 2
        // means all of them and 1 a single one.
        store.addChannel(ids.last(), std::nullopt, QStringLiteral("Channel %1").arg(i));
    }
    // An empty optional equals no text, so the row with nothing stored passes by unchanged.
    if (stored == QLatin1String("second")) {
        stored = QString::number(ids[1]);
    }
    // Stored before the state exists, because the case is about what a start makes of a setting it
    // finds. An empty optional stands for no stored value.
    store.db().setSetting(QStringLiteral("active_source"), stored);
    AppState state(store.db(), store.path());

    // "All" is an optional holding 0 and "none" an empty one. Both lack a source record, so the id
    // and showingAllSources() tell them apart. ids is indexed only for 0 and above.
    const std::optional<qint64> expected = expectedIndex == -2   ? std::optional<qint64>()
                                           : expectedIndex == -1 ? std::optional<qint64>(0)
                                                                 : std::optional(ids[expectedIndex]);
    QCOMPARE(state.activeSource().id(), expected);
    QCOMPARE(state.activeSource().showingAllSources(), expectedIndex == -1);
    QCOMPARE(state.activeSource().source().has_value(), expectedIndex >= 0);
    if (expectedIndex == -1) {
        // Groups belong to one source, so showing all sources offers none.
        QVERIFY(state.categories().categories().isEmpty());
    }
    // All sources list every channel, one source its own, no source nothing.
    const int listed = expectedIndex == -1 ? sourceCount : expectedIndex >= 0 ? 1 : 0;
    QTRY_COMPARE_WITH_TIMEOUT(state.channelList().count(), listed, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state.allChannelsCount().count(), listed, eventTimeout);
}

void TestAppState::deletedActiveSourceFallsBackWithoutRewriting()
{
    TestStore store;
    const qint64 first = store.addSource(QStringLiteral("First"));
    const qint64 second = store.addSource(QStringLiteral("Second"));
    AppState state(store.db(), store.path());
    state.activeSource().select(second);
    QCOMPARE(state.activeSource().id(), second);

    // The store is changed directly, so the state learns of it through the bump. With second gone,
    // first is the source left to fall back on.
    store.db().deleteSource(second);
    state.dataVersion().bump();
    QCOMPARE(state.activeSource().id(), first);
    // Both the write of select() and any write the fallback might have made must have landed, or
    // the next check could pass too early. The setting still names the deleted source: the
    // fallback stays in memory.
    waitForWrites(state.writer());
    QCOMPARE(store.db().getSetting(QStringLiteral("active_source")), QString::number(second));
}

void TestAppState::filterResetsOnlyWithAnotherSource()
{
    TestStore store;
    const qint64 first = store.addSource(QStringLiteral("First"));
    const qint64 second = store.addSource(QStringLiteral("Second"));
    AppState state(store.db(), store.path());
    ChannelFilterNotifier& filter = state.channelFilter();

    filter.search(QStringLiteral("news"));
    filter.showFavorites();
    QCOMPARE(filter.filter().kind, ChannelListKind::favorites);
    QCOMPARE(filter.filter().query, QStringLiteral("news")); // switching lists keeps the search

    // New data alone, with the same source active, must leave both the list kind and the search as
    // they are.
    state.dataVersion().bump();
    QCOMPARE(filter.filter().kind, ChannelListKind::favorites);
    QCOMPARE(filter.filter().query, QStringLiteral("news"));

    // Picks whichever source is not active, so this is a real change whatever the state started
    // with.
    state.activeSource().select(state.activeSource().id() == first ? second : first);
    QCOMPARE(filter.filter().kind, ChannelListKind::all);
    QVERIFY(filter.filter().query.isEmpty());
}

void TestAppState::showHiddenListsHiddenSourcesAndGroups()
{
    TestStore store;
    const qint64 shown = store.addSource(QStringLiteral("Shown"));
    const qint64 hidden = store.addSource(QStringLiteral("Hidden"));
    store.addCategory(shown, QStringLiteral("News"));
    store.addCategory(shown, QStringLiteral("Sport"));
    store.db().setSourceHidden(hidden, true);
    store.db().setGroupHidden(shown, QStringLiteral("Sport"), true);
    // Makes the source that has the groups the active one, so the group counts below do not depend
    // on which source a start would pick.
    store.db().setSetting(QStringLiteral("active_source"), QString::number(shown));
    AppState state(store.db(), store.path());

    QCOMPARE(state.sources().visibleSources().size(), 1);
    QCOMPARE(state.categories().visibleCategories().size(), 1);
    QSignalSpy sources(&state.sources(), &SourceList::visibleSourcesChanged);
    state.showHidden().toggle();
    // Compared without waiting: the toggle has to take effect before it returns, with one signal
    // for the step from 1 to 2 sources.
    QCOMPARE(sources.count(), 1);
    QCOMPARE(state.sources().visibleSources().size(), 2);
    QCOMPARE(state.categories().visibleCategories().size(), 2);
}

void TestAppState::switchesPersist()
{
    TestStore store;
    store.db().setSetting(QStringLiteral("lite"), QStringLiteral("true")); // only "1" is on
    {
        AppState state(store.db(), store.path());
        QVERIFY(!state.liteMode().value());
        state.hideFailed().toggle();
        state.liteMode().set(true);
    }
    // The first state has been destroyed by now. Nothing waited for its writes, so this start
    // finds the new values only if they landed before that state was gone.
    AppState again(store.db(), store.path());
    QVERIFY(again.hideFailed().value());
    QVERIFY(again.liteMode().value());
    QVERIFY(!again.showHidden().value());
    QCOMPARE(store.db().getSetting(QStringLiteral("hide_failed")), QStringLiteral("1"));
}

void TestAppState::favoritesNumberedAndToggled()
{
    TestStore store;
    const qint64 first = store.addSource(QStringLiteral("First"));
    const qint64 second = store.addSource(QStringLiteral("Second"));
    store.addChannel(first, std::nullopt, QStringLiteral("One"));
    store.addChannel(second, std::nullopt, QStringLiteral("Two"));
    store.addChannel(first, std::nullopt, QStringLiteral("Three"));
    // With all sources active, favourites from both sources share one list and one numbering.
    store.db().setSetting(QStringLiteral("active_source"), QStringLiteral("0"));
    AppState state(store.db(), store.path());
    const QList<Channel> all = store.db().channels(std::nullopt, ChannelFilter{});
    const auto channel = [&](const QString& name) {
        // The result of the search is dereferenced directly, so the name must be one of the three
        // added above.
        return *std::find_if(all.begin(), all.end(), [&](const Channel& c) { return c.name == name; });
    };

    // Marked in another order than the channels were added, so the list below shows that the order
    // of marking counts. Numbers start at 1: Two is 1, One is 2, Three is 3.
    toggleFavorite(state, channel(QStringLiteral("Two")));
    toggleFavorite(state, channel(QStringLiteral("One")));
    toggleFavorite(state, channel(QStringLiteral("Three")));
    waitForWrites(state.writer());
    QCOMPARE(names(state.favorites().list()), (QStringList{"Two", "One", "Three"}));
    QCOMPARE(favoriteNumber(state.favorites().numbers(), channel(QStringLiteral("Two"))), 1);
    QCOMPARE(favoriteNumber(state.favorites().numbers(), channel(QStringLiteral("Three"))), 3);
    QVERIFY(isFavorite(state.favorites().keys(), channel(QStringLiteral("One"))));

    // Off and on again: to the end of the favourites.
    toggleFavorite(state, channel(QStringLiteral("Two")));
    waitForWrites(state.writer());
    QVERIFY(!isFavorite(state.favorites().keys(), channel(QStringLiteral("Two"))));
    // A channel that is no favourite has no number, not 0.
    QCOMPARE(favoriteNumber(state.favorites().numbers(), channel(QStringLiteral("Two"))), std::nullopt);
    toggleFavorite(state, channel(QStringLiteral("Two")));
    waitForWrites(state.writer());
    QCOMPARE(names(state.favorites().list()), (QStringList{"One", "Three", "Two"}));

    // Two toggles before either has landed: off, then on again at the end.
    toggleFavorite(state, channel(QStringLiteral("One")));
    // The list held One, Three, Two. The first toggle leaves Three, Two and the second appends
    // One. If both decided by what the state showed before either write, both would switch One off
    // and it would be missing.
    toggleFavorite(state, channel(QStringLiteral("One")));
    waitForWrites(state.writer());
    QCOMPARE(names(state.favorites().list()), (QStringList{"Three", "Two", "One"}));

    reorderFavorites(state, {channel(QStringLiteral("Three")), channel(QStringLiteral("Two")),
                             channel(QStringLiteral("One"))});
    waitForWrites(state.writer());
    QCOMPARE(names(state.favorites().list()), (QStringList{"Three", "Two", "One"}));

    // Keys follow the active source.
    state.activeSource().select(second);
    // Of the three favourites only Two belongs to this source, so one key is left.
    QCOMPARE(state.favorites().keys().size(), 1);
}

void TestAppState::commandsBumpOnce()
{
    TestStore store;
    const Channel one = addOneChannel(store);
    const qint64 source = one.sourceId;
    AppState state(store.db(), store.path());
    QSignalSpy bumps(&state.dataVersion(), &DataVersion::changed);
    // Lets the first read finish, so that the later drop to 0 comes from hiding the channel and
    // not from a list still unread.
    QTRY_COMPARE_WITH_TIMEOUT(state.channelList().count(), 1, eventTimeout);

    setChannelHidden(state, one, true);
    // The command returns before its write is done; a bump now would make the holders read the old
    // rows.
    QCOMPARE(bumps.count(), 0); // once the write has landed
    waitForWrites(state.writer());
    QCOMPARE(bumps.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(state.channelList().count(), 0, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state.allChannelsCount().count(), 0, eventTimeout);
    state.showHidden().toggle(); // hidden channels are listed again
    QTRY_COMPARE_WITH_TIMEOUT(state.channelList().count(), 1, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state.allChannelsCount().count(), 1, eventTimeout);
    clearChannelFailed(state, one);
    setGroupHidden(state, source, QStringLiteral("News"), true);
    // One wait covers both commands queued above; each still bumps for itself.
    waitForWrites(state.writer());
    QVERIFY(state.categories().categories().first().hidden);
    setSourceHidden(state, source, true);
    waitForWrites(state.writer());
    QVERIFY(state.sources().sources().first().hidden);
    // Channel hidden, failure cleared, group hidden, source hidden: four commands, four bumps.
    // Toggling showHidden changes no data and adds none.
    QCOMPARE(bumps.count(), 4);
    QCOMPARE(state.dataVersion().value(), 4);
}

void TestAppState::changesReadOnlyWhatTheyTouch_data()
{
    QTest::addColumn<bool>("favoritesListed");
    QTest::addColumn<StateChange>("change");
    // What reads again: the channel list, the guide, the groups, the sources, the favourites.
    QTest::addColumn<QList<bool>>("reads");

    // Two rows share this action. It is typed StateChange, and the other lambdas are wrapped in
    // it, because a value streamed into a row must have exactly the type of its column.
    const StateChange favorite = [](AppState& state, const Channel& channel) {
        toggleFavorite(state, channel);
    };
    QTest::newRow("favourite toggled") << false << favorite << QList<bool>{false, false, false, false, true};
    QTest::newRow("favourite toggled with the favourites listed")
        << true << favorite << QList<bool>{true, false, false, false, true};
    QTest::newRow("channel hidden") << false << StateChange([](AppState& state, const Channel& channel) {
        setChannelHidden(state, channel, true);
    }) << QList<bool>{true, true, true, false, true};
    QTest::newRow("source hidden") << false << StateChange([](AppState& state, const Channel& channel) {
        setSourceHidden(state, channel.sourceId, true);
    }) << QList<bool>{true, true, true, true, true};
    QTest::newRow("guide replaced") << false << StateChange([](AppState& state, const Channel&) {
        // The one row without a command: it announces new guide data directly and names the topic,
        // so only the guide should read.
        state.dataVersion().bump(DataTopic::guide);
    }) << QList<bool>{false, true, false, false, false};
}

// A change tells only the holders that show what it touched: a favourite does not read the list of
// every channel again, nor the guide.
void TestAppState::changesReadOnlyWhatTheyTouch()
{
    QFETCH(bool, favoritesListed);
    QFETCH(StateChange, change);
    QFETCH(QList<bool>, reads);

    TestStore store;
    const Channel one = addOneChannel(store);
    AppState state(store.db(), store.path());
    if (favoritesListed) {
        state.channelFilter().showFavorites();
    }
    // The state's own first reads must be over before anything is counted; here the guide's.
    QSignalSpy guideRead(&state.guide(), &GuideState::guideChannelsChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!guideRead.isEmpty(), eventTimeout);
    // The list's first read has landed. With the favourites listed it reads none, and a read of
    // none changes nothing in a list that holds none.
    QTRY_COMPARE_WITH_TIMEOUT(state.channelList().count(), favoritesListed ? 0 : 1, eventTimeout);
    // These spies start after the first reads, and guideRead is emptied for the same reason. A new
    // read of the list may show as a reset or as changed rows, so either signal counts as a read.
    QSignalSpy listReset(&state.channelList(), &QAbstractItemModel::modelReset);
    QSignalSpy listRead(&state.channelList(), &QAbstractItemModel::dataChanged);
    guideRead.clear();
    QSignalSpy groupsRead(&state.categories(), &CategoryList::categoriesChanged);
    QSignalSpy sourcesRead(&state.sources(), &SourceList::sourcesChanged);
    QSignalSpy favoritesRead(&state.favorites(), &Favorites::listChanged);

    change(state, one);
    waitForWrites(state.writer());
    // Reads on workers land a moment later: a read that should not happen has that moment to show,
    // and those that should are waited for.
    QTest::qWait(300);
    // The order of this list is the order of the "reads" column. It is a lambda so that each poll
    // below counts afresh.
    const auto happened = [&] {
        return QList<bool>{listReset.size() + listRead.size() > 0, !guideRead.isEmpty(),
                           !groupsRead.isEmpty(), !sourcesRead.isEmpty(), !favoritesRead.isEmpty()};
    };
    // The spies' counts only grow. A read that should not have happened therefore fails the row
    // however long the polling lasts, while a late but expected one still makes it pass.
    QTRY_COMPARE_WITH_TIMEOUT(happened(), reads, eventTimeout);
}

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
