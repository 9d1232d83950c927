#include "app/app_state.h"
#include "app/player_state.h"
#include "features/live/channel_rows_model.h"
#include "record_names.h"
#include "recording_player.h"
#include "store_writes.h"
#include "test_store.h"
#include "wait_for.h"

#include <functional>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

using Role = ChannelRowsModel::Role;

// A store with one source, its state, a player that only records what it is asked, and the rows model.
struct Rows {
    // The order of the members matters. Each one uses those above it while being built, and
    // destruction runs the other way, so the model goes before the player, the state and the store
    // it looks at.
    TestStore store;
    qint64 home = store.addSource(QStringLiteral("Home"));
    qint64 news = store.addCategory(home, QStringLiteral("News"));
    AppState state{store.db(), store.path()};
    RecordingPlayer engine;
    PlayerState player{state, engine};
    ChannelRowsModel rows;
    // Watches the model in every test that uses Rows and reports a broken model rule as a test
    // failure.
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::QtTest};

    Rows()
    {
        rows.setState(&state);
        rows.setPlayer(&player);
    }

    // An address is written only when one is given; several cases leave it out because the row's
    // texts don't depend on it.
    qint64 channel(const QString& name, const QString& url = QString(), std::optional<qint64> category = {},
                   const QString& tvgId = QString())
    {
        const qint64 id = store.addChannel(home, category, name, tvgId);
        if (!url.isEmpty()) {
            update(QStringLiteral("UPDATE channels SET url = ? WHERE id = ?"), url, id);
        }
        return id;
    }

    // The SQL takes the value as its first parameter and the id as its second. Whatever is not a
    // string is bound as an integer, so this suits text and integer columns only.
    void update(const QString& sql, const QVariant& value, qint64 id)
    {
        auto statement = store.writer().prepare(sql);
        if (value.typeId() == QMetaType::QString) {
            statement.bind(1, value.toString());
        } else {
            statement.bind(1, value.toLongLong());
        }
        statement.bind(2, id);
        statement.step();
    }

    // Goes straight to the store, past the state and the model, so it shows what has really been
    // written.
    Channel read(qint64 id) { return store.db().channelsByIds({id}).value(0); }

    // Favourites are kept by source and channel key, not by row id. Each new one goes to the end,
    // so the order of calls gives the favourite numbers.
    void favorite(qint64 id) { store.db().setFavorite(home, store.keyOf(id), true); }

    // Everything read again, as after a change made elsewhere, and the list and guide shown.
    void settle()
    {
        // Writes still under way have to land first, or the reads below would miss them.
        waitForWrites(state.writer());
        state.dataVersion().bump();
        // The state's own reads start now and finish first: connections opening together can find
        // the store busy. The reads below, one at a time, overtake them.
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        // waitForDone() only blocks until the pool is idle. What the workers posted to this thread
        // is delivered here.
        QCoreApplication::processEvents();
        waitForTask(state.channelList().recompute(state.listedSourceId(), state.effectiveFilter()));
        waitForTask(state.guide().readGuide());
        waitForTask(state.guide().readNowNext());
    }

    void play(qint64 id) { player.nowPlaying().play(read(id), state.channelList().ids()); }

    // Gives -1 for a channel that isn't listed. rowValues() checks for that first, as describe()
    // would otherwise read from an invalid index.
    int rowOf(qint64 id) { return int(state.channelList().ids().indexOf(id)); }

    // What a row shows: number | detail | second line | marks.
    QString describe(qint64 id)
    {
        const QModelIndex index = rows.index(rowOf(id), 0);
        const auto at = [&](Role role) { return rows.data(index, role); };
        // Stays a dash when the second line is none of the three kinds, as for a channel without
        // group, programme or stored position.
        QString line = QStringLiteral("-");
        switch (at(Role::SecondLineRole).toInt()) {
        case ChannelRowsModel::ProgrammeLine:
            // Two decimals make the share stable enough to compare: 30 of 60 minutes gives 0.50.
            line = at(Role::ProgrammeTitleRole).toString() + QLatin1Char(' ') +
                   QString::number(at(Role::ProgrammeProgressRole).toDouble(), 'f', 2);
            break;
        case ChannelRowsModel::ResumeLine:
            // Position and share, such as "10:00 0.17". The share is negative when the duration
            // isn't known.
            line = at(Role::ResumedToRole).toString() + QLatin1Char(' ') +
                   QString::number(at(Role::ResumeProgressRole).toDouble(), 'f', 2);
            break;
        case ChannelRowsModel::DetailLine:
            line = QStringLiteral("detail");
            break;
        }
        QStringList marks;
        // The order here is the order of the marks in the text, so the expected strings have to
        // follow it: playing, favorite, dimmed, LIVE, renamed, then hidden and failed.
        const std::pair<Role, const char*> flags[] = {
            {Role::PlayingRole, "playing"}, {Role::FavoriteRole, "favorite"}, {Role::DimmedRole, "dimmed"},
            {Role::ShowsLiveRole, "LIVE"},  {Role::RenamedRole, "renamed"},
        };
        for (const auto& [role, mark] : flags) {
            if (at(role).toBool()) {
                marks << QLatin1String(mark);
            }
        }
        if (rows.data(index, ChannelListModel::HiddenRole).toBool()) {
            marks << QStringLiteral("hidden");
        }
        // This role is a text and not a flag: it is empty unless the channel has failed.
        if (!at(Role::FailedOnRole).toString().isEmpty()) {
            marks << QStringLiteral("failed");
        }
        return QStringList{at(Role::NumberTextRole).toString(), at(Role::DetailTextRole).toString(), line,
                           marks.join(QLatin1Char(' '))}
            .join(QStringLiteral(" | "));
    }
};

// Makes the channels of a case; returns the one whose row is checked.
using Setup = std::function<qint64(Rows&)>;

// Uses one id as both guide id and name. The channel is matched through its tvg id, which has to
// be the same text.
void addGuideProgramme(Rows& r, const QString& epgId, const QString& title)
{
    auto channel = r.store.writer().prepare(
        QStringLiteral("INSERT INTO epg_channels(epg_id, names, icon) VALUES(?, ?, NULL)"));
    channel.bind(1, epgId);
    channel.bind(2, epgId);
    channel.step();
    // Half an hour on either side of now puts the programme at one half. It still rounds to 0.50
    // for about 18 seconds, since 0.005 of an hour is 18 seconds.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto programme = r.store.writer().prepare(
        QStringLiteral("INSERT INTO epg_programmes(epg_id, start, stop, title) VALUES(?, ?, ?, ?)"));
    programme.bind(1, epgId);
    programme.bind(2, now - 30 * 60'000);
    programme.bind(3, now + 30 * 60'000);
    programme.bind(4, title);
    programme.step();
}

} // namespace

// Lets a std::function travel as a column of a test table. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Setup)

class TestChannelRows : public QObject {
    Q_OBJECT

private slots:
    void rowValues_data();
    void rowValues();
    void reorderMode_data();
    void reorderMode();
    void moveStoresTheNewOrder();
    void viewsReadTheNewRows();
    void activate();
    void hideUndoAndRename();
    void shownNamesKeepTheirDirection();
};

void TestChannelRows::rowValues_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("playIt");
    QTest::addColumn<QString>("expected");

    QTest::newRow("playlist number outside the favourites") << Setup([](Rows& r) {
        r.channel(QStringLiteral("First"));
        const qint64 id = r.channel(QStringLiteral("Second"));
        r.update(QStringLiteral("UPDATE channels SET number = ? WHERE id = ?"), 7, id);
        r.favorite(id);
        return id;
    }) << false << "7 |  | - | favorite";
    QTest::newRow("favourite number in the favourites, over the playlist number") << Setup([](Rows& r) {
        const qint64 first = r.channel(QStringLiteral("First"));
        const qint64 second = r.channel(QStringLiteral("Second"));
        r.update(QStringLiteral("UPDATE channels SET number = ? WHERE id = ?"), 7, second);
        r.favorite(first);
        r.favorite(second);
        r.state.channelFilter().showFavorites();
        return second;
    }) << false << "2 |  | - | favorite";
    QTest::newRow("group of one source")
        << Setup([](Rows& r) { return r.channel(QStringLiteral("Kan"), QString(), r.news); }) << false
        << " | News | detail | ";
    QTest::newRow("source and group while all sources are shown") << Setup([](Rows& r) {
        r.store.addSource(QStringLiteral("Sport"));
        const qint64 id = r.channel(QStringLiteral("Kan"), QString(), r.news);
        r.state.activeSource().select(0);
        return id;
    }) << false << " | \u2068Home\u2069  ·  \u2068News\u2069 | detail | ";
    QTest::newRow("a source named after its address: no secret shown") << Setup([](Rows& r) {
        r.update(QStringLiteral("UPDATE sources SET name = ? WHERE id = ?"),
                 QStringLiteral("http://al:pw@tv.test/a.m3u"), r.home);
        r.store.addSource(QStringLiteral("Sport"));
        const qint64 id = r.channel(QStringLiteral("Kan"), QString(), r.news);
        r.state.dataVersion().bump();
        r.state.activeSource().select(0);
        return id;
    }) << false << " | \u2068http://••••:••••@tv.test/a.m3u\u2069  ·  \u2068News\u2069 | detail | ";
    QTest::newRow("hidden and playing: dimmed, LIVE") << Setup([](Rows& r) {
        const qint64 id = r.channel(QStringLiteral("Kan"), QStringLiteral("http://stream.test/kan.ts"));
        r.store.db().setChannelHidden(r.home, r.store.keyOf(id), true);
        r.state.showHidden().set(true);
        return id;
    }) << true << " |  | - | playing dimmed LIVE hidden";
    QTest::newRow("failed and playing: not dimmed, no LIVE") << Setup([](Rows& r) {
        const qint64 id = r.channel(QStringLiteral("Kan"), QStringLiteral("http://stream.test/kan.ts"));
        r.store.db().setChannelFailed(r.home, r.store.keyOf(id), QDateTime::currentDateTime().addDays(-1));
        return id;
    }) << true << " |  | - | playing failed";
    QTest::newRow("failed, not playing: dimmed") << Setup([](Rows& r) {
        const qint64 id = r.channel(QStringLiteral("Kan"), QStringLiteral("http://stream.test/kan.ts"));
        r.store.db().setChannelFailed(r.home, r.store.keyOf(id), QDateTime::currentDateTime().addDays(-1));
        return id;
    }) << false << " |  | - | dimmed failed";
    QTest::newRow("on-demand address plays without LIVE") << Setup([](Rows& r) {
        return r.channel(QStringLiteral("Film"), QStringLiteral("http://cdn.test/films/film.mp4"));
    }) << true << " |  | - | playing";
    QTest::newRow("programme on air over a stored position") << Setup([](Rows& r) {
        const QString url = QStringLiteral("http://stream.test/kan.ts");
        const qint64 id = r.channel(QStringLiteral("Kan 11"), url, r.news, QStringLiteral("kan11"));
        addGuideProgramme(r, QStringLiteral("kan11"), QStringLiteral("Evening News"));
        r.store.db().savePosition(url, 10min, 60min);
        r.player.positionsVersion().bump();
        return id;
    }) << false << " | News | Evening News 0.50 | ";
    QTest::newRow("stored position with its share") << Setup([](Rows& r) {
        const QString url = QStringLiteral("http://cdn.test/films/film.mp4");
        const qint64 id = r.channel(QStringLiteral("Film"), url, r.news);
        r.store.db().savePosition(url, 10min, 60min);
        r.player.positionsVersion().bump();
        return id;
    }) << false << " | News | 10:00 0.17 | ";
    QTest::newRow("stored position without a duration: no share") << Setup([](Rows& r) {
        const QString url = QStringLiteral("http://cdn.test/films/film.mp4");
        const qint64 id = r.channel(QStringLiteral("Film"), url);
        r.store.db().savePosition(url, 75s, std::nullopt);
        r.player.positionsVersion().bump();
        return id;
    }) << false << " |  | 01:15 -1.00 | ";
}

void TestChannelRows::rowValues()
{
    QFETCH(Setup, setup);
    QFETCH(bool, playIt);
    QFETCH(QString, expected);

    Rows r;
    const qint64 id = setup(r);
    // Setups write mostly to the store directly, so the list has to be read again before a row can
    // be looked up.
    r.settle();
    QVERIFY(r.rowOf(id) >= 0);
    if (playIt) {
        // Read before the event loop runs again: the engine's answer about the test address would
        // mark the channel as failed.
        r.play(id);
    }
    QCOMPARE(r.describe(id), expected);
}

void TestChannelRows::reorderMode_data()
{
    QTest::addColumn<int>("favorites");
    QTest::addColumn<bool>("favoritesList");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("on");

    // A single favourite has nowhere to move to.
    QTest::newRow("one favourite") << 1 << true << "" << false;
    QTest::newRow("two favourites") << 2 << true << "" << true;
    // "ch" matches every "Channel n", so both favourites stay listed. The mode is off because of
    // the search text, not for want of rows.
    QTest::newRow("two favourites and a search text") << 2 << true << "ch" << false;
    QTest::newRow("all channels") << 2 << false << "" << false;
}

void TestChannelRows::reorderMode()
{
    QFETCH(int, favorites);
    QFETCH(bool, favoritesList);
    QFETCH(QString, search);
    QFETCH(bool, on);

    Rows r;
    for (int i = 0; i < 3; ++i) {
        const qint64 id = r.channel(QStringLiteral("Channel %1").arg(i));
        // Makes the first ones favourites: with 2, channels 0 and 1 but not 2.
        if (i < favorites) {
            r.favorite(id);
        }
    }
    if (favoritesList) {
        r.state.channelFilter().showFavorites();
    }
    // Set before settle(), so that the list is computed once with both the search text and the
    // favourites filter in place.
    r.rows.search(search);
    r.settle();
    QCOMPARE(r.rows.searchText(), search);
    QCOMPARE(r.rows.count(), favoritesList ? favorites : 3);
    QCOMPARE(r.rows.reorderMode(), on);
}

void TestChannelRows::moveStoresTheNewOrder()
{
    Rows r;
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
        r.favorite(r.channel(name));
    }
    r.state.channelFilter().showFavorites();
    r.settle();

    // The second number is the row the channel ends up in: First leaves row 0, the others move up,
    // and it lands in row 2.
    r.rows.move(0, 2);
    waitForWrites(r.state.writer());
    QCOMPARE(names(r.state.favorites().list()), (QStringList{"Second", "Third", "First"}));
    // Moving a row onto itself leaves the order alone.
    r.rows.move(1, 1);
    QCOMPARE(names(r.state.favorites().list()), (QStringList{"Second", "Third", "First"}));
}

void TestChannelRows::viewsReadTheNewRows()
{
    Rows r;
    r.channel(QStringLiteral("First"));
    r.favorite(r.channel(QStringLiteral("Second")));
    r.settle();
    // A view reads the rows again whenever they change, as soon as it hears of it.
    const auto firstNumber = [&r] {
        return r.rows.data(r.rows.index(0, 0), Role::NumberTextRole).toString();
    };
    // Filled from inside the reset handler, because a view reads at that very moment. Reading
    // after settle() would miss numbers that arrive too late.
    QString afterReset;
    connect(&r.rows, &QAbstractItemModel::dataChanged, &r.rows, [&] { firstNumber(); });
    connect(&r.rows, &QAbstractItemModel::modelReset, &r.rows, [&] { afterReset = firstNumber(); });
    // The first row is First, which is no favourite and has no playlist number.
    QCOMPARE(firstNumber(), QString());

    r.state.channelFilter().showFavorites();
    r.settle();
    // Now the first row is Second, the only favourite. An empty text here would mean that the
    // reset was announced before the numbers were ready.
    QCOMPARE(afterReset, QStringLiteral("1"));
}

void TestChannelRows::activate()
{
    Rows r;
    const qint64 first = r.channel(QStringLiteral("First"));
    const qint64 second = r.channel(QStringLiteral("Second"));
    r.settle();
    // Dereferences what is playing, so it may be called only once something has been started.
    const auto playing = [&r] { return r.player.nowPlaying().nowPlaying()->channel.id; };
    QSignalSpy plays(&r.player.nowPlaying(), &NowPlayingNotifier::nowPlayingChanged);
    const auto marked = [&r](qint64 id) {
        return r.rows.data(r.rows.index(r.rowOf(id), 0), Role::PlayingRole).toBool();
    };
    QVERIFY(!marked(first));

    // The result says whether to open the full-screen player. The first activation only starts the
    // channel, so it is false.
    QVERIFY(!r.rows.activate(r.rowOf(first)));
    QCOMPARE(playing(), first);
    QVERIFY(marked(first));
    QCOMPARE(r.player.nowPlaying().nowPlaying()->channelIds, (QList<qint64>{first, second}));
    // The same channel again: full screen, without starting it over.
    QVERIFY(r.rows.activate(r.rowOf(first)));
    // Still the one change from the first activation: the second one left playback alone.
    QCOMPARE(plays.count(), 1);

    QVERIFY(!r.rows.activate(r.rowOf(second)));
    QCOMPARE(playing(), second);
    // The mark has to leave the old row as well as appear on the new one.
    QVERIFY(!marked(first));
    QVERIFY(marked(second));

    // Without a preview pane the first activation opens the full-screen player too.
    r.rows.setProperty("narrow", true);
    // Second is playing at this point, so First is newly started. The true comes from the narrow
    // layout and not from a repeated activation.
    QVERIFY(r.rows.activate(r.rowOf(first)));
    QCOMPARE(playing(), first);
}

void TestChannelRows::hideUndoAndRename()
{
    Rows r;
    const qint64 id = r.channel(QStringLiteral("Kan 11"));

    // True means that the channel was hidden, which the user can be told and offered to undo. It
    // takes a channel id, not a row.
    QVERIFY(r.rows.toggleHidden(id));
    waitForWrites(r.state.writer());
    QVERIFY(r.read(id).hidden);
    // Takes no id: the model remembers which channel it hid last.
    r.rows.undoHide();
    waitForWrites(r.state.writer());
    QVERIFY(!r.read(id).hidden);
    r.store.db().setChannelHidden(r.home, r.store.keyOf(id), true);
    QVERIFY(!r.rows.toggleHidden(id)); // shown again: nothing to confirm
    waitForWrites(r.state.writer());
    QVERIFY(!r.read(id).hidden);

    // Blanks around the new name are dropped, as the name compared below shows.
    r.rows.rename(id, QStringLiteral("  My Kan  "));
    r.settle();
    QCOMPARE(r.describe(id), QStringLiteral(" |  | - | renamed"));
    const QModelIndex index = r.rows.index(r.rowOf(id), 0);
    // The playlist's own name stays available beside the new one, so the rename can be taken back.
    QCOMPARE(r.rows.data(index, Role::PlaylistNameRole).toString(), QStringLiteral("Kan 11"));
    QCOMPARE(r.rows.data(index, ChannelListModel::NameRole).toString(), QStringLiteral("My Kan"));

    // An empty name brings back the playlist's name.
    r.rows.rename(id, QString());
    waitForWrites(r.state.writer());
    // The original name is kept only while a rename stands. An empty field means that the name is
    // the playlist's again.
    QVERIFY(!r.read(id).originalName);
    QCOMPARE(r.read(id).name, QStringLiteral("Kan 11"));
}

void TestChannelRows::shownNamesKeepTheirDirection()
{
    Rows r;
    const auto text = [](const char16_t* utf16) { return QString::fromUtf16(utf16); };
    // Every name from outside carries a control that would reverse it or the text after it.
    r.update(QStringLiteral("UPDATE sources SET name = ? WHERE id = ?"), text(u"Home\u202E"), r.home);
    r.store.addSource(QStringLiteral("Sport"));
    const qint64 group = r.store.addCategory(r.home, text(u"\u2067חדשות"));
    const qint64 id = r.channel(text(u"\u202Egnp.exe Channel"), QString(), group, QStringLiteral("kan11"));
    addGuideProgramme(r, QStringLiteral("kan11"), text(u"\u202Dswen\u202C tonight"));
    r.state.dataVersion().bump();
    r.state.activeSource().select(0);
    r.settle();
    const QModelIndex index = r.rows.index(r.rowOf(id), 0);
    QVERIFY(index.isValid());
    QCOMPARE(r.rows.data(index, ChannelListModel::NameRole).toString(), QStringLiteral("gnp.exe Channel"));
    QCOMPARE(r.rows.data(index, Role::PlaylistNameRole).toString(), QStringLiteral("gnp.exe Channel"));
    QCOMPARE(r.rows.data(index, Role::DetailTextRole).toString(),
             text(u"\u2068Home\u2069  ·  \u2068חדשות\u2069"));
    QCOMPARE(r.rows.data(index, Role::ProgrammeTitleRole).toString(), QStringLiteral("swen tonight"));
    // What is stored stays as the playlist gave it.
    QCOMPARE(r.read(id).name, text(u"\u202Egnp.exe Channel"));
}

// The model is read directly and no view is opened, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestChannelRows)
#include "tst_channel_rows.moc"
