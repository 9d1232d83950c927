/*
 * Runs the groups panel, the groups dropdown and the arrange model against an AppState, with no
 * window. Each test fills a TestStore first, builds the state on it, hands that state to a model
 * with setState and reads the result through model roles or the state's own lists. The panel and
 * the dropdown share the state's channel filter, so a choice made in one shows in the other.
 * Changes to order and hidden flags go through state.writer(), so waitForWrites has to come before
 * the stored records are compared.
 */
#include "app/app_state.h"
#include "core/secret_mask.h"
#include "features/live/arrange_model.h"
#include "features/live/groups_dropdown_model.h"
#include "features/live/groups_model.h"
#include "record_names.h"
#include "store_writes.h"
#include "test_store.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Goes through the top-level rows in order and turns one role into text. A bool role comes out as
// "true" or "false", which is why selected and shown flags are compared with words. A row without
// data for the role gives an empty string, so the list still has one entry for each row.
QStringList column(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values << model.data(model.index(row, 0), role).toString();
    }
    return values;
}

// Names of the records, with "(hidden)" behind the hidden ones.
template <typename Record>
QStringList namesAndFlags(const QList<Record>& records)
{
    // Takes a list of records and not a model, so hidden entries and the names as stored are both
    // in the result. A record needs only a name and a hidden member, which lets sources and
    // categories share this.
    QStringList result;
    for (const Record& record : records) {
        result << record.name + (record.hidden ? QStringLiteral(" (hidden)") : QString());
    }
    return result;
}

// One source with the given groups, and its state.
struct Groups {
    // The order of the members matters: source is initialized by a call on store, and state,
    // declared last, is destroyed first, while the store it was built on still exists.
    TestStore store;
    qint64 source = store.addSource(QStringLiteral("Home"));
    QList<qint64> groupIds;
    // A pointer, because the state can only be built once the constructor has added the groups.
    std::unique_ptr<AppState> state;

    explicit Groups(const QStringList& names)
    {
        for (const QString& name : names) {
            groupIds << store.addCategory(source, name);
            // One channel for each group, which is where the "(1)" in the dropdown labels comes
            // from. The index in groupIds is the index in names.
            store.addChannel(source, groupIds.last(), name + QStringLiteral(" 1"));
        }
        state = std::make_unique<AppState>(store.db(), store.path());
    }
};

// Counts from 1: "Group " with 3 gives "Group 1", "Group 2", "Group 3". A count of 0 gives an
// empty list.
QStringList numbered(const QString& prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << prefix + QString::number(i);
    }
    return names;
}

} // namespace

// Lets QTest keep the enum in a column of a data table and fetch it again by type.
Q_DECLARE_METATYPE(ChannelListKind)

class TestGroups : public QObject {
    Q_OBJECT

private slots:
    void hidingTheShownGroup_data();
    void hidingTheShownGroup();
    void moveSourceToTop();
    void dropdownFollowsTheFilter();
    void arrangeFilterField_data();
    void arrangeFilterField();
    void arrangeFilterHidesOnlyMatches();
    void arrangeSavesEveryRow_data();
    void arrangeSavesEveryRow();
    void sourceNamesShowNoSecrets();
    void groupNamesKeepTheirDirection();
};

// kindAfter is checked twice, after hiding and after the undo. The listed names are the same in
// both rows, since the undo brings Sport back whether or not hidden items are shown.
void TestGroups::hidingTheShownGroup_data()
{
    QTest::addColumn<bool>("showHidden");
    QTest::addColumn<ChannelListKind>("kindAfter");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("hidden items not shown: to all channels")
        << false << ChannelListKind::all << QStringList{"News", "Sport", "Music"};
    QTest::newRow("hidden items shown: stays on the group")
        << true << ChannelListKind::category << QStringList{"News", "Sport", "Music"};
}

// Hides Sport while the channel list shows it, undoes that, and checks where the filter ends up.
// Falling back to all channels is needed only when the hidden group leaves the panel.
void TestGroups::hidingTheShownGroup()
{
    QFETCH(bool, showHidden);
    QFETCH(ChannelListKind, kindAfter);
    QFETCH(QStringList, listed);

    Groups g({"News", "Sport", "Music"});
    AppState& state = *g.state;
    state.showHidden().set(showHidden);
    GroupsModel model;
    // Attached before the model gets its state, so the signals sent while it fills and changes are
    // checked as well. An inconsistency fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(&state);
    // There is a single source, so the panel lists its groups without a source being chosen first.
    QVERIFY(!model.sources());
    model.select(1);
    QCOMPARE(state.channelFilter().filter().categoryId, g.groupIds[1]);
    QCOMPARE(column(model, GroupsModel::SelectedRole), (QStringList{"false", "true", "false"}));

    // True means that an entry was hidden and there is something to confirm; showing one again
    // returns false, as the end of this test checks.
    QVERIFY(model.toggleHidden(1));
    waitForWrites(state.writer());
    QCOMPARE(state.channelFilter().filter().kind, kindAfter);
    QCOMPARE(namesAndFlags(state.categories().categories()),
             (QStringList{"News", "Sport (hidden)", "Music"}));
    // Without hidden items the panel drops Sport and Music moves up to row 1. With them the row
    // stays, so there is no shorter list to compare.
    if (!showHidden) {
        QCOMPARE(column(model, GroupsModel::NameRole), (QStringList{"News", "Music"}));
    }

    // Undo shows the group again but leaves the list where it is.
    model.undoHide();
    waitForWrites(state.writer());
    QCOMPARE(column(model, GroupsModel::NameRole), listed);
    QCOMPARE(state.channelFilter().filter().kind, kindAfter);
    if (showHidden) {
        // Showing a hidden entry is nothing to confirm.
        QVERIFY(model.toggleHidden(2));
        // Lets the hiding of Music finish, so that the same call on the same row is a showing the
        // next time.
        waitForWrites(state.writer());
        QVERIFY(!model.toggleHidden(2));
    }
}

// Moves a source while hidden ones lie between the visible rows, where row numbers and places in
// the full list differ.
void TestGroups::moveSourceToTop()
{
    TestStore store;
    const QStringList names = numbered(QStringLiteral("Source "), 5);
    QList<qint64> ids;
    for (const QString& name : names) {
        ids << store.addSource(name);
    }
    // Written before the state is built, so the state starts with sources 2 and 4 already hidden.
    store.db().setSourceHidden(ids[1], true);
    store.db().setSourceHidden(ids[3], true);
    AppState state(store.db(), store.path());
    // With 0 in place of a source id, the panel lists the sources themselves and not the groups of
    // one.
    state.activeSource().select(0);
    GroupsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(&state);
    QVERIFY(model.sources());
    QCOMPARE(column(model, GroupsModel::NameRole), (QStringList{"Source 1", "Source 3", "Source 5"}));

    // Row 2 of the panel is Source 5, which has index 4 in the full list. Index 2 there would be
    // Source 3, so the row has to be mapped to its record. The other four, hidden ones included,
    // keep their order.
    model.moveToTop(2);
    waitForWrites(state.writer());
    QCOMPARE(namesAndFlags(state.sources().sources()),
             (QStringList{"Source 5", "Source 1", "Source 2 (hidden)", "Source 3", "Source 4 (hidden)"}));
    QCOMPARE(column(model, GroupsModel::NameRole), (QStringList{"Source 5", "Source 1", "Source 3"}));
}

void TestGroups::dropdownFollowsTheFilter()
{
    Groups g({"News", "Sport", "Music"});
    AppState& state = *g.state;
    GroupsDropdownModel dropdown;
    QAbstractItemModelTester tester(&dropdown, QAbstractItemModelTester::FailureReportingMode::QtTest);
    dropdown.setState(&state);
    dropdown.setFavoritesLabel(QStringLiteral("Favorites"));
    GroupsModel panel;
    panel.setState(&state);

    // Only the favorites label was set, so the entries for recent and all channels have empty
    // ones. U+2068 and U+2069 isolate a group name, so that its writing direction can't move the
    // count behind it.
    QCOMPARE(column(dropdown, GroupsDropdownModel::LabelRole),
             (QStringList{"Favorites", "", "", "\u2068News\u2069 (1)", "\u2068Sport\u2069 (1)",
                          "\u2068Music\u2069 (1)"}));
    // Three fixed entries come first, then "g" with the group's position counted from 0. So "g1"
    // is Sport, at index 3 + 1 = 4.
    QCOMPARE(column(dropdown, GroupsDropdownModel::KeyRole),
             (QStringList{"fav", "recent", "all", "g0", "g1", "g2"}));
    QCOMPARE(dropdown.currentKey(), QStringLiteral("all"));

    dropdown.choose(QStringLiteral("g1"));
    QCOMPARE(state.channelFilter().filter().categoryId, g.groupIds[1]);
    QCOMPARE(dropdown.currentKey(), QStringLiteral("g1"));
    QCOMPARE(dropdown.currentIndex(), 4);
    // The wide layout's panel shows the same entry as chosen.
    QCOMPARE(column(panel, GroupsModel::SelectedRole), (QStringList{"false", "true", "false"}));

    dropdown.choose(QStringLiteral("fav"));
    QCOMPARE(state.channelFilter().filter().kind, ChannelListKind::favorites);
    QCOMPARE(dropdown.currentIndex(), 0);

    // A group that is not listed (hidden, hidden items not shown) matches no entry.
    panel.toggleHidden(2);
    waitForWrites(state.writer());
    // Set on the state itself, since the dropdown has no entry left through which Music could be
    // chosen.
    state.channelFilter().showCategory(g.groupIds[2]);
    QCOMPARE(dropdown.currentKey(), QString());
    QCOMPARE(dropdown.currentIndex(), -1);
}

// The two rows lie on either side of the limit, so moving it by one in either direction fails one
// of them.
void TestGroups::arrangeFilterField_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("filterShown");

    QTest::newRow("8 rows: no filter") << 8 << false;
    QTest::newRow("9 rows: filter") << 9 << true;
}

void TestGroups::arrangeFilterField()
{
    QFETCH(int, groups);
    QFETCH(bool, filterShown);

    Groups g(numbered(QStringLiteral("Group "), groups));
    ArrangeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(g.state.get());
    // The rows come from the state, so load() follows setState.
    model.load();
    QCOMPARE(model.totalCount(), groups);
    QCOMPARE(model.filterShown(), filterShown);
}

void TestGroups::arrangeFilterHidesOnlyMatches()
{
    Groups g({"Sport 1", "News", "Sport 2", "Music", "SPORT Extra"});
    ArrangeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(g.state.get());
    model.load();

    // Spaces around the text and the case of letters don't count: "  sport " also finds "SPORT
    // Extra".
    model.setFilterText(QStringLiteral("  sport "));
    QVERIFY(model.filtering());
    QCOMPARE(column(model, ArrangeModel::NameRole), (QStringList{"Sport 1", "Sport 2", "SPORT Extra"}));
    model.hideAll();
    // Both counts cover the whole list and not just the filtered rows: 5 rows less the 3 matches
    // leaves News and Music shown.
    QCOMPARE(model.shownCount(), 2);
    QCOMPARE(model.totalCount(), 5);
    // Filtered rows stay where they are.
    model.move(0, 2);
    QCOMPARE(column(model, ArrangeModel::NameRole), (QStringList{"Sport 1", "Sport 2", "SPORT Extra"}));

    model.setFilterText(QString());
    QCOMPARE(column(model, ArrangeModel::NameRole),
             (QStringList{"Sport 1", "News", "Sport 2", "Music", "SPORT Extra"}));
    QCOMPARE(column(model, ArrangeModel::ShownRole),
             (QStringList{"false", "true", "false", "true", "false"}));
    model.showAll();
    QCOMPARE(model.shownCount(), 5);
}

void TestGroups::arrangeSavesEveryRow_data()
{
    QTest::addColumn<bool>("sources");

    QTest::newRow("groups of a source") << false;
    QTest::newRow("sources") << true;
}

// Saves while the filter leaves only one row visible. The new places of the other rows must be
// stored too, for groups and sources alike.
void TestGroups::arrangeSavesEveryRow()
{
    QFETCH(bool, sources);

    TestStore store;
    const QStringList names{"Alpha", "Beta", "Gamma"};
    const qint64 home = store.addSource(QStringLiteral("Home"));
    for (const QString& name : names) {
        if (sources) {
            store.addSource(name);
        } else {
            store.addCategory(home, name);
        }
    }
    AppState state(store.db(), store.path());
    if (sources) {
        state.activeSource().select(0);
    }
    ArrangeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(&state);
    model.load();
    QCOMPARE(model.sources(), sources);
    const int first = sources ? 1 : 0; // "Home" leads the sources
    QCOMPARE(column(model, ArrangeModel::NameRole).mid(first), names);

    // Alpha to the end, Beta hidden by a filtered "Hide all", saved with the filter still set.
    model.move(first, first + 2);
    // The order is now Beta, Gamma, Alpha, and "bet" matches Beta alone, so "Hide all" touches a
    // single row.
    model.setFilterText(QStringLiteral("bet"));
    model.hideAll();
    model.save();
    waitForWrites(state.writer());

    const QStringList expected{"Beta (hidden)", "Gamma", "Alpha"};
    if (sources) {
        QCOMPARE(namesAndFlags(state.sources().sources()).mid(first), expected);
    } else {
        QCOMPARE(namesAndFlags(state.categories().categories()), expected);
    }
}

void TestGroups::sourceNamesShowNoSecrets()
{
    // A source named after its address, secrets and all.
    const QString address = QStringLiteral("http://al:pw@tv.test/get.php?password=pw");
    // The expected name comes from the same masking function, so this checks that the models mask
    // and not what the mask looks like.
    const QString masked = maskSecrets(address);
    TestStore store;
    const qint64 portal = store.addSource(address);
    store.addSource(QStringLiteral("Sport"));
    AppState state(store.db(), store.path());
    state.activeSource().select(0);

    GroupsModel groups;
    groups.setState(&state);
    QCOMPARE(column(groups, GroupsModel::NameRole), (QStringList{masked, "Sport"}));
    ArrangeModel arrange;
    arrange.setState(&state);
    arrange.load();
    QCOMPARE(column(arrange, ArrangeModel::NameRole), (QStringList{masked, "Sport"}));

    // Both act on the source itself.
    arrange.move(0, 1);
    arrange.save();
    waitForWrites(state.writer());
    // The full address is still stored, so saving the arranged rows doesn't write the masked names
    // back.
    QCOMPARE(namesAndFlags(state.sources().sources()), (QStringList{"Sport", address}));
    QCOMPARE(column(groups, GroupsModel::NameRole), (QStringList{"Sport", masked}));
    groups.moveToTop(1);
    waitForWrites(state.writer());
    QCOMPARE(state.sources().sources().first().id, portal);
}

void TestGroups::groupNamesKeepTheirDirection()
{
    // A group name that would show reversed, and the text after it with it.
    const QString reversing = QString::fromUtf16(u"\u202Eswen");
    Groups g({reversing, "Sport"});
    AppState& state = *g.state;
    GroupsModel panel;
    panel.setState(&state);
    // The name starts with U+202E, which forces right-to-left display. The panel leaves that
    // character out.
    QCOMPARE(column(panel, GroupsModel::NameRole), (QStringList{"swen", "Sport"}));
    GroupsDropdownModel dropdown;
    dropdown.setState(&state);
    // mid(3) skips the fixed entries in front of the groups.
    QCOMPARE(column(dropdown, GroupsDropdownModel::LabelRole).mid(3),
             (QStringList{"\u2068swen\u2069 (1)", "\u2068Sport\u2069 (1)"}));

    // The group is still acted on by the name it is stored under.
    state.showHidden().set(true);
    QVERIFY(panel.toggleHidden(0));
    waitForWrites(state.writer());
    QCOMPARE(namesAndFlags(state.categories().categories()), (QStringList{reversing + " (hidden)", "Sport"}));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is there because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGroups)
#include "tst_groups.moc"
