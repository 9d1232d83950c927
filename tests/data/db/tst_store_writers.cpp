/*
 * Calls AppDatabase's writing methods on a TestStore and checks what they left behind. A test sets
 * up rows through the TestStore helpers, through AppDatabase or by direct SQL, makes its change,
 * then reads back with queryRows on s.writer() or with AppDatabase's own readers. queryRows gives
 * one string per row with the columns joined by commas, so expected values are written as text
 * such as "a,1". Each test function builds its own TestStore, so nothing carries over from one
 * test, or one data row, to the next.
 */
#include "data/db/database_error.h"
#include "query_rows.h"
#include "test_store.h"

#include <QtTest>

using namespace std::chrono_literals;

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestStoreWriters : public QObject {
    Q_OBJECT

private slots:
    void sourcesRoundTrip();
    void unknownSourceTypeFailsClearly();
    void deleteSourceRemovesEverythingOfIt();
    void setFavoriteKeepsAnExistingFavourite();
    void reorderFavorites_data();
    void reorderFavorites();
    void historyKeepsTheLatest50PerSource();
    void positionsKeepAnEarlierDuration();
    void settings_data();
    void settings();
    void setChannelName_data();
    void setChannelName();
    void failedTransactionsRollBack_data();
    void failedTransactionsRollBack();
};

void TestStoreWriters::sourcesRoundTrip()
{
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 first =
        db.insertSource("http://a.test/list.m3u", "First", SourceType::url, "UA/1", "http://ref/");
    const qint64 second = db.insertSource("C:\\Videos", "Videos", SourceType::folder);
    // New sources are numbered in the order they are inserted: the first gets sort_order 1, the
    // second 2.
    QCOMPARE(queryRows(s.writer(), "SELECT id, sort_order FROM sources ORDER BY id"),
             (QStringList{QStringLiteral("%1,1").arg(first), QStringLiteral("%1,2").arg(second)}));

    auto sources = db.sources();
    QCOMPARE(sources.size(), 2);
    // A source that was never refreshed has a channel count of 0, no EPG address, no refresh time,
    // and is not hidden.
    const Source expectedFirst{first,        "First",       SourceType::url, "http://a.test/list.m3u",
                               "UA/1",       "http://ref/", std::nullopt,    0,
                               std::nullopt, false};
    QCOMPARE(sources[0], expectedFirst);
    QCOMPARE(sources[1].type, SourceType::folder);
    QCOMPARE(sources[1].userAgent, std::nullopt);

    db.updateSource(first, "http://b.test/x.m3u", "Renamed", std::nullopt, "UA/2");
    db.setSourceHidden(second, true);
    // These columns are set by direct SQL to check how they are read. Without a WHERE clause both
    // sources get the values; the time is in milliseconds since the epoch.
    s.writer().exec(
        "UPDATE sources SET channel_count = 12, last_refreshed_at = 1700000000000, epg_url = 'http://g'");
    sources = db.sources();
    QCOMPARE(sources[0].name, QStringLiteral("Renamed"));
    QCOMPARE(sources[0].location, QStringLiteral("http://b.test/x.m3u"));
    QCOMPARE(sources[0].userAgent, std::optional<QString>("UA/2"));
    QCOMPARE(sources[0].referer, std::nullopt);
    QCOMPARE(sources[0].channelCount, 12);
    QCOMPARE(sources[0].epgUrl, std::optional<QString>("http://g"));
    QCOMPARE(sources[0].lastRefreshedAt, std::optional(QDateTime::fromMSecsSinceEpoch(1700000000000)));
    QVERIFY(sources[1].hidden);

    // Arranging numbers the sources 1, 2 in the new order and writes their flags.
    db.arrangeSources({{false, second}, {false, first}});
    // The second source was hidden above, so its 0 shows that arranging also clears a flag, not
    // just sets one.
    QCOMPARE(queryRows(s.writer(), "SELECT id, sort_order, hidden FROM sources ORDER BY sort_order"),
             (QStringList{QStringLiteral("%1,1,0").arg(second), QStringLiteral("%1,2,0").arg(first)}));
    QCOMPARE(db.sources()[0].id, second);
    // A new source goes to the end.
    const qint64 third = db.insertSource("/p.m3u", "Third", SourceType::file);
    QCOMPARE(db.sources().last().id, third);
}

void TestStoreWriters::unknownSourceTypeFailsClearly()
{
    TestStore s;
    const qint64 id = s.addSource("S");
    // Direct SQL puts a type into the row that SourceType has no value for, which insertSource,
    // taking the enum, is not given in these tests.
    s.writer().exec("UPDATE sources SET type = 'ftp'");
    try {
        s.db().sources();
        // QFAIL ends the test here when nothing was thrown. An exception of another type is not
        // caught below and fails the test too.
        QFAIL("sources() accepted an unknown type");
    } catch (const DatabaseError& error) {
        // The message must name both the source's id and the stored text, so that the bad row can
        // be found.
        QCOMPARE(error.message(), QStringLiteral("Source %1 has an unknown type \"ftp\"").arg(id));
    }
}

// Two sources get similar data and one is deleted. The checks look both ways: nothing of the
// deleted source remains, and the other one keeps its channel, favourite and search entry.
void TestStoreWriters::deleteSourceRemovesEverythingOfIt()
{
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 gone = s.addSource("Gone");
    const qint64 kept = s.addSource("Kept");
    const qint64 group = s.addCategory(gone, "News");
    const qint64 channel = s.addChannel(gone, group, "BBC One");
    // A channel without a category must go as well, so the deletion cannot depend on reaching
    // channels through their groups.
    s.addChannel(gone, std::nullopt, "CNN");
    const qint64 keptChannel = s.addChannel(kept, std::nullopt, "BBC Two");
    const QString key = s.keyOf(channel);
    // These calls put a row for the doomed source into favorites, history, channel_prefs and
    // group_prefs, so a count of 0 later means the row was removed and not that it never existed.
    db.setFavorite(gone, key, true);
    db.addHistory(gone, key);
    db.setChannelHidden(gone, key, true);
    db.setGroupHidden(gone, "News", true);
    db.setFavorite(kept, s.keyOf(keptChannel), true);

    db.deleteSource(gone);

    // The search index uses the channel's id as its rowid. Just the kept channel's entry may
    // remain.
    QCOMPARE(queryRows(s.writer(), "SELECT rowid FROM channels_fts"),
             QStringList{QString::number(keptChannel)});
    for (const char* table :
         {"categories", "channels", "favorites", "history", "group_prefs", "channel_prefs"}) {
        // The table name goes in as text because SQL parameters can stand for values but not for
        // identifiers.
        QCOMPARE(
            queryRows(s.writer(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE source_id = %2").arg(table).arg(gone)),
            QStringList{"0"});
    }
    QCOMPARE(db.favoriteKeys(std::nullopt), QSet<QString>{favoriteId(kept, s.keyOf(keptChannel))});
    ChannelFilter search;
    search.query = "bbc";
    // Searching across sources for "bbc" would match both "BBC One" and "BBC Two" if the deleted
    // channel were still there; one hit means BBC Two alone.
    QCOMPARE(db.channels(std::nullopt, search).size(), 1);
}

// Marking a channel that is already a favourite must change neither its time nor its place.
// Numbering runs across sources, so b of the other source sits between a and c.
void TestStoreWriters::setFavoriteKeepsAnExistingFavourite()
{
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 source = s.addSource("S");
    const qint64 other = s.addSource("T");
    db.setFavorite(source, "a", true);
    db.setFavorite(other, "b", true);
    db.setFavorite(source, "c", true);
    const QStringList before =
        queryRows(s.writer(), "SELECT ckey, added_at, sort_order FROM favorites ORDER BY ckey");
    // If this replaced the row instead of leaving it, a could get a new added_at and move from
    // place 1 to the end.
    db.setFavorite(source, "a", true);
    QCOMPARE(queryRows(s.writer(), "SELECT ckey, added_at, sort_order FROM favorites ORDER BY ckey"), before);
    QCOMPARE(queryRows(s.writer(), "SELECT ckey, sort_order FROM favorites ORDER BY sort_order"),
             (QStringList{"a,1", "b,2", "c,3"}));
    // favoriteKeys limits itself to one source when given an id and covers the sources together
    // when given none, hence 2 keys here and 3 below.
    QCOMPARE(db.favoriteKeys(source), (QSet<QString>{favoriteId(source, "a"), favoriteId(source, "c")}));
    QCOMPARE(db.favoriteKeys(std::nullopt).size(), 3);
    db.setFavorite(source, "a", false);
    QCOMPARE(db.favoriteKeys(source), QSet<QString>{favoriteId(source, "c")});
}

// The rows pin down one rule: the listed favourites share out the sort_order values they already
// hold, lowest first, in the new order. With 1, 2, 3 and the order C, A, B, C gets 1, A gets 2 and
// B gets 3.
void TestStoreWriters::reorderFavorites_data()
{
    QTest::addColumn<QStringList>("stored");   // key:sort_order, "null" for an upgrade's missing value
    QTest::addColumn<QStringList>("order");    // the keys in their new order
    QTest::addColumn<QStringList>("expected"); // key:sort_order after the reorder, by key

    QTest::newRow("three in a new order")
        << QStringList{"A:1", "B:2", "C:3"} << QStringList{"C", "A", "B"} << QStringList{"A:2", "B:3", "C:1"};
    // Both hold 5. B comes first and keeps 5, and A is raised to 6 so that the two differ.
    QTest::newRow("equal orders become distinct")
        << QStringList{"A:5", "B:5"} << QStringList{"B", "A"} << QStringList{"A:6", "B:5"};
    // The shared values are 0, for the missing one, and 3. B is first and gets 0, A gets 3.
    QTest::newRow("missing order counts as 0")
        << QStringList{"A:null", "B:3"} << QStringList{"B", "A"} << QStringList{"A:3", "B:0"};
    // D and B hold 4 and 2 between them, so D takes 2 and B takes 4. A and C are not listed and
    // keep 1 and 3.
    QTest::newRow("others keep their places")
        << QStringList{"A:1", "B:2", "C:3", "D:4"} << QStringList{"D", "B"}
        << QStringList{"A:1", "B:4", "C:3", "D:2"};
    // X is not stored, and the expected result is no change at all. Sharing out 1 and 2 between B
    // and A regardless would have given A:2 and B:1.
    QTest::newRow("one no longer a favourite")
        << QStringList{"A:1", "B:2"} << QStringList{"B", "X", "A"} << QStringList{"A:1", "B:2"};
    QTest::newRow("empty list") << QStringList{"A:1", "B:2"} << QStringList{} << QStringList{"A:1", "B:2"};
}

void TestStoreWriters::reorderFavorites()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, order);
    QFETCH(QStringList, expected);

    TestStore s;
    const qint64 source = s.addSource("S");
    // Rows are inserted directly because the cases need equal and missing sort_order values, while
    // setFavorite numbers favourites by itself.
    auto insert =
        s.writer().prepare("INSERT INTO favorites(source_id, ckey, added_at, sort_order) VALUES(?, ?, 0, ?)");
    for (const auto& item : stored) {
        const auto parts = item.split(':');
        insert.bind(1, source);
        insert.bind(2, parts[0]);
        // A default SqlValue binds NULL, which stands for a favourite without an order.
        insert.bind(3, parts[1] == "null" ? SqlValue{} : SqlValue{parts[1].toLongLong()});
        insert.run();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.reset();
    }
    QList<FavoriteRef> items;
    for (const auto& key : order) {
        items.append({key, source});
    }
    s.db().reorderFavorites(items);
    // Joining text with NULL gives NULL in SQL, so a favourite left without an order would not
    // match "key:number" either.
    QCOMPARE(queryRows(s.writer(), "SELECT ckey || ':' || sort_order FROM favorites ORDER BY ckey"),
             expected);
}

// The limit applies per source. One source is filled to exactly 50 entries, with times 1000 to
// 1049, and the other gets a single entry older than any of them, which must survive the trimming.
void TestStoreWriters::historyKeepsTheLatest50PerSource()
{
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 source = s.addSource("S");
    const qint64 other = s.addSource("T");
    auto insert = s.writer().prepare("INSERT INTO history(source_id, ckey, watched_at) VALUES(?, ?, ?)");
    for (int i = 0; i < 50; ++i) {
        insert.bind(1, source);
        insert.bind(2, QStringLiteral("k%1").arg(i));
        insert.bind(3, qint64{1000 + i});
        insert.run();
        insert.reset();
    }
    insert.bind(1, other);
    insert.bind(2, QStringLiteral("old"));
    insert.bind(3, qint64{1});
    insert.run();

    db.addHistory(source, "new"); // the 51st distinct channel pushes out the oldest
    // k0, watched at 1000, is gone, so the count is back at 50 and the oldest remaining time is
    // 1001.
    QCOMPARE(
        queryRows(
            s.writer(),
            QStringLiteral("SELECT COUNT(*), MIN(watched_at) FROM history WHERE source_id = %1").arg(source)),
        QStringList{"50,1001"});
    QCOMPARE(queryRows(s.writer(), "SELECT COUNT(*) FROM history WHERE ckey = 'k0'"), QStringList{"0"});

    db.addHistory(source, "k10"); // watched again: moves to the front, no new row
    QCOMPARE(queryRows(s.writer(),
                       QStringLiteral("SELECT COUNT(*) FROM history WHERE source_id = %1").arg(source)),
             QStringList{"50"});
    // k10 was inserted with 1010. A value above 1000000 shows that the current time has replaced
    // it.
    QCOMPARE(queryRows(s.writer(), "SELECT watched_at > 1000000 FROM history WHERE ckey = 'k10'"),
             QStringList{"1"});
    // The first source added has the smallest id, so this picks the rows of the other source.
    QCOMPARE(
        queryRows(s.writer(), "SELECT ckey FROM history WHERE source_id <> (SELECT MIN(id) FROM sources)"),
        QStringList{"old"});
}

// Saving a position without a duration keeps the duration stored earlier, while a given one
// replaces it. The address identifies the entry, so saving again updates it.
void TestStoreWriters::positionsKeepAnEarlierDuration()
{
    TestStore s;
    AppDatabase& db = s.db();
    db.savePosition("http://v/a.mkv", 61'500ms, 3'600'000ms);
    // The position moves from 61.5 to 90 seconds, and the hour stored by the first call must
    // remain.
    db.savePosition("http://v/a.mkv", 90'000ms, std::nullopt);
    db.savePosition("/films/b.mp4", 5'000ms, std::nullopt);
    auto positions = db.playbackPositions();
    QCOMPARE(positions.size(), 2);
    QCOMPARE(positions.value("http://v/a.mkv"), (PlaybackPosition{90'000ms, 3'600'000ms}));
    QCOMPARE(positions.value("/films/b.mp4"), (PlaybackPosition{5'000ms, std::nullopt}));

    db.savePosition("http://v/a.mkv", 100'000ms, 3'700'000ms);
    QCOMPARE(db.playbackPositions().value("http://v/a.mkv"), (PlaybackPosition{100'000ms, 3'700'000ms}));
    db.clearPosition("http://v/a.mkv");
    QCOMPARE(db.playbackPositions().keys(), QList<QString>{"/films/b.mp4"});
}

// The pairs are written one after the other under the same key. They cover changes between a value
// and none in both directions, and keep empty text distinct from none.
void TestStoreWriters::settings_data()
{
    QTest::addColumn<std::optional<QString>>("first");
    QTest::addColumn<std::optional<QString>>("second");

    QTest::newRow("text") << std::optional<QString>("24") << std::optional<QString>("he");
    QTest::newRow("none after a value") << std::optional<QString>("1") << std::optional<QString>();
    QTest::newRow("value after none") << std::optional<QString>() << std::optional<QString>("0");
    QTest::newRow("empty text is not none") << std::optional<QString>("x") << std::optional<QString>("");
    QTest::newRow("several lines and hebrew") << std::optional<QString>("http://a/1.xml\nhttp://b/2.xml.gz")
                                              << std::optional<QString>(QString::fromUtf8("עברית"));
}

void TestStoreWriters::settings()
{
    QFETCH(std::optional<QString>, first);
    QFETCH(std::optional<QString>, second);
    TestStore s;
    AppDatabase& db = s.db();
    // A key that was never written reads as none.
    QCOMPARE(db.getSetting("epg_urls"), std::nullopt);
    db.setSetting("epg_urls", first);
    QCOMPARE(db.getSetting("epg_urls"), first);
    db.setSetting("epg_urls", second);
    QCOMPARE(db.getSetting("epg_urls"), second);
    // The second write updates the row of the first. One row is expected even when the last value
    // is none, so storing none does not delete the row.
    QCOMPARE(queryRows(s.writer(), "SELECT COUNT(*) FROM settings"), QStringList{"1"});
}

void TestStoreWriters::setChannelName_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("stored"); // custom_name,custom_norm

    // Outer blanks are cut from the stored name but the three inner ones stay. The normalised form
    // is also lower case, with runs of blanks reduced to one.
    QTest::newRow("trimmed and normalised") << std::optional<QString>("  My   BBC ") << "My   BBC,my bbc";
    // A name with nothing left after trimming counts as no name, and clears both columns.
    QTest::newRow("only blanks") << std::optional<QString>(" \t ") << "NULL,NULL";
    QTest::newRow("empty") << std::optional<QString>("") << "NULL,NULL";
    QTest::newRow("none") << std::optional<QString>() << "NULL,NULL";
}

void TestStoreWriters::setChannelName()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, stored);
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 source = s.addSource("S");
    const qint64 id = s.addChannel(source, std::nullopt, "BBC One");
    const QString key = s.keyOf(id);
    // Hiding the channel first gives it a row in channel_prefs. The later name changes share that
    // row and must leave hidden at 1, even when the name is cleared.
    db.setChannelHidden(source, key, true);
    // An earlier name is set so that the rows expecting NULL prove a removal.
    db.setChannelName(source, key, "Earlier");
    db.setChannelName(source, key, name);

    QCOMPARE(queryRows(s.writer(), "SELECT custom_name, custom_norm, hidden FROM channel_prefs"),
             QStringList{stored + ",1"});
    const Channel channel = db.channelsByIds({id}).first();
    const bool custom = stored != "NULL,NULL";
    // Without a custom name the channel shows its own name again, and originalName is none. The
    // name is dereferenced just in the custom case, where it holds a value.
    QCOMPARE(channel.name, custom ? name->trimmed() : QStringLiteral("BBC One"));
    QCOMPARE(channel.originalName, custom ? std::optional<QString>("BBC One") : std::nullopt);
}

// Each name selects a branch in the test. The last branch there is a plain else, so a new row
// needs its own branch or it would run reorderFavorites.
void TestStoreWriters::failedTransactionsRollBack_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("arrangeSources") << "arrangeSources";
    QTest::newRow("arrangeGroups") << "arrangeGroups";
    QTest::newRow("deleteSource") << "deleteSource";
    QTest::newRow("reorderFavorites") << "reorderFavorites";
}

void TestStoreWriters::failedTransactionsRollBack()
{
    QFETCH(QString, operation);
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 first = s.addSource("First");
    const qint64 second = s.addSource("Second");
    // This gives the search index a row, so the snapshot can show whether deleteSource's removal
    // was undone.
    s.addChannel(first, std::nullopt, "BBC One");
    db.setFavorite(first, "a", true);
    db.setFavorite(first, "b", true);
    // Each operation's last statement fails; what it did before must be undone.
    s.writer().exec(
        "CREATE TRIGGER refuse_source BEFORE UPDATE ON sources WHEN NEW.id = " + QString::number(second) +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON sources BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_group BEFORE INSERT ON group_prefs WHEN NEW.name = 'Sport'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_favorite BEFORE UPDATE ON favorites WHEN NEW.ckey = 'a'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // One row gathers the state that the four operations touch, so a single comparison covers each
    // of them.
    const QString snapshot =
        "SELECT (SELECT group_concat(id || ':' || sort_order || ':' || hidden) FROM sources),"
        " (SELECT COUNT(*) FROM channels_fts), (SELECT COUNT(*) FROM group_prefs),"
        " (SELECT group_concat(ckey || ':' || sort_order) FROM favorites)";
    const QStringList before = queryRows(s.writer(), snapshot);

    try {
        if (operation == "arrangeSources") {
            // The first source is hidden before the second is refused, so a missing rollback would
            // show as a hidden flag of 1.
            db.arrangeSources({{true, first}, {true, second}});
        } else if (operation == "arrangeGroups") {
            // "News" is inserted before "Sport" is refused, and must not stay in group_prefs.
            db.arrangeGroups(first, {{true, "News"}, {false, "Sport"}});
        } else if (operation == "deleteSource") {
            db.deleteSource(first);
        } else {
            // Favourites start as a:1 and b:2. b is moved to 1 first, then the update of a is
            // refused, so b must return to 2.
            db.reorderFavorites({{"b", first}, {"a", first}});
        }
        QFAIL("the operation did not fail");
    } catch (const DatabaseError& error) {
        // The trigger's own text must arrive unchanged as the error's message.
        QCOMPARE(error.message(), QStringLiteral("refused"));
    }
    QCOMPARE(queryRows(s.writer(), snapshot), before);

    // The store's connection is not left inside a transaction: its next write is seen at once.
    db.setSetting("volume", "55");
    QCOMPARE(queryRows(s.writer(), "SELECT value FROM settings WHERE key = 'volume'"), QStringList{"55"});
}

// Provides a main() with an event loop but no GUI. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestStoreWriters)
#include "tst_store_writers.moc"
