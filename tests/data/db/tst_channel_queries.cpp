#include "data/db/channel_names.h"
#include "record_names.h"
#include "test_store.h"

#include <QtTest>

namespace {

using Kind = ChannelListKind;

// An absent value becomes "-", which keeps it apart from a value that is present but empty.
QString optionalText(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("-"));
}

// Every field of a channel, so that two reads can be compared whole.
QString describe(const Channel& c)
{
    // A channel that is not hidden contributes an empty field instead of no field, so the later
    // fields keep their positions in the joined text.
    return QStringList{QString::number(c.id),
                       QString::number(c.sourceId),
                       c.ckey,
                       c.name,
                       c.url,
                       optionalText(c.tvgId),
                       optionalText(c.logo),
                       c.number ? QString::number(*c.number) : QStringLiteral("-"),
                       optionalText(c.groupName),
                       optionalText(c.userAgent),
                       optionalText(c.referer),
                       c.hidden ? QStringLiteral("hidden") : "",
                       c.failedAt ? c.failedAt->toString(Qt::ISODateWithMs) : QStringLiteral("-"),
                       optionalText(c.originalName),
                       optionalText(c.epgChoice)}
        .join(QLatin1Char('|'));
}

// Keeps the order of the input, so comparing two results checks the order of the channels as well
// as their fields.
QStringList descriptions(const QList<Channel>& channels)
{
    QStringList result;
    for (const auto& channel : channels) {
        result << describe(channel);
    }
    return result;
}

// The first letter carries vowel points. One search row types the word without them and still
// expects this name.
const QString kan = QString::fromUtf8("כָּאן 11");

} // namespace

// Qt Test runs initTestCase once before the other slots, and a slot named with the suffix _data
// fills the table for the slot without it.
class TestChannelQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void channels_data();
    void channels();
    void rowValues();
    void channelByKeyTakesTheFirstEntryOfTheKey();
    void visibleChannelCountMatchesTheList_data();
    void visibleChannelCountMatchesTheList();
    void skippedChannelIds();
    void categoriesPutArrangedGroupsFirst();

private:
    // A name that was not stored gives 0, not an error, so a misspelt name shows up as a failed
    // comparison later.
    qint64 ref(const QString& name) const { return refs_.value(name); }

    // Filled by initTestCase and only read afterwards. A test that wrote to it would change what
    // the tests after it see.
    TestStore store_;
    QHash<QString, qint64> refs_; // sources, groups and channels of the fixture by short name
};

void TestChannelQueries::initTestCase()
{
    TestStore& s = store_;
    // B is created first but shown after A, so display order and id order differ.
    refs_["B"] = s.addSource("B");
    refs_["A"] = s.addSource("A");
    refs_["H"] = s.addSource("H");
    // The position in this list sets the display order and the flag hides the source: A, then B,
    // then H, which is hidden.
    s.db().arrangeSources({{false, ref("A")}, {false, ref("B")}, {true, ref("H")}});

    const qint64 a = ref("A");
    refs_["A/News"] = s.addCategory(a, "News");
    refs_["A/Sport"] = s.addCategory(a, "Sport");
    // Within a source the expected lists follow the order of these calls, not the groups: "Sky
    // Sports" of the Sport group stands between two News channels.
    refs_["bbc1"] = s.addChannel(a, ref("A/News"), "BBC One", "bbc1.uk");
    refs_["cnn"] = s.addChannel(a, ref("A/News"), "CNN International");
    refs_["sky"] = s.addChannel(a, ref("A/Sport"), "Sky Sports");
    refs_["hid"] = s.addChannel(a, ref("A/News"), "Hidden Channel");
    refs_["f6"] = s.addChannel(a, ref("A/News"), "Failed Six");
    refs_["f8"] = s.addChannel(a, ref("A/News"), "Failed Eight");
    refs_["loose"] = s.addChannel(a, std::nullopt, "Loose Ends");
    // The name holds both wildcards of SQL LIKE, the percent sign and the underscore, for the
    // search rows that must take them literally.
    refs_["sale"] = s.addChannel(a, ref("A/News"), "50% Off_Sale");
    refs_["kan"] = s.addChannel(a, ref("A/News"), kan);
    refs_["zee"] = s.addChannel(a, ref("A/News"), "Zee TV");
    refs_["slash"] = s.addChannel(a, ref("A/News"), "Back\\Slash");
    refs_["quote"] = s.addChannel(a, ref("A/News"), "Say \"Hi\"");
    refs_["bbc1b"] = s.addChannel(a, ref("A/Sport"), "BBC One", "bbc1.uk"); // same key as bbc1, other group

    const qint64 b = ref("B");
    refs_["B/News"] = s.addCategory(b, "News");
    refs_["bbc2"] = s.addChannel(b, std::nullopt, "BBC Two");
    refs_["euro"] = s.addChannel(b, ref("B/News"), "Euronews");
    refs_["B/Sport"] = s.addCategory(b, "Sport"); // shown here, though a group of that name is hidden in A
    refs_["football"] = s.addChannel(b, ref("B/Sport"), "Football B");

    refs_["hsrc"] = s.addChannel(ref("H"), std::nullopt, "BBC Hidden Source");

    AppDatabase& db = s.db();
    // A group is hidden by source and name. This covers sky and bbc1b in A and leaves the Sport
    // group of B visible.
    db.setGroupHidden(a, "Sport", true);
    db.setGroupHidden(ref("H"), "News", true); // a hidden name with no channels in that source
    // Hidden and failed states are set by source and key, not by row id, so two channels with one
    // key would share them.
    db.setChannelHidden(a, s.keyOf(ref("hid")), true);
    const QDateTime now = QDateTime::currentDateTime();
    // The two ages lie on either side of the point where a failure stops counting: six days still
    // matters, eight no longer does. They are taken from the current time, so the expectations
    // hold on whatever day the test runs.
    db.setChannelFailed(a, s.keyOf(ref("f6")), now.addDays(-6));
    db.setChannelFailed(a, s.keyOf(ref("f8")), now.addDays(-8));
    // The blanks around the name are dropped on the way: the lists expect "My Favourite".
    db.setChannelName(a, s.keyOf(ref("zee")), "  My Favourite ");
    db.setChannelName(a, s.keyOf(ref("cnn")), "   "); // blanks only: no custom name

    // The favourites list is expected in the order in which they are added here, which is neither
    // id order nor source order.
    for (const char* name : {"bbc2", "sky", "hid", "f6", "bbc1"}) {
        const qint64 id = ref(name);
        // The source is looked up for each channel because bbc2 belongs to B and the others to A.
        db.setFavorite(db.channelsByIds({id}).first().sourceId, s.keyOf(id), true);
    }
    // History with distinct times, so that the recent order is fixed.
    auto history = s.writer().prepare("INSERT INTO history(source_id, ckey, watched_at) VALUES(?, ?, ?)");
    // The times are not in insertion order, so neither that order nor its reverse could pass for
    // newest first. The entry for bbc1b is stored under the key it shares with bbc1.
    const QList<std::pair<const char*, qint64>> watched = {
        {"cnn", 1000}, {"hid", 1500}, {"euro", 2000}, {"bbc1b", 3000}, {"hsrc", 500}};
    for (const auto& [name, at] : watched) {
        const Channel channel = db.channelsByIds({ref(name)}).first();
        history.bind(1, channel.sourceId);
        history.bind(2, channel.ckey);
        history.bind(3, at);
        history.run();
        // SQLite takes new bindings only after a statement that has run is reset, so each round
        // ends with this.
        history.reset();
    }
}

void TestChannelQueries::channels_data()
{
    QTest::addColumn<QString>("source"); // active source, empty for all sources
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown"); // the group or source the kind shows
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<bool>("hideFailed");
    QTest::addColumn<QStringList>("expected");

    const QStringList visibleA = {"BBC One",     "CNN International", "Failed Six", "Failed Eight",
                                  "Loose Ends",  "50% Off_Sale",      kan,          "My Favourite",
                                  "Back\\Slash", "Say \"Hi\""};
    const QStringList visibleB = {"BBC Two", "Euronews", "Football B"};
    const int all = int(Kind::all), category = int(Kind::category), source = int(Kind::source),
              favorites = int(Kind::favorites), recent = int(Kind::recent);

    QTest::newRow("all sources in display order, hidden left out")
        << "" << all << ""
        << "" << false << false << visibleA + visibleB;
    QTest::newRow("all sources with hidden items")
        << "" << all << ""
        << "" << true << false << QStringList{"BBC One",        "CNN International", "Sky Sports",
                                              "Hidden Channel", "Failed Six",        "Failed Eight",
                                              "Loose Ends",     "50% Off_Sale",      kan,
                                              "My Favourite",   "Back\\Slash",       "Say \"Hi\"",
                                              "BBC One",        "BBC Two",           "Euronews",
                                              "Football B",     "BBC Hidden Source"};
    QStringList withoutFailed = visibleA + visibleB;
    withoutFailed.removeOne("Failed Six");
    QTest::newRow("failed 6 days ago hidden, 8 days ago kept") << "" << all << ""
                                                               << "" << false << true << withoutFailed;
    QTest::newRow("active source") << "A" << all << ""
                                   << "" << false << false << visibleA;
    QTest::newRow("kind source") << "" << source << "B"
                                 << "" << false << false << visibleB;
    QTest::newRow("kind source ignores the source's own hidden flag")
        << "" << source << "H"
        << "" << false << false << QStringList{"BBC Hidden Source"};
    QTest::newRow("category of a hidden group lists its channels")
        << "A" << category << "A/Sport"
        << "" << false << false << QStringList{"Sky Sports", "BBC One"};
    QTest::newRow("category leaves out hidden and failed channels")
        << "A" << category << "A/News"
        << "" << false << true << QStringList{"BBC One", "CNN International", "Failed Eight", "50% Off_Sale",
                                              kan,       "My Favourite",      "Back\\Slash",  "Say \"Hi\""};
    QTest::newRow("favourites keep hidden and failed, one row per key")
        << "" << favorites << ""
        << "" << false << true
        << QStringList{"BBC Two", "Sky Sports", "Hidden Channel", "Failed Six", "BBC One"};
    QTest::newRow("favourites of one source")
        << "A" << favorites << ""
        << "" << false << false << QStringList{"Sky Sports", "Hidden Channel", "Failed Six", "BBC One"};
    QTest::newRow("favourites searched") << "" << favorites << ""
                                         << "bbc" << false << false << QStringList{"BBC Two", "BBC One"};
    QTest::newRow("recent, newest first, nothing left out")
        << "" << recent << ""
        << "" << false << true
        << QStringList{"BBC One", "Euronews", "Hidden Channel", "CNN International", "BBC Hidden Source"};
    QTest::newRow("search 1 character")
        << "" << all << ""
        << "b" << false << false << QStringList{"BBC One", "Back\\Slash", "BBC Two", "Football B"};
    QTest::newRow("search 2 characters") << "" << all << ""
                                         << "bB" << false << false << QStringList{"BBC One", "BBC Two"};
    QTest::newRow("search 3 characters") << "" << all << ""
                                         << "BBC" << false << false << QStringList{"BBC One", "BBC Two"};
    QTest::newRow("search leaves out hidden groups and channels")
        << "" << all << ""
        << "s" << false << false
        << QStringList{"Failed Six", "Loose Ends", "50% Off_Sale", "Back\\Slash", "Say \"Hi\"", "Euronews"};
    QTest::newRow("search in a category leaves out failed channels")
        << "A" << category << "A/News"
        << "e" << false << true
        << QStringList{"BBC One", "CNN International", "Failed Eight", "50% Off_Sale", "My Favourite"};
    QTest::newRow("search in the active source") << "A" << all << ""
                                                 << "bb" << false << false << QStringList{"BBC One"};
    QTest::newRow("search counts after normalising")
        << "" << all << ""
        << "  bbc   ONE " << false << false << QStringList{"BBC One"};
    QTest::newRow("search with hidden items")
        << "" << all << ""
        << "hidden" << true << false << QStringList{"Hidden Channel", "BBC Hidden Source"};
    QTest::newRow("percent matches only itself") << "" << all << ""
                                                 << "%" << false << false << QStringList{"50% Off_Sale"};
    QTest::newRow("underscore matches only itself") << "" << all << ""
                                                    << "_" << false << false << QStringList{"50% Off_Sale"};
    QTest::newRow("underscore in full-text form") << "" << all << ""
                                                  << "f_s" << false << false << QStringList{"50% Off_Sale"};
    QTest::newRow("backslash") << "" << all << ""
                               << "\\" << false << false << QStringList{"Back\\Slash"};
    QTest::newRow("backslash in full-text form") << "" << all << ""
                                                 << "k\\s" << false << false << QStringList{"Back\\Slash"};
    QTest::newRow("double quotes") << "" << all << ""
                                   << "\"hi\"" << false << false << QStringList{"Say \"Hi\""};
    QTest::newRow("unbalanced double quote") << "" << all << ""
                                             << "say \"" << false << false << QStringList{"Say \"Hi\""};
    QTest::newRow("custom-named channel by playlist name")
        << "" << all << ""
        << "zee" << false << false << QStringList{"My Favourite"};
    QTest::newRow("custom name, full-text form")
        << "" << all << ""
        << "favourite" << false << false << QStringList{"My Favourite"};
    QTest::newRow("custom name, short form") << "" << all << ""
                                             << "my" << false << false << QStringList{"My Favourite"};
    QTest::newRow("hebrew without points finds pointed name")
        << "" << all << "" << QString::fromUtf8("כאן") << false << false << QStringList{kan};
    QTest::newRow("no match") << "" << all << ""
                              << "xyz" << false << false << QStringList{};
}

void TestChannelQueries::channels()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(QString, query);
    QFETCH(bool, includeHidden);
    QFETCH(bool, hideFailed);
    QFETCH(QStringList, expected);

    ChannelFilter filter;
    filter.kind = Kind(kind);
    if (filter.kind == Kind::category) {
        filter.categoryId = ref(shown);
    } else if (filter.kind == Kind::source) {
        filter.sourceId = ref(shown);
    }
    filter.query = query;
    filter.includeHidden = includeHidden;
    filter.hideFailed = hideFailed;
    const std::optional<qint64> sourceId = source.isEmpty() ? std::nullopt : std::optional(ref(source));

    AppDatabase& db = store_.db();
    const QList<Channel> listed = db.channels(sourceId, filter);
    QCOMPARE(names(listed), expected);

    // The light forms give exactly the same rows in the same order.
    const QList<qint64> ids = db.channelIds(sourceId, filter);
    QList<qint64> listedIds;
    for (const auto& channel : listed) {
        listedIds << channel.id;
    }
    QCOMPARE(ids, listedIds);
    QCOMPARE(descriptions(db.channelsByIds(ids)), descriptions(listed));
    // A search typed ahead through the names held in memory finds the same, in the same order;
    // names of another scope are not used.
    if (filter.kind != Kind::favorites && filter.kind != Kind::recent) {
        QCOMPARE(db.channelIds(sourceId, filter, db.channelNames(sourceId).get()), ids);
        const std::optional<qint64> otherScope = sourceId ? std::nullopt : std::optional(ref("B"));
        QCOMPARE(db.channelIds(sourceId, filter, db.channelNames(otherScope).get()), ids);
    }
}

void TestChannelQueries::rowValues()
{
    AppDatabase& db = store_.db();
    // The ids are asked for in an order unlike that of the table, and the references below rely on
    // the answer keeping it. No channel has the id -1.
    const auto rows = db.channelsByIds(
        {ref("zee"), ref("f6"), ref("f8"), ref("sky"), ref("loose"), ref("cnn"), ref("hid"), -1});
    // A failed QCOMPARE leaves the function, so the indexing below cannot run past the end of a
    // short list.
    QCOMPARE(rows.size(), 7); // an id that no longer exists is left out
    const Channel &zee = rows[0], &f6 = rows[1], &f8 = rows[2], &sky = rows[3], &loose = rows[4],
                  &cnn = rows[5], &hid = rows[6];

    QCOMPARE(zee.name, QStringLiteral("My Favourite"));
    QCOMPARE(zee.originalName, std::optional<QString>(QStringLiteral("Zee TV")));
    // The key is made of the guide id, a bar and the lower-cased playlist name. This channel has
    // no guide id, so the key starts with the bar, and the custom name does not change it.
    QCOMPARE(zee.ckey, QStringLiteral("|zee tv"));
    QCOMPARE(cnn.name, QStringLiteral("CNN International"));
    QCOMPARE(cnn.originalName, std::nullopt);

    QVERIFY(f6.failedAt);
    // daysTo counts changes of date, not spans of 24 hours, so a midnight passing since the
    // fixture was built gives 7 instead of 6.
    QVERIFY(qAbs(f6.failedAt->daysTo(QDateTime::currentDateTime()) - 6) <= 1);
    // A failure of eight days ago reads as no failure at all.
    QCOMPARE(f8.failedAt, std::nullopt);

    QCOMPARE(sky.groupName, std::optional<QString>(QStringLiteral("Sport")));
    QCOMPARE(loose.groupName, std::nullopt);
    QVERIFY(hid.hidden);
    // The flag on the row is the channel's own. Sky Sports is left out of lists because of its
    // group, yet it is not marked itself.
    QVERIFY(!sky.hidden);
    QCOMPARE(rows[0].sourceId, ref("A"));
}

// bbc1 and bbc1b have the same key in A, and the one that comes first in the source must be
// returned.
void TestChannelQueries::channelByKeyTakesTheFirstEntryOfTheKey()
{
    AppDatabase& db = store_.db();
    const auto first = db.channelByKey(ref("A"), QStringLiteral("bbc1.uk|bbc one"));
    QVERIFY(first);
    QCOMPARE(first->id, ref("bbc1"));
    const auto hidden = db.channelByKey(ref("A"), store_.keyOf(ref("hid")));
    QVERIFY(hidden && hidden->hidden);
    // The lookup stays within the given source: A has this key and B does not.
    QCOMPARE(db.channelByKey(ref("B"), QStringLiteral("bbc1.uk|bbc one")), std::nullopt);
}

void TestChannelQueries::visibleChannelCountMatchesTheList_data()
{
    QTest::addColumn<QString>("source");
    // The two flags stand in the argument order of visibleChannelCount, which is the reverse of
    // their order in channels_data.
    QTest::addColumn<bool>("hideFailed");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<qint64>("expected");

    // 10 channels of A and 3 of B. Hiding failed ones takes off Failed Six, and including hidden
    // ones adds 3 from A and 1 from H.
    QTest::newRow("all sources") << "" << false << false << 13LL;
    QTest::newRow("all sources, hide failed") << "" << true << false << 12LL;
    QTest::newRow("all sources, with hidden") << "" << false << true << 17LL;
    QTest::newRow("all sources, both") << "" << true << true << 16LL;
    QTest::newRow("one source") << "A" << false << false << 10LL;
    // A hidden source that is asked for directly still counts its channel.
    QTest::newRow("hidden source") << "H" << false << false << 1LL;
}

void TestChannelQueries::visibleChannelCountMatchesTheList()
{
    QFETCH(QString, source);
    QFETCH(bool, hideFailed);
    QFETCH(bool, includeHidden);
    QFETCH(qint64, expected);

    const std::optional<qint64> sourceId = source.isEmpty() ? std::nullopt : std::optional(ref(source));
    AppDatabase& db = store_.db();
    QCOMPARE(db.visibleChannelCount(sourceId, hideFailed, includeHidden), expected);
    ChannelFilter filter;
    filter.hideFailed = hideFailed;
    filter.includeHidden = includeHidden;
    // The filter keeps its default kind, so the count is held against the plain list with the same
    // two switches.
    QCOMPARE(qint64(db.channels(sourceId, filter).size()), expected);
}

void TestChannelQueries::skippedChannelIds()
{
    const qint64 a = ref("A");
    // Only the channel's own state counts: hid is hidden and f6 failed recently. Sky Sports, in a
    // hidden group, and f8, with its old failure, are not in the set.
    QCOMPARE(store_.db().skippedChannelIds(), (QSet<QString>{favoriteId(a, store_.keyOf(ref("hid"))),
                                                             favoriteId(a, store_.keyOf(ref("f6")))}));
}

void TestChannelQueries::categoriesPutArrangedGroupsFirst()
{
    // A store of its own, because arranging groups in the shared one would change the lists of the
    // other tests.
    TestStore s;
    const qint64 source = s.addSource("S");
    const qint64 news = s.addCategory(source, "News");
    const qint64 sport = s.addCategory(source, "Sport");
    const qint64 kids = s.addCategory(source, "Kids");
    s.addCategory(source, "Empty");
    s.addChannel(source, news, "N1");
    s.addChannel(source, news, "N2");
    const qint64 hiddenSport = s.addChannel(source, sport, "S1");
    s.addChannel(source, kids, "K1");
    // The only channel of Sport is hidden, yet the group is expected to count 1: hidden channels
    // are included in the count.
    s.db().setChannelHidden(source, s.keyOf(hiddenSport), true);
    // Only Kids and Sport were ever arranged; Sport is hidden there.
    s.db().arrangeGroups(source, {{false, "Kids"}, {true, "Sport"}});

    QStringList listed;
    for (const auto& category : s.db().categories(source)) {
        listed << QStringLiteral("%1:%2%3")
                      .arg(category.name)
                      .arg(category.count)
                      .arg(category.hidden ? "h" : "");
    }
    // Kids and Sport come first in their arranged order, then News and Empty in the order they
    // were added. A group without channels is listed with 0.
    QCOMPARE(listed, (QStringList{"Kids:1", "Sport:1h", "News:2", "Empty:0"}));
}

QTEST_GUILESS_MAIN(TestChannelQueries)
#include "tst_channel_queries.moc"
