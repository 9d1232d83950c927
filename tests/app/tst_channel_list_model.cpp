/*
 * Checks the paged channel list by reading the same list in two ways: a test awaits recompute()
 * for a source and filter, then compares the model's rows with a direct read of the store.
 * Channels from the store and rows from the roles are both flattened to one text a row, so a
 * difference in a compared field shows up in the failure message. One store is filled before the
 * first test and shared by the tests that only read it; tests that write build a store of their
 * own. The order and number of model signals are checked as well, because views rely on them.
 */
#include "app/channel_list_model.h"
#include "data/db/database_error.h"
#include "test_store.h"
#include "wait_for.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

using Kind = ChannelListKind;
using Role = ChannelListModel::Role;

// Small pages, so that every list here spans several and the cache has to drop some.
constexpr int pageSize = 3;
constexpr int cachedPages = 2;

// A missing value becomes "-", while an empty string stays empty, so that null and empty do not
// compare as equal.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("-"));
}

// An invalid variant is how a role reports a missing value. It must give the same placeholder as
// the overload for optionals, because describe() and describeRow() are compared as text.
QString text(const QVariant& value)
{
    return value.isValid() ? value.toString() : QStringLiteral("-");
}

// Every field of a channel, so that two reads can be compared whole.
QString describe(const Channel& c)
{
    // The order of the fields and the placeholders must stay the same as in describeRow(). A field
    // added to one of them has to be added to the other at the same place, or every comparison of
    // rows with the store fails.
    return QStringList{QString::number(c.id),
                       QString::number(c.sourceId),
                       c.ckey,
                       c.name,
                       c.url,
                       text(c.tvgId),
                       text(c.logo),
                       c.number ? QString::number(*c.number) : QStringLiteral("-"),
                       text(c.groupName),
                       text(c.userAgent),
                       text(c.referer),
                       c.hidden ? QStringLiteral("hidden") : QString(),
                       c.failedAt ? QStringLiteral("failed ") + c.failedAt->toString(Qt::ISODateWithMs)
                                  : QStringLiteral("-"),
                       text(c.originalName),
                       text(c.epgChoice)}
        .join(QLatin1Char('|'));
}

// The same fields as a view reads them through the roles.
QString describeRow(const ChannelListModel& model, int row)
{
    const QModelIndex index = model.index(row);
    const auto at = [&](Role role) { return model.data(index, role); };
    const QVariant failedAt = at(Role::FailedAtRole);
    // Two roles carry the same fact, a flag and a time. If they disagree, this text takes the
    // place of the row; it matches no channel, so the comparison fails and says why.
    if (at(Role::FailedRole).toBool() != failedAt.isValid()) {
        return QStringLiteral("failed role disagrees with the failure time");
    }
    // Fields that may be missing go through text(), the rest through plain toString(), just as
    // describe() treats them. A channel that is not hidden gives an empty part in both.
    return QStringList{at(Role::IdRole).toString(),
                       at(Role::SourceIdRole).toString(),
                       at(Role::CkeyRole).toString(),
                       at(Role::NameRole).toString(),
                       at(Role::UrlRole).toString(),
                       text(at(Role::TvgIdRole)),
                       text(at(Role::LogoRole)),
                       text(at(Role::NumberRole)),
                       text(at(Role::GroupNameRole)),
                       text(at(Role::UserAgentRole)),
                       text(at(Role::RefererRole)),
                       at(Role::HiddenRole).toBool() ? QStringLiteral("hidden") : QString(),
                       failedAt.isValid()
                           ? QStringLiteral("failed ") + failedAt.toDateTime().toString(Qt::ISODateWithMs)
                           : QStringLiteral("-"),
                       text(at(Role::OriginalNameRole)),
                       text(at(Role::EpgChoiceRole))}
        .join(QLatin1Char('|'));
}

QStringList descriptions(const QList<Channel>& channels)
{
    QStringList result;
    for (const Channel& channel : channels) {
        result << describe(channel);
    }
    return result;
}

// The rows through the roles, first to last, then again from both ends inwards, so that pages are
// dropped, read again and found in the cache behind the page read last.
QStringList rowsReadTwice(const ChannelListModel& model)
{
    // The first pass keeps its texts as the reference for the second, so a row that a reread page
    // fills differently is caught even before the result is compared with the store.
    QStringList forward;
    for (int row = 0; row < model.rowCount(); ++row) {
        forward << describeRow(model, row);
    }
    // With seven rows the order is 0, 6, 1, 5, 2, 4, 3, 3: the reads jump between distant pages,
    // and the middle row of an odd count is read twice. With no rows high starts at -1 and the
    // loop does not run.
    for (int low = 0, high = model.rowCount() - 1; low <= high; ++low, --high) {
        for (const int row : {low, high}) {
            if (describeRow(model, row) != forward[row]) {
                // A single line in place of the whole list, so that the caller's comparison fails
                // with the number of the row.
                return {QStringLiteral("row %1 differs when read again").arg(row)};
            }
        }
    }
    return forward;
}

// Reads whole channels past the roles, and counts with count() where rowsReadTwice() uses
// rowCount(), so the tests that use both cover both ways into the model.
QStringList channelsAt(const ChannelListModel& model)
{
    QStringList result;
    for (int row = 0; row < model.count(); ++row) {
        const std::optional<Channel> channel = model.channelAt(row);
        result << (channel ? describe(*channel) : QStringLiteral("none"));
    }
    return result;
}

// A model with the checker every model gets.
struct CheckedModel {
    // The page size is fixed, while the number of cached pages can be chosen: a test passes 10 to
    // keep everything in the cache, or 1 to make each change of page drop the one before.
    CheckedModel(TestStore& store, int pages = cachedPages)
        : model(store.db(), store.path(), pageSize, pages)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {}

    // Must stay declared before the tester. Members are built in this order and destroyed in
    // reverse, so the tester, which holds a pointer to the model, starts after it and goes first.
    ChannelListModel model;
    QAbstractItemModelTester tester;
};

} // namespace

// Qt Test runs initTestCase() once before the other slots, and runs a test once for each row of
// the _data slot that bears its name.
class TestChannelListModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsMatchTheStore_data();
    void rowsMatchTheStore();
    void laterRecomputeWins();
    void clearOvertakesARecompute();
    void recomputeAfterAWrite_data();
    void recomputeAfterAWrite();
    void searchTypedAheadSeesNewChannelsOnceForgotten();
    void channelGoneSinceTheListWasRead();
    void failedReadReachesTheCaller();

private:
    // An unknown name gives 0, not an error, so a misspelt name shows up only as an id that no
    // fixture entry was stored under.
    qint64 ref(const QString& name) const { return refs_.value(name); }
    void setFields(qint64 channelId, const QString& logo, qint64 number, const QString& userAgent);

    // Filled once and not reset between tests. A test that changes channels needs its own store,
    // or the tests after it would see the change.
    TestStore store_;
    QHash<QString, qint64> refs_; // sources, groups and channels of the fixture by short name
};

// Fills optional columns with SQL of its own, so that the fixture has channels with these fields
// set beside channels where they were not set this way.
void TestChannelListModel::setFields(qint64 channelId, const QString& logo, qint64 number,
                                     const QString& userAgent)
{
    auto update = store_.writer().prepare(
        "UPDATE channels SET logo = ?, number = ?, user_agent = ?, referer = ? WHERE id = ?");
    // Parameters are numbered from 1 in the order of the question marks, so the id of the WHERE
    // clause comes last, as 5. The referer is the same for every channel that passes through here.
    update.bind(1, logo);
    update.bind(2, number);
    update.bind(3, userAgent);
    update.bind(4, QStringLiteral("http://referer.test/"));
    update.bind(5, channelId);
    update.run();
}

// Builds sources first, then groups, then channels, because each step needs the ids of the one
// before. The settings made at the end give single channels a state that a filter or a role has to
// show: hidden, failed, renamed, linked to a guide, favourite.
void TestChannelListModel::initTestCase()
{
    TestStore& s = store_;
    refs_["A"] = s.addSource("A");
    refs_["B"] = s.addSource("B");
    refs_["H"] = s.addSource("H");
    AppDatabase& db = s.db();
    // A source hidden as a whole, with one channel that is not hidden itself, so that hiding by
    // source is covered apart from hiding by channel.
    db.setSourceHidden(ref("H"), true);

    const qint64 a = ref("A");
    refs_["A/News"] = s.addCategory(a, "News");
    refs_["A/Sport"] = s.addCategory(a, "Sport");
    // Eight channels in one group fill more than two pages of three, so even the list of this one
    // group is larger than the default cache.
    for (int i = 1; i <= 8; ++i) {
        refs_[QStringLiteral("news%1").arg(i)] = s.addChannel(
            a, ref("A/News"), QStringLiteral("BBC News %1").arg(i), QStringLiteral("bbc%1.uk").arg(i));
    }
    refs_["sky"] = s.addChannel(a, ref("A/Sport"), "Sky Sports");
    refs_["espn"] = s.addChannel(a, ref("A/Sport"), "ESPN");
    refs_["loose"] = s.addChannel(a, std::nullopt, "Loose Ends");

    const qint64 b = ref("B");
    refs_["B/Film"] = s.addCategory(b, "Film");
    refs_["film1"] = s.addChannel(b, ref("B/Film"), "Film One");
    refs_["film2"] = s.addChannel(b, ref("B/Film"), "Film Two");
    refs_["bbcb"] = s.addChannel(b, std::nullopt, "BBC World");

    refs_["hsrc"] = s.addChannel(ref("H"), std::nullopt, "Hidden Source Channel");

    setFields(ref("news2"), "http://logo.test/2.png", 102, "Agent/2");
    setFields(ref("film1"), "http://logo.test/f1.png", 7, "Agent/F");
    // These settings are addressed by source and channel key, not by row id, which is why each
    // call goes through keyOf().
    db.setChannelHidden(a, s.keyOf(ref("news3")), true);
    db.setChannelFailed(a, s.keyOf(ref("news4")), QDateTime::currentDateTime().addDays(-2));
    db.setChannelName(a, s.keyOf(ref("news5")), "My News");
    db.setChannelEpg(a, s.keyOf(ref("news6")), "guide.six");
    // The order follows neither the names nor the order of insertion, and the list crosses two
    // sources. It also holds news3, which is hidden, so the favourites list has to deal with a
    // hidden entry.
    for (const char* name : {"film2", "news3", "sky", "news1"}) {
        const qint64 id = ref(name);
        // The channel is read back to learn its source, since film2 belongs to B and the other
        // three to A.
        db.setFavorite(db.channelsByIds({id}).first().sourceId, s.keyOf(id), true);
    }
}

void TestChannelListModel::rowsMatchTheStore_data()
{
    QTest::addColumn<QString>("source"); // active source, empty for all sources
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown"); // the group or source the kind shows
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<bool>("hideFailed");

    // The kind travels through the table as an int and is cast back to the enum in the test.
    const int all = int(Kind::all), category = int(Kind::category), source = int(Kind::source),
              favorites = int(Kind::favorites);
    QTest::newRow("all sources") << "" << all << ""
                                 << "" << false << false;
    QTest::newRow("all sources with hidden items") << "" << all << ""
                                                   << "" << true << false;
    QTest::newRow("failed channels left out") << "" << all << ""
                                              << "" << false << true;
    QTest::newRow("one source") << "A" << all << ""
                                << "" << false << false;
    // The list is narrowed here by the filter's own source while no source is active; the row
    // before narrows it by the active source with the kind left at all.
    QTest::newRow("kind source") << "" << source << "B"
                                 << "" << false << false;
    QTest::newRow("a category") << "A" << category << "A/News"
                                << "" << true << false;
    QTest::newRow("a search") << "" << all << ""
                              << "bbc" << false << false;
    // Covers the empty result, for which the test expects no change of count.
    QTest::newRow("a search matching nothing") << "" << all << ""
                                               << "zzz" << false << false;
    QTest::newRow("favourites") << "" << favorites << ""
                                << "" << false << false;
}

void TestChannelListModel::rowsMatchTheStore()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(QString, query);
    QFETCH(bool, includeHidden);
    QFETCH(bool, hideFailed);

    ChannelFilter filter;
    filter.kind = Kind(kind);
    // The short name in "shown" is turned into an id only for the two kinds that use one; the
    // other kinds leave both id fields as they were.
    if (filter.kind == Kind::category) {
        filter.categoryId = ref(shown);
    } else if (filter.kind == Kind::source) {
        filter.sourceId = ref(shown);
    }
    filter = filter.copyWith(query, includeHidden, hideFailed);
    const std::optional<qint64> sourceId = source.isEmpty() ? std::nullopt : std::optional(ref(source));
    // The store's own answer is the expected result, order included. The test therefore proves
    // that model and store agree, not that the filter picks the right channels.
    const QStringList expected = descriptions(store_.db().channels(sourceId, filter));

    CheckedModel checked(store_);
    // Created before recompute(), so that the change of count from the first fill is caught.
    QSignalSpy countChanges(&checked.model, &ChannelListModel::countChanged);
    waitForTask(checked.model.recompute(sourceId, filter));

    QCOMPARE(checked.model.count(), expected.size());
    QCOMPARE(checked.model.property("count").toInt(), expected.size());
    // A fresh model already has a count of 0, so an empty result changes nothing and must not be
    // announced.
    QCOMPARE(countChanges.size(), expected.isEmpty() ? 0 : 1);
    QCOMPARE(rowsReadTwice(checked.model), expected);
    QCOMPARE(channelsAt(checked.model), expected);
    // The first row past the end must give no channel.
    QVERIFY(!checked.model.channelAt(int(expected.size())));
}

void TestChannelListModel::laterRecomputeWins()
{
    CheckedModel checked(store_);
    ChannelListModel& model = checked.model;
    const ChannelFilter everything = ChannelFilter().copyWith(std::nullopt, true);
    const QList<Channel> sourceB = store_.db().channels(ref("B"), ChannelFilter());

    // A worker may end before its recompute call returns, so only what is shown once the second
    // list has been asked for counts.
    QCoro::Task<> first = model.recompute(std::nullopt, everything);
    QList<int> shown;
    // Connected only after the first recompute was started and before the second, so the list
    // records what is shown from the second request on.
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { shown << model.count(); });
    QCoro::Task<> second = model.recompute(ref("B"), ChannelFilter());
    // Both tasks are awaited, the overtaken one too, so that a late result of the first would have
    // arrived by now and been recorded. A QCoro task cannot be copied and has to be moved in.
    waitForTask(std::move(first));
    waitForTask(std::move(second));

    // Exactly one reset, with the size of B's list. A second entry would mean that the overtaken
    // list was shown as well, before or after the right one.
    QCOMPARE(shown, QList<int>{int(sourceB.size())});
    QCOMPARE(channelsAt(model), descriptions(sourceB));
    QVERIFY(!model.reading());
}

void TestChannelListModel::clearOvertakesARecompute()
{
    CheckedModel checked(store_);
    ChannelListModel& model = checked.model;
    // Fills the list first, so that clear() has rows to remove while the next recompute is under
    // way.
    waitForTask(model.recompute(ref("B"), ChannelFilter()));
    QVERIFY(model.count() > 0);

    QCoro::Task<> running = model.recompute(std::nullopt, ChannelFilter());
    model.clear();
    QCOMPARE(model.count(), 0);
    // The empty list is the one asked for last, and it is there.
    QVERIFY(!model.reading());
    // The spies start after clear(), so its own signals are not counted. Whatever they record
    // comes from the recompute that was overtaken.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reading(&model, &ChannelListModel::readingChanged);
    // The overtaken task must still finish, and without an exception, since the caller may be
    // waiting for it.
    waitForTask(std::move(running));

    QCOMPARE(model.count(), 0);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(reading.size(), 0);
}

using StoreWrite = std::function<void(TestStore&, qint64 sourceId, const QList<qint64>& channelIds)>;
// Lets the function type be used as a column of a test table, so each row brings the write it
// tests.
Q_DECLARE_METATYPE(StoreWrite)

void TestChannelListModel::recomputeAfterAWrite_data()
{
    QTest::addColumn<StoreWrite>("write");
    QTest::addColumn<bool>("sameRows");

    // sameRows says whether the write leaves the list with the same channels in the same places.
    // It decides which signal the test expects.
    QTest::newRow("rename: same rows, new name")
        << StoreWrite([](TestStore& s, qint64 source, const QList<qint64>& ids) {
               s.db().setChannelName(source, s.keyOf(ids[4]), "Renamed");
           })
        << true;
    QTest::newRow("guide link: same rows, new link")
        << StoreWrite([](TestStore& s, qint64 source, const QList<qint64>& ids) {
               s.db().setChannelEpg(source, s.keyOf(ids[1]), "guide.new");
           })
        << true;
    // The recompute uses the default filter, under which the list drops from seven rows to six.
    QTest::newRow("hide: one row fewer")
        << StoreWrite([](TestStore& s, qint64 source, const QList<qint64>& ids) {
               s.db().setChannelHidden(source, s.keyOf(ids[2]), true);
           })
        << false;
    QTest::newRow("new channel: one row more")
        << StoreWrite([](TestStore& s, qint64 source, const QList<qint64>&) {
               s.addChannel(source, std::nullopt, "Late Arrival");
           })
        << false;
}

void TestChannelListModel::recomputeAfterAWrite()
{
    QFETCH(StoreWrite, write);
    QFETCH(bool, sameRows);

    // A new store for each table row, so that one row's write does not show in the next.
    TestStore store;
    const qint64 source = store.addSource("S");
    QList<qint64> ids;
    // Seven channels make three pages of three, three and one, so the last page is only partly
    // filled.
    for (int i = 0; i < 7; ++i) {
        ids << store.addChannel(source, std::nullopt, QStringLiteral("Channel %1").arg(i));
    }
    // Enough cache for every page: rows read before the write must not be shown after it.
    CheckedModel checked(store, 10);
    ChannelListModel& model = checked.model;
    waitForTask(model.recompute(source, ChannelFilter()));
    // Besides checking the list, this reads every page into the cache. Without it, stale rows
    // after the write would have no way to appear.
    QCOMPARE(rowsReadTwice(model), descriptions(store.db().channels(source, ChannelFilter())));

    write(store, source, ids);
    // The spies start after the first fill, whose reset would otherwise be counted too.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy countChanges(&model, &ChannelListModel::countChanged);
    waitForTask(model.recompute(source, ChannelFilter()));

    QCOMPARE(rowsReadTwice(model), descriptions(store.db().channels(source, ChannelFilter())));
    // With the same rows the model must send one dataChanged and no reset, so that a view can keep
    // its place; with other rows it must send one reset and one change of count.
    QCOMPARE(resets.size(), sameRows ? 0 : 1);
    QCOMPARE(changes.size(), sameRows ? 1 : 0);
    QCOMPARE(countChanges.size(), sameRows ? 0 : 1);
}

// A search keeps the names of its scope for the next keystrokes; a channel that an import adds is
// found from the next recompute after forgetNames(), and the list matches the store again.
void TestChannelListModel::searchTypedAheadSeesNewChannelsOnceForgotten()
{
    TestStore store;
    const qint64 source = store.addSource("S");
    store.addChannel(source, std::nullopt, "News One");
    store.addChannel(source, std::nullopt, "Film");
    CheckedModel checked(store);
    ChannelListModel& model = checked.model;
    ChannelFilter search;
    search.query = QStringLiteral("n");
    // The first keystroke reads the names that the second can then search. "n" and "ne" both find
    // "News One" but not "Film".
    waitForTask(model.recompute(source, search));
    search.query = QStringLiteral("ne");
    waitForTask(model.recompute(source, search));
    QCOMPARE(model.count(), 1);
    QCOMPARE(rowsReadTwice(model), descriptions(store.db().channels(source, search)));

    store.addChannel(source, std::nullopt, "News Two");
    // Must come after the new channel is stored and before the recompute; the names kept from the
    // earlier searches do not include it.
    model.forgetNames();
    waitForTask(model.recompute(source, search));
    QCOMPARE(model.count(), 2);
    QCOMPARE(rowsReadTwice(model), descriptions(store.db().channels(source, search)));
}

void TestChannelListModel::channelGoneSinceTheListWasRead()
{
    TestStore store;
    const qint64 source = store.addSource("S");
    QList<qint64> ids;
    // Six channels are exactly two pages: rows 0 to 2 and rows 3 to 5.
    for (int i = 0; i < 2 * pageSize; ++i) {
        ids << store.addChannel(source, std::nullopt, QStringLiteral("Channel %1").arg(i));
    }
    // One page of cache: reading the second page drops the first, which is then read again.
    CheckedModel checked(store, 1);
    ChannelListModel& model = checked.model;
    waitForTask(model.recompute(source, ChannelFilter()));

    // Deletes the row straight in the store, so the model is not told and still holds the id.
    auto remove = store.writer().prepare("DELETE FROM channels WHERE id = ?");
    remove.bind(1, ids[1]);
    remove.run();
    // Row 3 is the first of the second page. Reading it pushes the first page out of the cache, so
    // the reads below must go to the store again.
    QCOMPARE(model.channelAt(pageSize)->id, ids[pageSize]);

    // The neighbours on the page keep their rows; the lost one is blank until the next recompute.
    QCOMPARE(model.count(), ids.size());
    // The first page is read again without its second channel. Rows 0 and 2 must keep their own
    // channels; had the rows closed up, row 1 would show "Channel 2".
    QCOMPARE(model.channelAt(0)->id, ids[0]);
    QVERIFY(!model.channelAt(1));
    QVERIFY(!model.data(model.index(1), Role::NameRole).isValid());
    QCOMPARE(model.channelAt(2)->id, ids[2]);
    QCOMPARE(model.data(model.index(2), Role::NameRole).toString(), "Channel 2");
}

void TestChannelListModel::failedReadReachesTheCaller()
{
    // The worker cannot open a store in a folder that does not exist.
    ChannelListModel model(store_.db(), store_.path() + QStringLiteral("/missing/iptv.db"), pageSize,
                           cachedPages);
    // CheckedModel takes its path from the store, so this test builds model and tester itself, in
    // the same order.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The error arises while the list is read in the worker and must come out of the awaited task
    // with its type kept, as a DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, waitForTask(model.recompute(std::nullopt, ChannelFilter())));
    QCOMPARE(model.count(), 0);
    QCOMPARE(resets.size(), 0);
    // What waits for the list is not left waiting.
    QVERIFY(!model.reading());
}

// Runs the tests with an event loop but without a GUI. The include that follows is needed because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestChannelListModel)
#include "tst_channel_list_model.moc"
