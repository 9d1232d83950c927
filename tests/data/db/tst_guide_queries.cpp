/*
 * Checks the queries on the TV guide: the guide's channels, what is on at an instant, what comes
 * next, what falls into a time window, how large the guide is and which guide entry a channel
 * uses. Guide rows go in as plain SQL through the store's writer connection and are read back
 * through AppDatabase. Times are milliseconds since the epoch, counted from one fixed instant, so
 * the results do not depend on the clock. The now-and-next tests share a store filled once, while
 * tests that need other rows build their own.
 */
#include "data/db/sqlite_transaction.h"
#include "test_store.h"

#include <QtTest>

using OptionalText = std::optional<QString>;
// Lets the optional text serve as a column type in setChannelEpg_data. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// In milliseconds, the unit of the stored start and stop times.
constexpr qint64 minute = 60'000;
constexpr qint64 base = 1'700'000'000'000; // the instant most checks look at

// The names go in as one text with a line feed between them, and guideChannels() is expected to
// split it again.
void addGuideChannel(SqliteConnection& db, const QString& id, const QString& names)
{
    auto statement =
        db.prepare(QStringLiteral("INSERT INTO epg_channels(epg_id, names, icon) VALUES(?, ?, ?)"));
    statement.bind(1, id);
    statement.bind(2, names);
    statement.bind(3, QStringLiteral("http://logo.test/") + id);
    statement.run();
}

// The optional parts default to absent, not to empty text, and the queries must preserve that
// difference.
Programme makeProgramme(qint64 start, qint64 stop, const QString& title, const OptionalText& subTitle = {},
                        const OptionalText& descr = {}, const OptionalText& category = {})
{
    return {QDateTime::fromMSecsSinceEpoch(start),
            QDateTime::fromMSecsSinceEpoch(stop),
            title,
            subTitle,
            descr,
            category};
}

// Runs as a single insert with no transaction of its own, so a caller that adds thousands of rows
// should open one around the calls.
void addProgramme(SqliteConnection& db, const QString& id, const Programme& programme)
{
    auto statement = db.prepare(
        QStringLiteral("INSERT INTO epg_programmes(epg_id, start, stop, title, sub_title, descr, category) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?)"));
    statement.bind(1, id);
    statement.bind(2, programme.start.toMSecsSinceEpoch());
    statement.bind(3, programme.stop.toMSecsSinceEpoch());
    statement.bind(4, programme.title);
    statement.bind(5, programme.subTitle);
    statement.bind(6, programme.descr);
    statement.bind(7, programme.category);
    statement.run();
}

// "id:title" of every entry, sorted: the maps have no order of their own.
QStringList titles(const QHash<QString, Programme>& programmes)
{
    QStringList result;
    for (auto it = programmes.cbegin(); it != programmes.cend(); ++it) {
        result << it.key() + QLatin1Char(':') + it->title;
    }
    result.sort();
    return result;
}

} // namespace

// The tests that write, such as setChannelEpg and guideSize, use a local store, so the shared one
// keeps exactly the rows of initTestCase.
class TestGuideQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void guideChannelsInByteOrderOfTheirNames();
    void nowAndNext_data();
    void nowAndNext();
    void programmeRowsKeepEveryField();
    void programmesBetweenManyIds();
    void programmesBetweenNoIds();
    void setChannelEpg_data();
    void setChannelEpg();
    void guideSize();

private:
    TestStore store_; // the programmes of nowAndNext
};

void TestGuideQueries::initTestCase()
{
    SqliteConnection& db = store_.writer();
    // The programmes of "a" follow each other without gaps, changing at -60, -30, 0 and +30
    // minutes around base. B1 runs across the change at base, so the two ids differ in what is
    // next.
    addProgramme(db, "a", makeProgramme(base - 60 * minute, base - 30 * minute, "A1"));
    addProgramme(db, "a", makeProgramme(base - 30 * minute, base, "A2"));
    addProgramme(db, "a", makeProgramme(base, base + 30 * minute, "A3", "Episode 2", "About", "News"));
    addProgramme(db, "a", makeProgramme(base + 30 * minute, base + 60 * minute, "A4"));
    addProgramme(db, "b", makeProgramme(base - 30 * minute, base + 30 * minute, "B1"));
    addProgramme(db, "b", makeProgramme(base + 30 * minute, base + 90 * minute, "B2"));
    // Over an hour before base, so this id shows up only when the instant lies before the guide
    // starts.
    addProgramme(db, "past", makeProgramme(base - 120 * minute, base - 60 * minute, "P1"));
    // Stored later than the programme after it: the earliest start wins, not the first row.
    addProgramme(db, "later", makeProgramme(base + 120 * minute, base + 150 * minute, "L2"));
    addProgramme(db, "later", makeProgramme(base + 60 * minute, base + 120 * minute, "L1"));
}

void TestGuideQueries::guideChannelsInByteOrderOfTheirNames()
{
    TestStore s;
    addGuideChannel(s.writer(), "umlaut", QString::fromUtf8("Ä"));
    addGuideChannel(s.writer(), "hebrew", QString::fromUtf8("כאן 11"));
    // The blank line and the trailing line feed must not become names: only "a" and "A2" are
    // expected.
    addGuideChannel(s.writer(), "lower", "a\n\nA2\n");
    addGuideChannel(s.writer(), "ba", "Ba");
    addGuideChannel(s.writer(), "b-two", "B\nzz");
    addGuideChannel(s.writer(), "b", "B");
    addGuideChannel(s.writer(), "nameless", "");

    // By bytes, upper case comes before lower case, so "Ba" precedes "a". In UTF-8 the umlaut
    // starts with C3 and the Hebrew letter with D7, both after ASCII. Empty text comes first.
    const QList<GuideChannel> expected{
        {"nameless", {}},
        {"b", {"B"}},
        {"b-two", {"B", "zz"}}, // a line feed sorts before any letter
        {"ba", {"Ba"}},
        {"lower", {"a", "A2"}},
        {"umlaut", {QString::fromUtf8("Ä")}},
        {"hebrew", {QString::fromUtf8("כאן 11")}},
    };
    QCOMPARE(s.db().guideChannels(), expected);
}

void TestGuideQueries::nowAndNext_data()
{
    // Qt Test demands exactly the column's type in a row, hence qint64{0} below instead of a plain
    // 0, which is an int.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QStringList>("next");

    // A programme ending at the instant is over; one starting at it is both now and next.
    QTest::newRow("at a programme boundary")
        << qint64{0} << QStringList{"a:A3", "b:B1"} << QStringList{"a:A3", "b:B2", "later:L1"};
    // One minute on, A3 is still running but its start has passed, so A4 takes its place as next.
    QTest::newRow("inside programmes")
        << qint64{minute} << QStringList{"a:A3", "b:B1"} << QStringList{"a:A4", "b:B2", "later:L1"};
    // Half an hour before base, A2 and B1 both start and A1 ends, so A1 is no longer listed.
    QTest::newRow("a start shared by two ids")
        << -30 * minute << QStringList{"a:A2", "b:B1"} << QStringList{"a:A2", "b:B1", "later:L1"};
    // The last programme, L2, ends at +150 minutes. Ids with nothing to show are left out of the
    // map.
    QTest::newRow("after the guide ends") << 200 * minute << QStringList{} << QStringList{};
    // Next gives one programme for each id, the earliest: A1 and not A2, L1 and not L2.
    QTest::newRow("before the guide starts")
        << -300 * minute << QStringList{} << QStringList{"a:A1", "b:B1", "later:L1", "past:P1"};
}

void TestGuideQueries::nowAndNext()
{
    QFETCH(qint64, offset);
    QFETCH(QStringList, now);
    QFETCH(QStringList, next);
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(base + offset);
    // The two queries are compared as sorted "id:title" lists, so an id that should be absent
    // fails the check as well as a wrong title.
    QCOMPARE(titles(store_.db().programmesAt(instant)), now);
    QCOMPARE(titles(store_.db().programmesNext(instant)), next);
}

void TestGuideQueries::programmeRowsKeepEveryField()
{
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(base);
    const Programme full = makeProgramme(base, base + 30 * minute, "A3", "Episode 2", "About", "News");
    QCOMPARE(store_.db().programmesAt(instant).value("a"), full);
    QCOMPARE(store_.db().programmesNext(instant).value("a"), full);
    // A window of one millisecond from base holds only A3: A2 ends at its very start and is left
    // out.
    QCOMPARE(store_.db().programmesBetween({"a"}, instant, instant.addMSecs(1)).value("a"), QList{full});
    const Programme bare = store_.db().programmesAt(instant).value("b");
    // The sub-title, description and category were not given, and they must come back absent, not
    // as empty text.
    QCOMPARE(bare, makeProgramme(base - 30 * minute, base + 30 * minute, "B1"));
    // Comparing QDateTime values compares instants and ignores the time zone, so local time needs
    // a check of its own.
    QCOMPARE(bare.start.timeSpec(), Qt::LocalTime);
}

void TestGuideQueries::programmesBetweenManyIds()
{
    TestStore s;
    const qint64 from = base;
    const qint64 to = base + 120 * minute;
    QStringList ids;
    QHash<QString, QList<Programme>> expected;
    {
        // One transaction for the 4001 inserts below. Without it SQLite would commit after each of
        // them, which is far slower.
        SqliteTransaction transaction(s.writer());
        for (int i = 0; i < 1000; ++i) {
            const QString id = QStringLiteral("ch%1").arg(i, 4, 10, QLatin1Char('0'));
            // In milliseconds, at most 999 seconds or about 17 minutes. That is less than the
            // half-hour margins, so each programme stays on its side of the window for all ids:
            // the longest "2" ends before 107 minutes, ahead of the end at 120.
            const qint64 shift = i * 1000; // every id's times differ
            // Stops exactly where the window starts and must be left out, just as the programme
            // starting exactly at its end must be.
            const Programme endsAtFrom = makeProgramme(from - 60 * minute + shift, from, id + " before");
            const Programme overlapsFrom =
                makeProgramme(from - 30 * minute + shift, from + 30 * minute, id + " 1");
            const Programme inside = makeProgramme(from + 30 * minute, from + 90 * minute + shift, id + " 2");
            const Programme startsAtTo = makeProgramme(to, to + 30 * minute + shift, id + " after");
            // Stored out of order: the result must come in start order.
            for (const Programme& programme : {startsAtTo, inside, endsAtFrom, overlapsFrom}) {
                addProgramme(s.writer(), id, programme);
            }
            ids << id;
            expected.insert(id, {overlapsFrom, inside});
        }
        // A programme of three days that runs into the window: the longest one bounds how far back
        // the query looks.
        const Programme marathon = makeProgramme(from - 3 * 24 * 60 * minute, from + minute, "marathon");
        addProgramme(s.writer(), ids.at(500), marathon);
        // It starts three days before the others of ch0500, so it comes first in start order.
        expected[ids.at(500)].prepend(marathon);
        transaction.commit();
    }
    // Repeats and an id without programmes, spread over the batches.
    const QStringList asked = ids + ids.mid(350, 100) + QStringList{"missing", ids.first()};

    const auto result = s.db().programmesBetween(asked, QDateTime::fromMSecsSinceEpoch(from),
                                                 QDateTime::fromMSecsSinceEpoch(to));

    // One entry for each of the 1000 ids with programmes. An id without any gets no entry, not an
    // empty list.
    QCOMPARE(result.size(), expected.size());
    for (const QString& id : ids) {
        QCOMPARE(result.value(id), expected.value(id));
    }
    QVERIFY(!result.contains("missing"));
}

void TestGuideQueries::programmesBetweenNoIds()
{
    // The window covers everything in the shared store, so an empty result can only come from the
    // ids.
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(base - 300 * minute);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(base + 300 * minute);
    QVERIFY(store_.db().programmesBetween({}, from, to).isEmpty());
    QVERIFY(store_.db().programmesBetween({"unknown", "unknown"}, from, to).isEmpty());
}

void TestGuideQueries::setChannelEpg_data()
{
    // The three kinds of choice: a guide id, "-" for no guide at all, and an absent value for
    // automatic matching.
    QTest::addColumn<OptionalText>("choice");

    QTest::newRow("guide id") << OptionalText("bbc1.uk");
    QTest::newRow("no guide") << OptionalText("-");
    QTest::newRow("automatic") << OptionalText();
}

void TestGuideQueries::setChannelEpg()
{
    QFETCH(OptionalText, choice);
    TestStore s;
    AppDatabase& db = s.db();
    const qint64 source = s.addSource("S");
    const qint64 channel = s.addChannel(source, std::nullopt, "BBC One", "bbc1");
    // A second channel of the same source, to show that the choice reaches only the key it was set
    // for.
    const qint64 neighbour = s.addChannel(source, std::nullopt, "CNN", "cnn");
    const QString key = s.keyOf(channel);

    // Without a row yet, then over an earlier choice: neither touches the other preferences.
    db.setChannelEpg(source, key, choice);
    // Checks the first write on its own, before the next ones cover it.
    QCOMPARE(db.channelsByIds({channel}).first().epgChoice, choice);
    db.setChannelName(source, key, "My BBC");
    // For the automatic case the write after this one has to clear the earlier id, not merely skip
    // the change.
    db.setChannelEpg(source, key, "earlier.id");
    db.setChannelEpg(source, key, choice);

    const QList<Channel> read = db.channels(source, ChannelFilter{});
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].epgChoice, choice);
    // The custom name was stored before the last two choices and must survive them.
    QCOMPARE(read[0].name, QStringLiteral("My BBC"));
    QCOMPARE(read[1].epgChoice, std::nullopt);
    QCOMPARE(db.channelsByIds({channel, neighbour}).first().epgChoice, choice);
}

// The first number counts guide channels and the second programmes.
void TestGuideQueries::guideSize()
{
    TestStore s;
    QCOMPARE(s.db().guideSize(), (GuideSize{0, 0}));
    addGuideChannel(s.writer(), "a", "A");
    addGuideChannel(s.writer(), "b", "B");
    for (int i = 0; i < 3; ++i) {
        addProgramme(s.writer(), "a", makeProgramme(base + i * minute, base + (i + 1) * minute, "A"));
    }
    // Programmes of a guide id without a channel row still count.
    addProgramme(s.writer(), "orphan", makeProgramme(base, base + minute, "O"));
    // Two channels, and three programmes of "a" plus the orphan.
    QCOMPARE(s.db().guideSize(), (GuideSize{2, 4}));
}

QTEST_GUILESS_MAIN(TestGuideQueries)
#include "tst_guide_queries.moc"
