#include "app/app_state.h"
#include "app/player_state.h"
#include "event_timeout.h"
#include "features/epg/guide_axis.h"
#include "features/epg/guide_content.h"
#include "features/epg/guide_grid.h"
#include "recording_player.h"
#include "test_store.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

namespace {

// Without a zone argument QDateTime means local time, so expected values and axis are read in the
// same zone whatever the machine is set to.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute, second));
}

// The three optional fields stay empty; a test that needs one, such as descr, sets it on the
// returned value.
Programme programme(const QString& title, const QDateTime& start, const QDateTime& stop)
{
    return {start, stop, title, std::nullopt, std::nullopt, std::nullopt};
}

// A store with two guide channels and their programmes around 10:00 on 10 March, and a source whose
// channels are News and Sport (matched by name), Weather (no guide) and a film file.
struct GuideStore {
    TestStore store;
    // Has to be declared after store, because members are initialized in declaration order and
    // this one writes to it.
    qint64 source = store.addSource(QStringLiteral("TV"));

    // The order in which the channels are added is the order the tests expect in lists: News 0,
    // Weather 1, Sport 2, Film 3.
    GuideStore()
    {
        store.addChannel(source, std::nullopt, QStringLiteral("News"));
        store.addChannel(source, std::nullopt, QStringLiteral("Weather"));
        store.addChannel(source, std::nullopt, QStringLiteral("Sport"));
        const qint64 film = store.addChannel(source, std::nullopt, QStringLiteral("Film"));
        // The address is written separately, and it is what makes Film on-demand media. Its name
        // alone would match the guide channel added below.
        auto update = store.writer().prepare(QStringLiteral("UPDATE channels SET url = ? WHERE id = ?"));
        update.bind(1, QStringLiteral("/films/film.mkv"));
        update.bind(2, film);
        update.run();
        addGuideChannel(QStringLiteral("news.tv"), QStringLiteral("News"));
        addGuideChannel(QStringLiteral("sport.tv"), QStringLiteral("Sport"));
        addGuideChannel(QStringLiteral("film.tv"), QStringLiteral("Film"));
        // Starts before an axis that opens at 08:00 and ends on it, so its block has to be cut at
        // the left edge.
        addProgramme(QStringLiteral("news.tv"), programme(QStringLiteral("Early"), at(7, 0), at(9, 0)));
        Programme morning = programme(QStringLiteral("Morning"), at(9, 0), at(11, 0));
        morning.descr = QStringLiteral("The morning news.");
        addProgramme(QStringLiteral("news.tv"), morning);
        // Sport does match a guide channel, but this programme is over long before 08:00. That
        // separates "has a guide id" from "has something to show".
        addProgramme(QStringLiteral("sport.tv"), programme(QStringLiteral("Yesterday"), at(1, 0), at(2, 0)));
        // Falls inside the axis, so Film would be listed as having a guide if it were matched by
        // name. Its absence can then only come from the address.
        addProgramme(QStringLiteral("film.tv"), programme(QStringLiteral("Film night"), at(9, 0), at(11, 0)));
    }

    void addGuideChannel(const QString& id, const QString& name)
    {
        auto insert =
            store.writer().prepare(QStringLiteral("INSERT INTO epg_channels(epg_id, names) VALUES(?, ?)"));
        insert.bind(1, id);
        insert.bind(2, name);
        insert.run();
    }

    void addProgramme(const QString& id, const Programme& programme)
    {
        auto insert = store.writer().prepare(QStringLiteral(
            "INSERT INTO epg_programmes(epg_id, start, stop, title, descr) VALUES(?, ?, ?, ?, ?)"));
        insert.bind(1, id);
        // Times are stored as milliseconds since the epoch, which carry no zone. Local times from
        // at() become absolute moments here.
        insert.bind(2, programme.start.toMSecsSinceEpoch());
        insert.bind(3, programme.stop.toMSecsSinceEpoch());
        insert.bind(4, programme.title);
        insert.bind(5, programme.descr);
        insert.run();
    }

    // Reads the store at each call with an empty filter. ids() goes through it, so both give the
    // same channels in the same order.
    QList<Channel> channels() { return store.db().channels(source, ChannelFilter{}); }
    QList<qint64> ids()
    {
        QList<qint64> ids;
        for (const Channel& channel : channels()) {
            ids.append(channel.id);
        }
        return ids;
    }
};

QStringList namesOf(const QList<Channel>& channels)
{
    QStringList names;
    for (const Channel& channel : channels) {
        names << channel.name;
    }
    return names;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data only fills the table for the
// slot of the same name, which then runs once per row.
class TestGuideGrid : public QObject {
    Q_OBJECT

private slots:
    void axisOpensAtTheHalfHourTwoHoursBack_data();
    void axisOpensAtTheHalfHourTwoHoursBack();
    void axisCountsElapsedTimeAcrossADaylightSavingChange();
    void blockGeometry_data();
    void blockGeometry();
    void rulerMarksAndLabels();
    void listedChannels_data();
    void listedChannels();
    void noGuideWithoutGuideChannels();
    void gridRowsBlocksAndPlay();
};

void TestGuideGrid::axisOpensAtTheHalfHourTwoHoursBack_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("from");

    // Two hours before 10:47:12 is 08:47:12, and the half hour at or before that is 08:30.
    QTest::newRow("10:47 -> 08:30") << at(10, 47, 12) << at(8, 30);
    QTest::newRow("10:10 -> 08:00") << at(10, 10) << at(8, 0);
    // A time exactly on the half hour keeps it. One second earlier, in the next row, 08:29:59
    // falls back to 08:00.
    QTest::newRow("10:30 exactly") << at(10, 30) << at(8, 30);
    QTest::newRow("10:29:59") << at(10, 29, 59) << at(8, 0);
    // 23:15 goes down to 23:00, so the date has to change along with the hour.
    QTest::newRow("01:15 -> the day before") << at(1, 15) << QDateTime(QDate(2026, 3, 9), QTime(23, 0));
}

void TestGuideGrid::axisOpensAtTheHalfHourTwoHoursBack()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, from);

    const GuideAxis axis = GuideAxis::openedAt(now);
    QCOMPARE(axis.from, from);
    QCOMPARE(axis.to, from.addSecs(26 * 3600));
    // 26 hours over 7800 pixels make 300 per hour, 150 per half hour and 5 per minute, the scale
    // behind every expected position below.
    QCOMPARE(axis.x(axis.to), 7800.0);
}

void TestGuideGrid::axisCountsElapsedTimeAcrossADaylightSavingChange()
{
    // Clocks in Jerusalem went forward from 02:00 to 03:00 on 27 March 2026.
    const QTimeZone zone("Asia/Jerusalem");
    // Stops here when the system has no data for this zone; the comparisons below would otherwise
    // fail for a misleading reason.
    QVERIFY(zone.isValid());
    const GuideAxis axis = GuideAxis::openedAt(QDateTime(QDate(2026, 3, 27), QTime(1, 40), zone));
    QCOMPARE(axis.from, QDateTime(QDate(2026, 3, 26), QTime(23, 30), zone));
    // 26 hours of elapsed time end at 02:30 wall time, not 01:30.
    QCOMPARE(axis.to, QDateTime(QDate(2026, 3, 28), QTime(2, 30), zone));
    const QList<RulerMark> marks = axis.ruler();
    // Two marks per elapsed hour: 26 × 2 = 52, the same as on a day without a clock change.
    QCOMPARE(marks.size(), 52);
    // The mark after 01:30 is 03:00, one half hour further along the axis.
    QCOMPARE(marks.at(4).time.time(), QTime(1, 30));
    QCOMPARE(marks.at(5).time.time(), QTime(3, 0));
    QCOMPARE(marks.at(5).x - marks.at(4).x, 150.0);
}

void TestGuideGrid::blockGeometry_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("stop");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");

    // The axis starts at 08:00 and ends at 10:00 the next day.
    QTest::newRow("07:00-09:00 starts at the left edge") << at(7, 0) << at(9, 0) << 0.0 << 300.0;
    // 09:30 is 90 minutes after 08:00, so 90 × 5 = 450; 15 minutes are 75 wide.
    QTest::newRow("inside") << at(9, 30) << at(9, 45) << 450.0 << 75.0;
    // Half a minute is 2.5 pixels. Rounding to whole minutes would move or widen the block.
    QTest::newRow("seconds count") << at(8, 0, 30) << at(8, 1) << 2.5 << 2.5;
    // 09:00 the next day is 25 hours in, at 7500. Only the hour up to 10:00 is left of the two, so
    // the width is 300 and not 600.
    QTest::newRow("past the right edge is cut")
        << at(9, 0).addDays(1) << at(11, 0).addDays(1) << 7500.0 << 300.0;
    // Clipping both ends to the axis leaves nothing: the width is zero, never negative.
    QTest::newRow("wholly before") << at(6, 0) << at(7, 0) << 0.0 << 0.0;
}

void TestGuideGrid::blockGeometry()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, stop);
    QFETCH(double, left);
    QFETCH(double, width);

    const GuideAxis axis = GuideAxis::openedAt(at(10, 10));
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    QCOMPARE(axis.block(start, stop), (GuideAxis::Block{left, width}));
}

void TestGuideGrid::rulerMarksAndLabels()
{
    const GuideAxis axis = GuideAxis::openedAt(at(10, 47));
    const QList<RulerMark> marks = axis.ruler();
    QCOMPARE(marks.size(), 52);
    QCOMPARE(marks.first().x, 0.0);
    QCOMPARE(marks.at(1).x, 150.0);
    // The axis end itself has no mark. The last one stands half an hour before it, at 51 × 150 =
    // 7650.
    QCOMPARE(marks.last().time, axis.to.addSecs(-1800));

    // The locale is passed in explicitly, so the expected labels don't depend on the language of
    // the machine.
    const QLocale english(QStringLiteral("en"));
    QCOMPARE(rulerLabel(marks.first(), english), u"08:30"_qs);
    QVERIFY(!marks.first().midnight);
    // 08:30 + 31 half hours = midnight, 11 March, a Wednesday.
    const RulerMark& midnight = marks.at(31);
    QVERIFY(midnight.midnight);
    QCOMPARE(rulerLabel(midnight, english), u"Wed 00:00"_qs);
    // The weekday comes from the locale, while the time is written the same way as in English.
    QCOMPARE(rulerLabel(midnight, QLocale(QStringLiteral("he"))), QStringLiteral("יום ד׳ 00:00"));
    // From 08:30 to 10:30 the next day the axis crosses midnight once.
    QCOMPARE(std::count_if(marks.cbegin(), marks.cend(), [](const RulerMark& mark) { return mark.midnight; }),
             1);
}

void TestGuideGrid::listedChannels_data()
{
    QTest::addColumn<bool>("onlyWithGuide");
    QTest::addColumn<QStringList>("listed");

    // Sport's only programme ended before the axis; the film's guide id is never used.
    QTest::newRow("filter on") << true << QStringList{u"News"_qs};
    // Without the filter, channels with nothing to show stay, in the order of the source.
    QTest::newRow("filter off") << false << QStringList{u"News"_qs, u"Weather"_qs, u"Sport"_qs, u"Film"_qs};
}

void TestGuideGrid::listedChannels()
{
    QFETCH(bool, onlyWithGuide);
    QFETCH(QStringList, listed);

    GuideStore guide;
    const EpgResolver resolver(guide.store.db().guideChannels());
    const GuideContent content = readGuideContent(guide.store.db(), guide.ids(), resolver,
                                                  GuideAxis::openedAt(at(10, 10)), onlyWithGuide);
    QCOMPARE(namesOf(content.channels), listed);
    // Sport keeps its guide id even when the filter takes it off the list, so the counts below are
    // the same for both rows.
    QVERIFY(!content.noGuide);
    // On-demand media has no guide id, whatever its name matches.
    QCOMPARE(QStringList(content.guideIds.values()).size(), 2);
    QVERIFY(!content.guideIds.values().contains(u"film.tv"_qs));
    // Early and Morning both overlap the axis that opens at 08:00.
    QCOMPARE(content.programmes.value(u"news.tv"_qs).size(), 2);
}

void TestGuideGrid::noGuideWithoutGuideChannels()
{
    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("TV"));
    store.addChannel(source, std::nullopt, QStringLiteral("News"));
    const QList<qint64> ids{store.db().channels(source, ChannelFilter{}).first().id};

    // First way to have no guide: the store holds no guide channels at all.
    const EpgResolver none(store.db().guideChannels());
    QVERIFY(readGuideContent(store.db(), ids, none, GuideAxis::openedAt(at(10, 10)), true).noGuide);

    // A guide that names none of the list's channels says the same.
    const EpgResolver other(QList<GuideChannel>{{u"cinema.tv"_qs, {u"Cinema"_qs}}});
    // The filter is off here, so News is still listed and the flag can't be a side effect of an
    // empty list.
    const GuideContent content =
        readGuideContent(store.db(), ids, other, GuideAxis::openedAt(at(10, 10)), false);
    QVERIFY(content.noGuide);
    QCOMPARE(namesOf(content.channels), QStringList{u"News"_qs});
}

void TestGuideGrid::gridRowsBlocksAndPlay()
{
    GuideStore guide;
    AppState state(guide.store.db(), guide.store.path());
    RecordingPlayer engine;
    PlayerState player(state, engine);
    waitForTask(state.channelList().recompute(guide.source, ChannelFilter{}));
    waitForTask(state.guide().readGuide());

    GuideGrid grid;
    QSignalSpy rebuilt(&grid, &GuideGrid::rebuilt);
    grid.setState(&state);
    grid.setPlayer(&player);
    grid.setAxis(GuideAxis::openedAt(at(10, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(grid.ready() && rebuilt.size() >= 1, eventTimeout);
    rebuilt.clear();
    QTRY_COMPARE_WITH_TIMEOUT(grid.count(), 1, eventTimeout);
    QCOMPARE(grid.data(grid.index(0), GuideGrid::NameRole).toString(), u"News"_qs);
    QCOMPARE(grid.programmesRead(), 2);

    const QVariantList blocks = grid.blocks(0);
    QCOMPARE(blocks.size(), 2);
    const QVariantMap early = blocks.at(0).toMap();
    QCOMPARE(early[u"title"_qs].toString(), u"Early"_qs);
    QCOMPARE(early[u"left"_qs].toDouble(), 0.0);
    QCOMPARE(early[u"width"_qs].toDouble(), 300.0);
    QCOMPARE(early[u"times"_qs].toString(), u"07:00–09:00"_qs);
    QCOMPARE(early[u"startX"_qs].toDouble(), -300.0);
    QCOMPARE(early[u"stopX"_qs].toDouble(), 300.0);
    // The guide clock is today, long after 10 March: both are past.
    QVERIFY(blocks.at(1).toMap()[u"stopX"_qs].toDouble() <= grid.nowX());
    // The details are read when asked for.
    QSignalSpy read(&grid, &GuideGrid::programmeRead);
    grid.readProgramme(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, eventTimeout);
    const QVariantMap morning = read.at(0).at(0).toMap();
    QCOMPARE(morning[u"title"_qs].toString(), u"Morning"_qs);
    QCOMPARE(morning[u"descr"_qs].toString(), u"The morning news."_qs);
    QVERIFY(!read.at(0).at(1).toBool());

    // A change elsewhere in the store reads the guide again; the same rows stay, so the views keep
    // their scroll positions.
    QSignalSpy resets(&grid, &GuideGrid::modelAboutToBeReset);
    const int revision = grid.revision();
    state.dataVersion().bump();
    QTRY_VERIFY_WITH_TIMEOUT(rebuilt.size() >= 1, eventTimeout);
    QCOMPARE(resets.size(), 0);
    QVERIFY(grid.revision() > revision);

    grid.setOnlyWithGuide(false);
    QTRY_COMPARE_WITH_TIMEOUT(grid.count(), 4, eventTimeout);
    QCOMPARE(resets.size(), 1);
    QVERIFY(grid.blocks(1).isEmpty());

    grid.play(2);
    QCOMPARE(player.nowPlaying().nowPlaying()->channel.name, u"Sport"_qs);
    QCOMPARE(player.nowPlaying().nowPlaying()->channelIds, guide.ids());
    QCOMPARE(grid.playingId(), player.nowPlaying().nowPlaying()->channel.id);
}

// The Q_OBJECT class is defined in a .cpp file, so moc's output is included below it; without that
// the meta-object is missing at link time.
QTEST_MAIN(TestGuideGrid)
#include "tst_guide_grid.moc"
