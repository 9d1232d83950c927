/*
 * Checks what a drop of files leads to, how the source selector lists, searches and takes keys,
 * and how a channel is linked to a guide channel. The drop decision is a plain function fed from a
 * table; the models work on an AppState built over a TestStore that was filled before. The
 * selector keeps its choice in state.activeSource(), so tests set and read it there. Guide
 * channels have to turn up in the state before the link model is used, and picks in that model are
 * read back only after waitForWrites.
 */
#include "app/app_state.h"
#include "core/secret_mask.h"
#include "event_timeout.h"
#include "features/epg/guide_link_model.h"
#include "features/live/drop_actions.h"
#include "features/live/source_selector_model.h"
#include "store_writes.h"
#include "test_store.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Kind = DropDecision::Kind;

// Reads any role as text, one entry for each row; the guide search uses it for ids.
QStringList labelsOf(const QAbstractListModel& model, int role)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << model.data(model.index(row), role).toString();
    }
    return labels;
}

// Inserts straight into the table, so the tests call it before they build the AppState that reads
// the guide. Several names go into the one names column, separated by line breaks. Parameters are
// bound from 1.
void addGuideChannel(TestStore& store, const QString& id, const QString& names)
{
    auto insert = store.writer().prepare(
        QStringLiteral("INSERT INTO epg_channels(epg_id, names, icon) VALUES(?, ?, NULL)"));
    insert.bind(1, id);
    insert.bind(2, names);
    insert.step();
}

} // namespace

// Needed for the Kind column of the drop table.
Q_DECLARE_METATYPE(Kind)

class TestLiveViews : public QObject {
    Q_OBJECT

private slots:
    void dropDecision_data();
    void dropDecision();
    void selectorEntries_data();
    void selectorEntries();
    void selectorKeys();
    void selectorMasksAddressNames();
    void hiddenActiveSourceStaysInTheBox();
    void guideLinkChoices();
    void guideLinkSearch_data();
    void guideLinkSearch();
};

// Each row is one drop, and the expected path is the single one acted on; the rest of the drop is
// ignored. A folder wins over a video, and subtitles count only while something plays.
void TestLiveViews::dropDecision_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("path");

    // Paths ending in "/" name folders here.
    QTest::newRow("text file, then folder")
        << QStringList{"/tmp/notes.txt", "/media/films/"} << false << Kind::addFolder << "/media/films/";
    QTest::newRow("folder and video: only the folder")
        << QStringList{"/media/films/", "/tmp/a.mp4"} << false << Kind::addFolder << "/media/films/";
    QTest::newRow("subtitles while nothing plays are skipped")
        << QStringList{"/tmp/a.srt", "/tmp/a.mp4"} << false << Kind::playVideo << "/tmp/a.mp4";
    QTest::newRow("subtitles while playing")
        << QStringList{"/tmp/a.srt", "/tmp/a.mp4"} << true << Kind::loadSubtitles << "/tmp/a.srt";
    // The extension is compared without regard to case, but the path comes back as it was spelled.
    QTest::newRow("capital extension")
        << QStringList{"/tmp/Holiday.MKV"} << false << Kind::playVideo << "/tmp/Holiday.MKV";
    QTest::newRow("no extension") << QStringList{"/tmp/README"} << false << Kind::nothing << "";
    // The name is nothing but ".mp4", so the dot starts a hidden file's name and not an extension.
    QTest::newRow("only a leading dot") << QStringList{"/tmp/.mp4"} << false << Kind::nothing << "";
    // The last dot of the path belongs to the folder "v1.2". Only the part behind the last
    // separator may be searched, and "clip" has no extension.
    QTest::newRow("dot in a folder name only")
        << QStringList{"/tmp/v1.2/clip"} << false << Kind::nothing << "";
    QTest::newRow("Windows path") << QStringList{"C:\\Videos\\clip.webm"} << false << Kind::playVideo
                                  << "C:\\Videos\\clip.webm";
}

void TestLiveViews::dropDecision()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, playing);
    QFETCH(Kind, kind);
    QFETCH(QString, path);

    // The folder check is handed in as a function, so none of the paths has to exist on disk.
    const auto isFolder = [](const QString& candidate) { return candidate.endsWith(QLatin1Char('/')); };
    // Kind and path are compared together, so a drop that leads to nothing must also carry an
    // empty path.
    QCOMPARE(decideDrop(paths, isFolder, playing), (DropDecision{kind, path}));
}

// The entry for all sources appears from two sources on. The search treats it like any other entry
// and compares with its label as shown.
void TestLiveViews::selectorEntries_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("allLabel");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("one source: no all sources") << QStringList{"Home"} << "All sources"
                                                << "" << QStringList{"Home"};
    QTest::newRow("two sources") << QStringList{"Home", "Sport"} << "All sources"
                                 << "" << QStringList{"All sources", "Home", "Sport"};
    // "all" is found at the start of "All sources" and at the end of "Football", but not in Home
    // or Sport.
    QTest::newRow("all in English") << QStringList{"Home", "Sport", "Football"} << "All sources"
                                    << "all" << QStringList{"All sources", "Football"};
    // The same search with a translated label: "all" isn't part of it, so only Football is left.
    QTest::newRow("all in Hebrew") << QStringList{"Home", "Sport", "Football"} << "כל המקורות"
                                   << "all" << QStringList{"Football"};
    QTest::newRow("no match") << QStringList{"Home", "Sport"} << "All sources"
                              << "news" << QStringList{};
}

void TestLiveViews::selectorEntries()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, allLabel);
    QFETCH(QString, search);
    QFETCH(QStringList, entries);

    TestStore store;
    for (const QString& name : sources) {
        store.addSource(name);
    }
    AppState state(store.db(), store.path());
    SourceSelectorModel model;
    QAbstractItemModelTester tester(&model);
    model.setState(&state);
    model.setAllSourcesLabel(allLabel);
    // Label and search text are set after the state, so the list has to follow both changes.
    model.setSearchText(search);
    QCOMPARE(labelsOf(model, SourceSelectorModel::LabelRole), entries);
}

void TestLiveViews::selectorMasksAddressNames()
{
    // A source may be named after its address, secrets and all.
    const QString address = QStringLiteral("http://al:pw@tv.test/get.php?username=al&password=pw");
    // Written out by hand with a placeholder that is then replaced by the real mask, so the test
    // holds whatever character the mask is. User name and password are masked in both places where
    // they occur; the host stays readable.
    const QString masked = QStringLiteral("http://•:•@tv.test/get.php?username=•&password=•")
                               .replace(u'•', secretMask.toString());
    TestStore store;
    store.addSource(address);
    store.addSource(QStringLiteral("Sport"));
    AppState state(store.db(), store.path());
    SourceSelectorModel model;
    model.setState(&state);
    model.setAllSourcesLabel(QStringLiteral("All sources"));
    // Chooses the source named after the address, so the label in the closed box is checked as
    // well as the list.
    state.activeSource().select(store.db().sources().first().id);
    QCOMPARE(model.label(), masked);
    QCOMPARE(labelsOf(model, SourceSelectorModel::LabelRole), (QStringList{"All sources", masked, "Sport"}));

    // The search finds what the panel shows, never a hidden secret.
    model.setSearchText(QStringLiteral("tv.test"));
    QCOMPARE(labelsOf(model, SourceSelectorModel::LabelRole), QStringList{masked});
    // "pw" is in the stored name but not in the masked one, so a match would give away part of the
    // secret.
    model.setSearchText(QStringLiteral("pw"));
    QCOMPARE(labelsOf(model, SourceSelectorModel::LabelRole), QStringList{});
    // Masking concerns the display only; the store keeps the full name.
    QCOMPARE(store.db().sources().first().name, address);
}

void TestLiveViews::hiddenActiveSourceStaysInTheBox()
{
    TestStore store;
    const qint64 home = store.addSource(QStringLiteral("Home"));
    AppState state(store.db(), store.path());
    SourceSelectorModel model;
    model.setState(&state);
    QVERIFY(!model.activeHidden());

    // Hiding the only source keeps it chosen and its channels listed; the box says it is hidden
    // and the panel has no entry to offer.
    store.db().setSourceHidden(home, true);
    // The flag was written directly to the database, past the state, so the state has to be told
    // that the data changed.
    state.dataVersion().bump();
    // The source was never selected in this test: as the only one it is active by itself, and
    // hiding it doesn't change that.
    QCOMPARE(state.activeSource().id(), std::optional<qint64>(home));
    QCOMPARE(model.label(), QStringLiteral("Home"));
    QVERIFY(model.activeHidden());
    QCOMPARE(model.rowCount(), 0);

    // The entry comes back alone, since a single source gets no entry for all sources.
    state.showHidden().set(true);
    QCOMPARE(labelsOf(model, SourceSelectorModel::LabelRole), QStringList{"Home"});
}

// key() returns whether the selector used the key. The rows are "All sources", Home and Sport, so
// the highlight runs from 0 to 2 and wraps at both ends.
void TestLiveViews::selectorKeys()
{
    TestStore store;
    store.addSource(QStringLiteral("Home"));
    const qint64 sport = store.addSource(QStringLiteral("Sport"));
    AppState state(store.db(), store.path());
    SourceSelectorModel model;
    model.setState(&state);
    model.setAllSourcesLabel(QStringLiteral("All sources"));
    QSignalSpy closing(&model, &SourceSelectorModel::closeRequested);

    QVERIFY(model.key(Qt::Key_Up));
    QCOMPARE(model.highlight(), 2); // from the first entry to the last
    QVERIFY(model.key(Qt::Key_Down));
    QCOMPARE(model.highlight(), 0);
    // A letter is not taken, which leaves it to whoever called key().
    QVERIFY(!model.key(Qt::Key_A));

    // Enter with no matches is the selector's, and changes nothing.
    model.setSearchText(QStringLiteral("news"));
    QVERIFY(model.key(Qt::Key_Return));
    QCOMPARE(closing.count(), 0);

    // Only Sport matches, and Enter chooses it without an arrow key being pressed first. Return
    // and the keypad's Enter are separate keys in Qt, and both are accepted.
    model.setSearchText(QStringLiteral("spo"));
    QVERIFY(model.key(Qt::Key_Enter));
    QCOMPARE(closing.count(), 1);
    QCOMPARE(state.activeSource().id(), sport);
    QCOMPARE(model.label(), QStringLiteral("Sport"));

    // The spy keeps counting from the choice above, so closing with Escape makes it 2.
    QVERIFY(model.key(Qt::Key_Escape));
    QCOMPARE(closing.count(), 2);
}

// Goes through the forms a stored choice can take: no value for automatic, "-" for no guide, and
// otherwise the id of a guide channel.
void TestLiveViews::guideLinkChoices()
{
    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Home"));
    const qint64 channelId =
        store.addChannel(source, std::nullopt, QStringLiteral("Kan 11"), QStringLiteral("kan11.il"));
    addGuideChannel(store, QStringLiteral("kan11.il"), QStringLiteral("Kan 11"));
    AppState state(store.db(), store.path());
    // The guide may arrive after the constructor has returned. The macro keeps the event loop
    // running until it does, or fails after eventTimeout.
    QTRY_VERIFY_WITH_TIMEOUT(!state.guide().guideChannels().isEmpty(), eventTimeout);

    GuideLinkModel model;
    QAbstractItemModelTester tester(&model);
    model.setState(&state);
    model.setChannelId(channelId);
    QCOMPARE(model.automaticId(), QStringLiteral("kan11.il"));
    QVERIFY(model.automaticChosen());

    // A stored choice the guide no longer has marks no line; "Automatic" clears it.
    const Channel channel = store.db().channelsByIds({channelId}).first();
    // The choice is stored under the source and the channel's ckey, not under the channel's id.
    store.db().setChannelEpg(source, channel.ckey, QStringLiteral("gone.il"));
    // Leaving the channel and coming back makes the model read the choice that was just written
    // behind its back.
    model.setChannelId(0);
    model.setChannelId(channelId);
    QVERIFY(!model.automaticChosen());
    QVERIFY(!model.noGuideChosen());
    QCOMPARE(model.data(model.index(0), GuideLinkModel::SelectedRole).toBool(), false);

    model.pickAutomatic();
    waitForWrites(state.writer());
    // Automatic is stored as no choice at all, not as the id that was matched, so "kan11.il" must
    // not appear here.
    QVERIFY(!store.db().channelsByIds({channelId}).first().epgChoice);
    model.pickNoGuide();
    waitForWrites(state.writer());
    QCOMPARE(store.db().channelsByIds({channelId}).first().epgChoice, QStringLiteral("-"));
}

void TestLiveViews::guideLinkSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("ids");

    // "kan" finds one channel by its id, KAN11.il, whatever the case, and the other by its name,
    // since the id k11 doesn't contain it.
    QTest::newRow("id in capitals") << "kan" << QStringList{"KAN11.il", "k11"};
    // The query carries vowel points and the stored name has none, so the points must be ignored
    // when the two are compared.
    QTest::newRow("Hebrew points in the query") << "כָּאן" << QStringList{"k11"};
    QTest::newRow("none") << "zzz" << QStringList{};
}

void TestLiveViews::guideLinkSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, ids);

    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Home"));
    const qint64 channelId = store.addChannel(source, std::nullopt, QStringLiteral("Something"));
    addGuideChannel(store, QStringLiteral("KAN11.il"), QStringLiteral("Channel eleven"));
    // Two names in one entry; a match on either is enough.
    addGuideChannel(store, QStringLiteral("k11"), QStringLiteral("Kan 11\nכאן 11"));
    addGuideChannel(store, QStringLiteral("news.il"), QStringLiteral("News"));
    AppState state(store.db(), store.path());
    QTRY_COMPARE_WITH_TIMEOUT(state.guide().guideChannels().size(), 3, eventTimeout);

    GuideLinkModel model;
    model.setState(&state);
    model.setChannelId(channelId);
    // The name "Something" fits none of the guide channels, so there is no automatic match.
    QCOMPARE(model.automaticId(), QString());
    model.setSearchText(search);
    QStringList listed = labelsOf(model, GuideLinkModel::EpgIdRole);
    // Both lists are sorted, so the test checks which channels are found and not their order.
    listed.sort();
    ids.sort();
    QCOMPARE(listed, ids);
}

QTEST_GUILESS_MAIN(TestLiveViews)
#include "tst_live_views.moc"
