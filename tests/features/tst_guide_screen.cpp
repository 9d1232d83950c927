// The programme guide screen as the program shows it: the real root and store, with a guide on
// loopback, under Xvfb.
#include "app/app_state.h"
#include "app/player_state.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {

// News has a programme that ended, one running and one to come; Sport one running; the playlist's
// other channels have no guide.
QByteArray guide()
{
    // The four times are set from the moment of the run, in hours, so Morning is running whenever
    // the test starts. The markers %2 and %3 each serve as one programme's stop and the next one's
    // start, which leaves no gap: Earlier ran from 90 to 30 minutes ago, Morning runs from 30
    // minutes ago to an hour ahead, and Noon takes the hour after that. The pixel sums in the
    // tests rest on these values.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
               "<channel id=\"news.tv\"><display-name>News</display-name></channel>\n"
               "<channel id=\"sport.tv\"><display-name>Sport</display-name></channel>\n"
               "<programme start=\"%1\" stop=\"%2\" channel=\"news.tv\"><title>Earlier</title></programme>\n"
               "<programme start=\"%2\" stop=\"%3\" channel=\"news.tv\"><title>Morning</title></programme>\n"
               "<programme start=\"%3\" stop=\"%4\" channel=\"news.tv\"><title>Noon</title></programme>\n"
               "<programme start=\"%2\" stop=\"%4\" channel=\"sport.tv\"><title>משחק "
               "הערב</title></programme>\n"
               "</tv>\n")
        .arg(xmltvTimeFromNow(-1.5), xmltvTimeFromNow(-0.5), xmltvTimeFromNow(1), xmltvTimeFromNow(2))
        .toUtf8();
}

} // namespace

// Starts the whole program on a written playlist, then drives the guide with real mouse events and
// reads the result from the QML items' properties. Qt Test runs the slots in the order they are
// declared, and they share one running program, so each starts from the screen, scroll position
// and filter the one before it left. The first test opens the guide, the watch test leaves it with
// News playing, the preview test needs that playback, and the Hebrew test opens the guide again. A
// slot moved or run by itself may not find the state it needs.
class TestGuideScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensWithTheRunningProgrammeAtTheClock();
    void scrollingIsLinked();
    void pastProgrammeOffersCloseOnly();
    void runningProgrammeOffersWatch();
    void previewProgrammeShowsItsDetails();
    void hebrewKeepsTheGridLeftToRight();

private:
    void openGuide();
    QQuickItem* blockTitled(const QString& title);
    QObject* grid();
    void screenshot(const QString& name);

    // The server and the folder are declared before the program, so they outlive it: members are
    // destroyed in reverse order.
    HttpTestServer server_;
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    // Taken from app_ once it has started and not deleted here; it must not be used after app_ is
    // reset.
    QQuickView* view_ = nullptr;
};

void TestGuideScreen::initTestCase()
{
    server_.serveBytes(QStringLiteral("/guide.xml"), guide());
    QFile playlist(playlists_.filePath(QStringLiteral("tv.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    QByteArray text = "#EXTM3U url-tvg=\"" + server_.url(QStringLiteral("/guide.xml")).toUtf8() + "\"\n";
    // These two entries carry no guide id. Their names equal the display names in the guide, and
    // the tests count on both being linked.
    for (const char* name : {"News", "Sport"}) {
        text +=
            QByteArray("#EXTINF:-1,") + name + "\n" + server_.url(QStringLiteral("/live.ts")).toUtf8() + "\n";
    }
    // Enough channels without a guide to scroll when the filter is off.
    for (int number = 1; number <= 30; ++number) {
        // Thirty extras and the two above make the 32 rows expected once the filter is off.
        text += "#EXTINF:-1,Extra " + QByteArray::number(number) + "\n" +
                server_.url(QStringLiteral("/extra.ts")).toUtf8() + "\n";
    }
    playlist.write(text);
    // Closing writes out what is still buffered, so the program reads the whole playlist when it
    // starts.
    playlist.close();

    // The null audio output of mpv lets the player run on a machine without a sound device.
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 760);
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "channelRows"), eventTimeout);
    waitForTask(app_->state()->guide().epgController().refresh());
    // The tests read guide rows straight away, so the set-up ends only when the store has guide
    // channels.
    QTRY_VERIFY_WITH_TIMEOUT(!app_->state()->guide().guideChannels().isEmpty(), eventTimeout);
}

void TestGuideScreen::cleanupTestCase()
{
    app_.reset();
}

void TestGuideScreen::opensWithTheRunningProgrammeAtTheClock()
{
    openGuide();
    QQuickItem* morning = nullptr;
    // The assignment sits inside the retried condition: each try searches again, and the last one
    // leaves the block in the variable.
    QTRY_VERIFY_WITH_TIMEOUT((morning = blockTitled(QStringLiteral("Morning"))), eventTimeout);
    QCOMPARE(findShown(*view_, "guideChannelCount")->property("text").toString(), QStringLiteral("2"));
    // Started half an hour ago at 5 pixels a minute: 150 pixels before the now line (within a
    // minute of clock movement), the block inset by 1.5.
    const double nowX = grid()->property("nowX").toDouble();
    // Should the clock move on by a minute between the two readings, they differ by 5 pixels,
    // which the limit of 6 allows; two minutes, 10 pixels, would fail.
    QVERIFY(qAbs(morning->x() - 1.5 - (nowX - 150)) < 6);
    QVERIFY(morning->property("running").toBool());
    // Now sits 120 pixels into the programme area.
    QQuickItem* area = findShown(*view_, "guideProgrammeArea");
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(area->property("contentX").toDouble() - (nowX - 120)) < 1, eventTimeout);
    screenshot(QStringLiteral("guide-english"));
}

void TestGuideScreen::scrollingIsLinked()
{
    QQuickItem* area = findShown(*view_, "guideProgrammeArea");
    QQuickItem* ruler = findShown(*view_, "guideRuler");
    area->setProperty("contentX", 2000);
    // Compared without a retry: the ruler has to follow in the same step, not an event loop turn
    // later.
    QCOMPARE(ruler->property("contentX").toDouble(), 2000.0);

    // With the filter off every channel of the list has a row, enough to scroll.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(findShown(*view_, "onlyWithGuideChip")));
    QTRY_COMPARE_WITH_TIMEOUT(findShown(*view_, "guideChannelCount")->property("text").toString(),
                              QStringLiteral("32"), eventTimeout);
    QQuickItem* channels = findShown(*view_, "guideChannels");
    QQuickItem* rows = findShown(*view_, "guideRows");
    // The link is tried from both sides, 300 set on the channel column and then 120 on the rows.
    // The 120 is also the position the wheel check starts from.
    channels->setProperty("contentY", 300);
    QCOMPARE(rows->property("contentY").toDouble(), 300.0);
    rows->setProperty("contentY", 120);
    QCOMPARE(channels->property("contentY").toDouble(), 120.0);
    // The wheel over the channel column moves the rows too.
    QTest::mouseMove(view_, centreOf(channels));
    // An angle of -120 is one notch of an ordinary wheel towards the user, which scrolls down and
    // so raises contentY.
    QWheelEvent wheel(centreOf(channels), view_->mapToGlobal(centreOf(channels)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view_, &wheel);
    QTRY_VERIFY_WITH_TIMEOUT(channels->property("contentY").toDouble() > 120, eventTimeout);
    // Both positions are read again at each try, so the check holds even if the list is still
    // moving when the first one is read.
    QTRY_COMPARE_WITH_TIMEOUT(rows->property("contentY").toDouble(),
                              channels->property("contentY").toDouble(), eventTimeout);

    // A second click puts the filter back on. The watch test later expects just the two channels
    // with a guide.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(findShown(*view_, "onlyWithGuideChip")));
    QTRY_COMPARE_WITH_TIMEOUT(findShown(*view_, "guideChannelCount")->property("text").toString(),
                              QStringLiteral("2"), eventTimeout);
}

void TestGuideScreen::pastProgrammeOffersCloseOnly()
{
    QQuickItem* area = findShown(*view_, "guideProgrammeArea");
    // 600 pixels are 120 minutes. Earlier lies 450 to 150 pixels before now, so with this left
    // edge it spans 150 to 450 in the area and its centre can be clicked.
    area->setProperty("contentX", grid()->property("nowX").toDouble() - 600);
    QQuickItem* earlier = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((earlier = blockTitled(QStringLiteral("Earlier"))), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(earlier));
    QQuickItem* close = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((close = findShown(*view_, "detailsCloseButton")), eventTimeout);
    // Looked for only once the close button is there; before the details open, the watch button
    // would be missing for any programme.
    QVERIFY(!findShown(*view_, "watchButton"));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(close));
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "detailsCloseButton"), eventTimeout);
}

void TestGuideScreen::runningProgrammeOffersWatch()
{
    QQuickItem* morning = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((morning = blockTitled(QStringLiteral("Morning"))), eventTimeout);
    // With the scroll left by the previous test, 600 pixels before now, Morning spans 450 to 900
    // in the area and the click lands at 675.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(morning));
    QQuickItem* watch = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((watch = findShown(*view_, "watchButton")), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(watch));
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "guideScreen"), eventTimeout);
    QVERIFY(findShown(*view_, "liveScreen"));
    const auto& playing = app_->playerState()->nowPlaying().nowPlaying();
    // Ends the test here if nothing is playing, before the value is dereferenced below.
    QVERIFY(playing);
    QCOMPARE(playing->channel.name, QStringLiteral("News"));
    // Two ids, as many as the filter leaves in the guide, not the 32 of the whole playlist.
    QCOMPARE(playing->channelIds.size(), 2);
}

void TestGuideScreen::previewProgrammeShowsItsDetails()
{
    // The preview plays News: its running programme's details offer nothing more to watch.
    QQuickItem* now = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((now = findShown(*view_, "nowProgrammeRow")), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(now));
    QQuickItem* close = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((close = findShown(*view_, "detailsCloseButton")), eventTimeout);
    QVERIFY(!findShown(*view_, "watchButton"));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(close));
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "detailsCloseButton"), eventTimeout);
}

void TestGuideScreen::hebrewKeepsTheGridLeftToRight()
{
    app_->state()->locale().set(QStringLiteral("he"));
    openGuide();
    QQuickItem* match = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((match = blockTitled(QStringLiteral("משחק הערב"))), eventTimeout);
    QQuickItem* morning = blockTitled(QStringLiteral("Morning"));
    // Time runs left to right: the programme that started earlier is further left.
    QVERIFY(morning->mapToScene({}).x() < blockTitled(QStringLiteral("Noon"))->mapToScene({}).x());
    QVERIFY(match->property("programme").toMap().value(QStringLiteral("rtl")).toBool());
    screenshot(QStringLiteral("guide-hebrew"));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(findShown(*view_, "guideBackButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "guideScreen"), eventTimeout);
    app_->state()->locale().set(QStringLiteral("en"));
}

void TestGuideScreen::openGuide()
{
    QQuickItem* button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((button = findShown(*view_, "guideButton")), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(button));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "guideScreen"), eventTimeout);
}

// Gives the first visible block with this title, or null if there is none, which is what lets
// callers retry until it appears.
QQuickItem* TestGuideScreen::blockTitled(const QString& title)
{
    for (QQuickItem* block : findItems(*view_, QStringLiteral("programmeBlock"))) {
        if (block->isVisible() &&
            block->property("programme").toMap().value(QStringLiteral("title")) == title) {
            return block;
        }
    }
    return nullptr;
}

QObject* TestGuideScreen::grid()
{
    // Null while the guide is not shown, so callers that read nowX need the guide open first.
    QQuickItem* screen = findShown(*view_, "guideScreen");
    return screen ? screen->findChild<QObject*>(QStringLiteral("guideGrid")) : nullptr;
}

void TestGuideScreen::screenshot(const QString& name)
{
    QVERIFY(saveScreenshot(*view_, name));
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestGuideScreen>(argc, argv);
}

#include "tst_guide_screen.moc"
