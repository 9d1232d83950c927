#include "event_timeout.h"
#include "infrastructure/desktop/dbus_idle_inhibition.h"
#include "infrastructure/desktop/screen_saver_inhibitor.h"
#include "recording_player.h"
#include "screen_saver_stand_in.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QtTest>

namespace {

// What the stand-in desktop services were asked, one line per call ("Inhibit 1", "UnInhibit 1").
QStringList asked;

// Stands in for the desktop portal's Inhibit and the requests it hands out.
class PortalRequestStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    explicit PortalRequestStandIn(int number)
        : number_(number)
    {}

public slots:
    void Close() { asked << QStringLiteral("Close %1").arg(number_); }

private:
    int number_;
};

class PortalStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    explicit PortalStandIn(QDBusConnection bus)
        : bus_(std::move(bus))
    {}

public slots:
    QDBusObjectPath Inhibit(const QString&, uint flags, const QVariantMap& options)
    {
        const int number = int(requests_.size()) + 1;
        asked << QStringLiteral("Portal inhibit %1 flags %2 %3")
                     .arg(number)
                     .arg(flags)
                     .arg(options.value(QStringLiteral("reason")).toString());
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/corvina/%1").arg(number);
        requests_.push_back(std::make_unique<PortalRequestStandIn>(number));
        bus_.registerObject(path, requests_.back().get(), QDBusConnection::ExportAllSlots);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
    std::vector<std::unique_ptr<PortalRequestStandIn>> requests_;
};

PlayerSnapshot playingVideo()
{
    PlayerSnapshot snapshot;
    snapshot.status = PlayerStatus::playing;
    snapshot.width = 320;
    snapshot.height = 240;
    return snapshot;
}

} // namespace

// Runs on a private session bus (dbus-run-session), where it offers the desktop's services itself.
class TestScreenSaverInhibitor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void holdsWhileAVideoPlays_data();
    void holdsWhileAVideoPlays();
    void givesBackAtExit();
    void portalWhenNoScreenSaver();

private:
    void offerScreenSaver();
    void waitForAnswers();

    std::unique_ptr<QDBusConnection> services_;
    std::unique_ptr<ScreenSaverStandIn> screenSaver_;
};

void TestScreenSaverInhibitor::init()
{
    asked.clear();
    screenSaver_ = std::make_unique<ScreenSaverStandIn>(asked);
    // The services answer on a connection of their own, as another program's would.
    services_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-ins")));
    QVERIFY2(services_->isConnected(), "no session bus: run the test with dbus-run-session");
}

void TestScreenSaverInhibitor::cleanup()
{
    services_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-ins"));
    screenSaver_.reset();
}

void TestScreenSaverInhibitor::offerScreenSaver()
{
    QVERIFY(services_->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver_.get(),
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(services_->registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

// A change of the player and the calls the screen saver hears of because of it.
// Waits until the program's side of the bus has taken every answer the stand-ins have sent: a
// question of its own on the same connection, asked of them now, is answered after those, and the
// answers reach their watchers in the order they came.
void TestScreenSaverInhibitor::waitForAnswers()
{
    QDBusPendingCallWatcher ping(QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(services_->baseService(), QStringLiteral("/"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"))));
    QSignalSpy answered(&ping, &QDBusPendingCallWatcher::finished);
    QVERIFY(answered.wait(eventTimeout));
    QVERIFY(!ping.isError());
}

using Steps = QList<std::pair<PlayerSnapshot, QStringList>>;
Q_DECLARE_METATYPE(Steps)

void TestScreenSaverInhibitor::holdsWhileAVideoPlays_data()
{
    QTest::addColumn<Steps>("steps");

    PlayerSnapshot paused = playingVideo();
    paused.pausedAt = QDateTime::currentDateTime();
    PlayerSnapshot buffering = playingVideo();
    buffering.status = PlayerStatus::buffering;
    PlayerSnapshot stopped;
    PlayerSnapshot ended = playingVideo();
    ended.status = PlayerStatus::ended;
    PlayerSnapshot audioOnly = playingVideo();
    audioOnly.width.reset();
    audioOnly.height.reset();
    PlayerSnapshot loading = playingVideo();
    loading.status = PlayerStatus::loading;

    QTest::newRow("play, pause, play, stop") << Steps{{loading, {}},
                                                      {playingVideo(), {"Inhibit 1"}},
                                                      {paused, {"UnInhibit 1"}},
                                                      {playingVideo(), {"Inhibit 2"}},
                                                      {stopped, {"UnInhibit 2"}}};
    QTest::newRow("buffering is part of playing; the end gives back") << Steps{
        {playingVideo(), {"Inhibit 1"}}, {buffering, {}}, {playingVideo(), {}}, {ended, {"UnInhibit 1"}}};
    QTest::newRow("audio alone lets the screen blank")
        << Steps{{audioOnly, {}}, {audioOnly, {}}, {stopped, {}}};
}

void TestScreenSaverInhibitor::holdsWhileAVideoPlays()
{
    QFETCH(Steps, steps);
    offerScreenSaver();

    RecordingPlayer player;
    ScreenSaverInhibitor inhibitor(player, std::make_unique<DbusIdleInhibition>());
    QStringList expected;
    for (const auto& [snapshot, calls] : steps) {
        emit player.snapshots(snapshot);
        // The screen saver hears of each change before the next one comes, as a person's pauses are
        // far apart. Giving back needs the answer to the question before it, so it has arrived too.
        expected += calls;
        QTRY_COMPARE_WITH_TIMEOUT(asked, expected, eventTimeout);
    }
}

// Closing the program while a video plays gives the inhibition back: no cookie is left behind.
void TestScreenSaverInhibitor::givesBackAtExit()
{
    offerScreenSaver();
    RecordingPlayer player;
    {
        ScreenSaverInhibitor inhibitor(player, std::make_unique<DbusIdleInhibition>());
        emit player.snapshots(playingVideo());
        QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList{"Inhibit 1"}, eventTimeout);
        // It holds once the answer is in; until then it has nothing to give back.
        waitForAnswers();
    }
    QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList({"Inhibit 1", "UnInhibit 1"}), eventTimeout);
}

// Without org.freedesktop.ScreenSaver (a sandbox, a desktop without it) the portal is asked, and its
// request is closed on pause.
void TestScreenSaverInhibitor::portalWhenNoScreenSaver()
{
    PortalStandIn portal(*services_);
    QVERIFY(services_->registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(services_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    RecordingPlayer player;
    ScreenSaverInhibitor inhibitor(player, std::make_unique<DbusIdleInhibition>());
    emit player.snapshots(playingVideo());
    QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList{"Portal inhibit 1 flags 12 Playing a video"}, eventTimeout);
    PlayerSnapshot paused = playingVideo();
    paused.pausedAt = QDateTime::currentDateTime();
    emit player.snapshots(paused);
    QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList({"Portal inhibit 1 flags 12 Playing a video", "Close 1"}),
                              eventTimeout);
}

QTEST_GUILESS_MAIN(TestScreenSaverInhibitor)
#include "tst_screen_saver_inhibitor.moc"
