// Media keys and the desktop's media controls as a desktop shell sees them: a client of its own on a
// private session bus (dbus-run-session) drives the running program, its real player and fixture media.
#include "app/app_state.h"
#include "app/guide_state.h"
#include "app/now_playing_notifier.h"
#include "app/player_state.h"
#include "core/video_extensions.h"
#include "corvina_app.h"
#include "data/db/app_database.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "wait_for.h"

#include <algorithm>
#include <QBuffer>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QImage>
#include <QMimeDatabase>
#include <QQuickView>
#include <QtTest>

namespace {

// Names from the MPRIS standard: the service is its fixed prefix plus the program's own name, and
// the root and player interfaces are both reached at the one object path.
const QString service = QStringLiteral("org.mpris.MediaPlayer2.corvina");
const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
const QString root = QStringLiteral("org.mpris.MediaPlayer2");
const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
// Qt files the client's connection under this name, apart from its shared session connection. The
// same name has to be given again to disconnect it.
const QString clientName = QStringLiteral("media-controls-client");
const QString failed = QStringLiteral("org.freedesktop.DBus.Error.Failed");
const QString notSupported = QStringLiteral("org.freedesktop.DBus.Error.NotSupported");

// Encodes a small image in memory, so the server has a real PNG to hand out without a fixture
// file.
QByteArray logo()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

} // namespace

// All tests share one running program and one bus client, and Qt Test runs them in the order
// declared, so the order matters. The first two need a program that has not played anything yet,
// and nameGivenBackAtExit destroys the program and has to stay last.
class TestMediaControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void describesItselfBeforeAnythingPlays();
    void keysWithNothingToActOn_data();
    void keysWithNothingToActOn();
    void playPauseTogglesThePause();
    void metadataOfAFilm();
    void nextAndPreviousZapThroughTheList();
    void liveChannelShowsItsProgrammeAndLogo();
    void artIsAnAddress_data();
    void artIsAnAddress();
    void canPauseAndSeekFollowTheItem_data();
    void canPauseAndSeekFollowTheItem();
    void volumeFollowsTheHolderBothWays();
    void rateZeroPauses();
    void setPositionSeeksTheFilm();
    void stopIsOneChange();
    void playAfterStopPlaysAgain_data();
    void playAfterStopPlaysAgain();
    void openUriOpensAsTheCommandLine_data();
    void openUriOpensAsTheCommandLine();
    void raiseBringsTheWindowBack();
    void nameGivenBackAtExit();

public slots:
    // What the program announces, as the client receives it.
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);
    void onSeeked(qlonglong position);

private:
    // Calls a method of the program over the bus, letting the program answer meanwhile.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {});
    QVariant property(const QString& interface, const QString& name);
    QDBusMessage setProperty(const QString& name, const QVariant& value);
    QVariantMap metadata();
    void playListed(int index);
    QList<QVariantMap> changesHolding(const QString& property) const;

    // The fixtures, the server and the folder are declared ahead of app_: members are destroyed in
    // reverse order, so the media outlives the program that plays it.
    MediaFixtures fixtures_;
    HttpTestServer server_;
    QTemporaryDir folder_;
    std::unique_ptr<CorvinaApp> app_;
    std::unique_ptr<QDBusConnection> client_;
    // One map per PropertiesChanged signal, in order of arrival. Several properties announced
    // together share one map, which is what stopIsOneChange relies on.
    QList<QVariantMap> changes_;
    // Positions in microseconds, as the bus carries them; the player's own position is compared in
    // milliseconds.
    QList<qlonglong> seeks_;
};

void TestMediaControls::initTestCase()
{
    // Two films, then a live channel with a web logo and the guide's programme on now.
    server_.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    server_.serveFile(QStringLiteral("/news.ts"), fixtures_.longTs());
    server_.serveBytes(QStringLiteral("/news.png"), logo());
    QFile playlist(folder_.filePath(QStringLiteral("home.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    // The tests address these entries by index: 0 is Film One, 1 is Film Two, 2 is News. The
    // tvg-id "news.tv" ties News to its programme in the guide, and the films have neither a
    // tvg-id nor a logo, which metadataOfAFilm counts on.
    playlist.write("#EXTM3U url-tvg=\"" + server_.url(QStringLiteral("/guide.xml")).toUtf8() + "\"\n" +
                   "#EXTINF:-1 tvg-chno=\"1\",Film One\n" +
                   QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded() +
                   "\n#EXTINF:-1 tvg-chno=\"2\",Film Two\n" +
                   QUrl::fromLocalFile(fixtures_.mkvWithSubtitle()).toEncoded() +
                   "\n#EXTINF:-1 tvg-chno=\"3\" tvg-id=\"news.tv\" tvg-logo=\"" +
                   server_.url(QStringLiteral("/news.png")).toUtf8() + "\",News\n" +
                   server_.url(QStringLiteral("/news.ts")).toUtf8() + "\n");
    // Closed before the program starts, so that the text has left the buffer when --add-source
    // reads the file.
    playlist.close();
    // What OpenUri adds as sources: a playlist file and a playlist address.
    QFile extra(folder_.filePath(QStringLiteral("extra.m3u")));
    QVERIFY(extra.open(QIODevice::WriteOnly));
    // One channel here and one in the served playlist, against three in home.m3u:
    // openUriOpensAsTheCommandLine looks for a list of one after the new source has become active.
    extra.write("#EXTM3U\n#EXTINF:-1,Extra Film\n" +
                QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded() + "\n");
    extra.close();
    server_.serveBytes(QStringLiteral("/extra.m3u"), "#EXTM3U\n#EXTINF:-1,Extra News\n" +
                                                         server_.url(QStringLiteral("/news.ts")).toUtf8() +
                                                         "\n");

    client_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientName));
    QVERIFY2(client_->isConnected(), "no session bus: run the test with dbus-run-session");
    // Subscribed before the program exists, so nothing it announces at start is lost. The slots
    // are matched by their text: the argument types must be the ones the signals carry, a text, a
    // map and a list of texts here and a 64-bit number for Seeked.
    QVERIFY(client_->connect(service, path, properties, QStringLiteral("PropertiesChanged"), this,
                             SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
    QVERIFY(
        client_->connect(service, path, player, QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong))));

    // mpv's null output plays without a sound device, so the tests also run on a machine that has
    // none.
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    QVERIFY(QTest::qWaitForWindowExposed(app_->window(), eventTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->channelList().ids().size(), 3, eventTimeout);
    // The guide now, rather than when the refresher first wakes.
    GuideState& guide = app_->state()->guide();
    waitForTask(guide.epgController().refresh());
    // liveChannelShowsItsProgrammeAndLogo reads the programme without waiting for it, so the guide
    // has to be in place before the first test.
    QTRY_VERIFY_WITH_TIMEOUT(guide.nowNext().now.contains(QStringLiteral("news.tv")), eventTimeout);
    // The tests call the service straight away, and a call made before the name is taken would get
    // an error reply.
    QTRY_VERIFY_WITH_TIMEOUT(client_->interface()->isServiceRegistered(service), eventTimeout);
}

void TestMediaControls::cleanupTestCase()
{
    // Does nothing after nameGivenBackAtExit, which has already destroyed the program; it matters
    // when a run is limited to other tests.
    app_.reset();
    client_.reset();
    // Dropping the handle is not enough to close the connection: Qt keeps it under its name until
    // it is told to let go.
    QDBusConnection::disconnectFromBus(clientName);
}

// Runs before each test and each data row. Tests that start an item clear the lists once more
// afterwards, because getting it to play announces changes of its own.
void TestMediaControls::init()
{
    changes_.clear();
    seeks_.clear();
}

void TestMediaControls::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    // Every value is sent along; none is left for the client to ask after.
    if (interface == player && invalidated.isEmpty()) {
        // Changes of the root interface are left out, and so is a signal that lists invalidated
        // properties: a test waiting for a value sent that way runs into its timeout.
        changes_.append(changed);
    }
}

void TestMediaControls::onSeeked(qlonglong position)
{
    seeks_.append(position);
}

QDBusMessage TestMediaControls::call(const QString& interface, const QString& method,
                                     const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Client and program share this process, so a plain blocking call would keep the program from
    // answering until the call timed out. Here the event loop goes on running, which also means
    // that signals can be delivered and changes_ can grow during a call or a property read.
    return client_->call(message, QDBus::BlockWithGui);
}

// Get answers with one argument, the value wrapped in a QDBusVariant, which is taken off here. An
// error reply becomes a warning and an invalid QVariant, which converts to false, 0 or an empty
// text. A map inside the value stays packed and needs qdbus_cast, as in metadata().
QVariant TestMediaControls::property(const QString& interface, const QString& name)
{
    const QDBusMessage reply = call(properties, QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning() << "Get" << name << reply.errorMessage();
        return {};
    }
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QDBusMessage TestMediaControls::setProperty(const QString& name, const QVariant& value)
{
    // Set takes a variant as its third argument, so the value is wrapped; sent bare, a double
    // would go out as a plain double and the signature would not match.
    return call(properties, QStringLiteral("Set"), {player, name, QVariant::fromValue(QDBusVariant(value))});
}

// Asks the program again on each call. Tests that compare several entries keep one copy, so that
// all of them describe the same moment.
QVariantMap TestMediaControls::metadata()
{
    return qdbus_cast<QVariantMap>(property(player, QStringLiteral("Metadata")));
}

// Starts a channel by its place in the list, directly and not over the bus, and returns once it
// plays. The whole list goes along as the zapping order, which is what Next and Previous move
// through.
void TestMediaControls::playListed(int index)
{
    const QList<qint64>& ids = app_->state()->channelList().ids();
    const QList<Channel> rows = app_->state()->database().channelsByIds({ids[index]});
    // Checked before rows.first(), which must not be called on an empty list.
    QCOMPARE(rows.size(), 1);
    app_->playerState()->nowPlaying().play(rows.first(), ids);
    // Past the opening, where a pause has something to pause.
    QTRY_COMPARE_WITH_TIMEOUT(app_->playerState()->player().snapshot().status, PlayerStatus::playing,
                              eventTimeout);
    // The player's state and what the bus tells are waited for separately, since the first can be
    // ahead of the second and the tests go on to ask the bus.
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                              QStringLiteral("Playing"), eventTimeout);
    QVERIFY(property(player, QStringLiteral("CanPause")).toBool());
}

// Returns whole changes rather than the single value, in order of arrival: the size is the number
// of signals that mentioned the property, and last() is the newest of them.
QList<QVariantMap> TestMediaControls::changesHolding(const QString& property) const
{
    QList<QVariantMap> holding;
    for (const QVariantMap& change : changes_) {
        if (change.contains(property)) {
            holding.append(change);
        }
    }
    return holding;
}

void TestMediaControls::describesItselfBeforeAnythingPlays()
{
    QCOMPARE(property(root, QStringLiteral("Identity")).toString(), QStringLiteral("Corvina"));
    QCOMPARE(property(root, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("corvina"));
    QCOMPARE(property(root, QStringLiteral("CanRaise")).toBool(), true);
    QCOMPARE(property(root, QStringLiteral("CanQuit")).toBool(), false);
    QCOMPARE(property(player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    // The path MPRIS sets aside for "no track"; stopIsOneChange expects the same one after a stop.
    QCOMPARE(metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
             QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // The name doubles as the failure message, so a failing run tells which of the five it was.
    for (const char* can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"}) {
        QVERIFY2(!property(player, QString::fromLatin1(can)).toBool(), can);
    }

    // What it opens: every video file and playlist the desktop may hand it, by the names the
    // desktop's own type database gives them.
    QCOMPARE(property(root, QStringLiteral("SupportedUriSchemes")).toStringList(),
             (QStringList{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")}));
    const QStringList types = property(root, QStringLiteral("SupportedMimeTypes")).toStringList();
    QStringList extensions = videoExtensions();
    extensions << QStringLiteral("m3u") << QStringLiteral("m3u8");
    const QMimeDatabase known;
    for (const QString& extension : extensions) {
        // Some extensions name more than one type (".ts" is also a translation file).
        const QList<QMimeType> named = known.mimeTypesForFileName(QStringLiteral("a.") + extension);
        // An empty list would fail the next check as well; tested on its own, it shows that the
        // type database does not know the extension, rather than that the program leaves its type
        // out.
        QVERIFY2(!named.isEmpty(), qPrintable(extension));
        QVERIFY2(std::any_of(named.cbegin(), named.cend(),
                             [&](const QMimeType& type) { return types.contains(type.name()); }),
                 qPrintable(extension));
    }
}

void TestMediaControls::keysWithNothingToActOn_data()
{
    QTest::addColumn<QString>("method");
    // Empty stands for a plain reply. The test derives the expected message type from it, and
    // errorName() of a plain reply is empty too, so one column serves both checks.
    QTest::addColumn<QString>("error");

    // Where nothing can pause, the desktop is told; the rest have no effect, as the keys would.
    QTest::newRow("PlayPause") << "PlayPause" << failed;
    QTest::newRow("Pause") << "Pause" << failed;
    QTest::newRow("Play") << "Play" << QString();
    QTest::newRow("Next") << "Next" << QString();
    QTest::newRow("Stop") << "Stop" << QString();
}

// Has to run before anything has played: after a stop, Play and PlayPause bring the last item
// back, as playAfterStopPlaysAgain shows, and neither the replies nor the state would match.
void TestMediaControls::keysWithNothingToActOn()
{
    QFETCH(QString, method);
    QFETCH(QString, error);

    const QDBusMessage reply = call(player, method);
    QCOMPARE(reply.type(), error.isEmpty() ? QDBusMessage::ReplyMessage : QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), error);
    QVERIFY(!app_->playerState()->nowPlaying().nowPlaying());
    QCOMPARE(property(player, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
}

void TestMediaControls::playPauseTogglesThePause()
{
    playListed(0);
    PlayerController& engine = app_->playerState()->player();

    // Starting the film announced a PlaybackStatus too. Without clearing, the count below would
    // take it in and first() would return it.
    changes_.clear();
    call(player, QStringLiteral("PlayPause"));
    // The reply does not mean that the pause has happened, so it is waited for. pausedAt holds a
    // value only while the player is paused.
    QTRY_VERIFY_WITH_TIMEOUT(engine.snapshot().pausedAt.has_value(), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(changesHolding(QStringLiteral("PlaybackStatus")).size(), 1, eventTimeout);
    QCOMPARE(changesHolding(QStringLiteral("PlaybackStatus")).first().value(QStringLiteral("PlaybackStatus")),
             QStringLiteral("Paused"));

    // Cleared again, or first() would still return the "Paused" of the first press.
    changes_.clear();
    call(player, QStringLiteral("PlayPause"));
    QTRY_VERIFY_WITH_TIMEOUT(!engine.snapshot().pausedAt.has_value(), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(changesHolding(QStringLiteral("PlaybackStatus")).size(), 1, eventTimeout);
    QCOMPARE(changesHolding(QStringLiteral("PlaybackStatus")).first().value(QStringLiteral("PlaybackStatus")),
             QStringLiteral("Playing"));
}

void TestMediaControls::metadataOfAFilm()
{
    playListed(0);
    // The length may become known only after playback has begun, so its entry is waited for before
    // the copy is taken.
    QTRY_VERIFY_WITH_TIMEOUT(metadata().contains(QStringLiteral("mpris:length")), eventTimeout);
    const QVariantMap film = metadata();
    QCOMPARE(film.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Film One"));
    // The fixture runs 6 s.
    const qlonglong length = film.value(QStringLiteral("mpris:length")).toLongLong();
    // In microseconds: 6 s is 6'000'000, with half a second allowed either way for the container's
    // own figure.
    QVERIFY2(length > 5'500'000 && length < 6'500'000, qPrintable(QString::number(length)));
    // What the film lacks is left out of the map, not sent as an empty text.
    QVERIFY(!film.contains(QStringLiteral("mpris:artUrl")));
    QVERIFY(!film.contains(QStringLiteral("xesam:artist")));
    QVERIFY(property(player, QStringLiteral("CanSeek")).toBool());
    QVERIFY(property(player, QStringLiteral("CanGoNext")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(property(player, QStringLiteral("Position")).toLongLong() > 0, eventTimeout);
}

void TestMediaControls::nextAndPreviousZapThroughTheList()
{
    playListed(0);
    // With three channels the walk below goes from index 0 to 1 with Next, back to 0 with
    // Previous, and round to 2 with another Previous.
    const QList<qint64> ids = app_->state()->channelList().ids();
    const NowPlayingNotifier& nowPlaying = app_->playerState()->nowPlaying();
    const QString first = metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();

    changes_.clear();
    call(player, QStringLiteral("Next"));
    // Checked without waiting: the item has changed by the time Next is answered. The announcement
    // travels as a separate signal and is waited for.
    QCOMPARE(nowPlaying.nowPlaying()->channel.id, ids[1]);
    QCOMPARE(nowPlaying.nowPlaying()->channelIds, ids);
    QTRY_VERIFY_WITH_TIMEOUT(!changesHolding(QStringLiteral("Metadata")).isEmpty(), eventTimeout);
    // The map inside a signal arrives packed, just as one from Get does. Taking the first
    // announcement shows that it already describes the new film.
    const QVariantMap announced = qdbus_cast<QVariantMap>(
        changesHolding(QStringLiteral("Metadata")).first().value(QStringLiteral("Metadata")));
    QCOMPARE(announced.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Film Two"));
    QVERIFY(announced.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path() != first);
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                              QStringLiteral("Playing"), eventTimeout);

    call(player, QStringLiteral("Previous"));
    QCOMPARE(nowPlaying.nowPlaying()->channel.id, ids[0]);
    // From the first channel, Previous goes round to the last.
    call(player, QStringLiteral("Previous"));
    QCOMPARE(nowPlaying.nowPlaying()->channel.id, ids[2]);
    QTRY_COMPARE_WITH_TIMEOUT(metadata().value(QStringLiteral("xesam:title")).toString(),
                              QStringLiteral("News"), eventTimeout);
}

void TestMediaControls::liveChannelShowsItsProgrammeAndLogo()
{
    playListed(2);
    const QVariantMap live = metadata();
    // The programme on now is given as the artist, while the title remains the channel's name.
    QCOMPARE(live.value(QStringLiteral("xesam:artist")).toStringList(),
             QStringList{QStringLiteral("Morning")});
    QCOMPARE(live.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("News"));
    QCOMPARE(live.value(QStringLiteral("mpris:artUrl")).toString(), server_.url(QStringLiteral("/news.png")));
    QVERIFY(!live.contains(QStringLiteral("mpris:length")));
    // A live stream has no place to seek to from the desktop, but it pauses.
    QVERIFY(!property(player, QStringLiteral("CanSeek")).toBool());
    QVERIFY(property(player, QStringLiteral("CanPause")).toBool());
    // The stream is playing at this point, yet its position is given as 0, in line with CanSeek
    // being false.
    QCOMPARE(property(player, QStringLiteral("Position")).toLongLong(), 0);
}

void TestMediaControls::artIsAnAddress_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("art"); // empty: none given

    QTest::newRow("web address") << "https://logos.example/news.png"
                                 << "https://logos.example/news.png";
    // A path is turned into a file address and encoded: the space becomes %20 and "#" becomes %23,
    // as a bare "#" would start a fragment and cut the name short.
    QTest::newRow("local path") << "/srv/tv logos/news#1.png"
                                << "file:///srv/tv%20logos/news%231.png";
    QTest::newRow("file address") << "file:///srv/logos/news.png"
                                  << "file:///srv/logos/news.png";
    // A relative path and a data address give no art at all: the entry is expected to be missing,
    // not empty.
    QTest::newRow("relative path") << "logos/news.png" << QString();
    QTest::newRow("data address") << "data:image/png;base64,iVBORw0KGgo=" << QString();
}

void TestMediaControls::artIsAnAddress()
{
    QFETCH(QString, logo);
    QFETCH(QString, art);

    // A stand-alone channel, as a playlist file of one's own gives them.
    Channel channel;
    channel.id = -1000;
    // The row's name makes the key different for each row, so no two rows play an item with the
    // same key.
    channel.ckey = QStringLiteral("art:") + QString::fromUtf8(QTest::currentDataTag());
    channel.name = QStringLiteral("Art");
    channel.url = QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toString();
    channel.logo = logo;
    app_->playerState()->nowPlaying().play(channel, {channel.id});

    QTRY_COMPARE_WITH_TIMEOUT(metadata().value(QStringLiteral("xesam:title")).toString(),
                              QStringLiteral("Art"), eventTimeout);
    const QVariantMap shown = metadata();
    QCOMPARE(shown.contains(QStringLiteral("mpris:artUrl")), !art.isEmpty());
    QCOMPARE(shown.value(QStringLiteral("mpris:artUrl")).toString(), art);
    // All rows use the title "Art", so the item is taken down before the next row waits for that
    // title.
    app_->playerState()->nowPlaying().stop();
}

void TestMediaControls::canPauseAndSeekFollowTheItem_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The values are compared in order and in full. If CanSeek dropped and came back between two
    // films, the list would be false, true instead of empty, and the row would fail.
    QTest::addColumn<QVariantList>("canSeek"); // every CanSeek announced on the way

    // While the next item opens, what it allows stays as it was: only a change of kind is announced.
    QTest::newRow("film to film") << 0 << 1 << QVariantList();
    QTest::newRow("film to live") << 0 << 2 << QVariantList{false};
    QTest::newRow("live to film") << 2 << 1 << QVariantList{true};
}

void TestMediaControls::canPauseAndSeekFollowTheItem()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVariantList, canSeek);

    playListed(from);
    // Drops what the first item announced, so only the way from one item to the other is recorded.
    changes_.clear();
    playListed(to);
    const QString title = metadata().value(QStringLiteral("xesam:title")).toString();
    QTRY_VERIFY_WITH_TIMEOUT(!changesHolding(QStringLiteral("Metadata")).isEmpty(), eventTimeout);
    // The newest announcement has to agree with what Get returns; a client that only listens ends
    // up with the same title as one that asks.
    QCOMPARE(qdbus_cast<QVariantMap>(
                 changesHolding(QStringLiteral("Metadata")).last().value(QStringLiteral("Metadata")))
                 .value(QStringLiteral("xesam:title"))
                 .toString(),
             title);
    QVariantList announced;
    for (const QVariantMap& change : changesHolding(QStringLiteral("CanSeek"))) {
        announced.append(change.value(QStringLiteral("CanSeek")));
    }
    QCOMPARE(announced, canSeek);
    // Both films and the live channel can be paused and played, so neither property may be
    // announced in any row, not even for the moment of opening.
    QCOMPARE(changesHolding(QStringLiteral("CanPause")).size(), 0);
    QCOMPARE(changesHolding(QStringLiteral("CanPlay")).size(), 0);
}

void TestMediaControls::volumeFollowsTheHolderBothWays()
{
    VolumeNotifier& volume = app_->playerState()->volume();
    volume.setLevel(100);
    // The property is read here instead of waiting for a signal, since a volume that was at 100
    // already gives nothing to announce.
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("Volume")).toDouble(), 1.0, eventTimeout);

    // Evaluated anew at each poll of the waits below. The -1 for "nothing announced yet" lies
    // outside the range of a volume, so it cannot pass for an expected value.
    const auto lastAnnounced = [this] {
        const QList<QVariantMap> announced = changesHolding(QStringLiteral("Volume"));
        return announced.isEmpty() ? -1.0 : announced.last().value(QStringLiteral("Volume")).toDouble();
    };
    const QDBusMessage set = call(properties, QStringLiteral("Set"),
                                  {player, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.4))});
    QCOMPARE(set.type(), QDBusMessage::ReplyMessage);
    // The program counts from 0 to 100 and the bus from 0 to 1, so 0.4 becomes 40, and 70 below is
    // announced as 0.7. The level is set by the time Set is answered.
    QCOMPARE(volume.level(), 40.0);
    QTRY_COMPARE_WITH_TIMEOUT(lastAnnounced(), 0.4, eventTimeout);

    volume.setLevel(70);
    QTRY_COMPARE_WITH_TIMEOUT(lastAnnounced(), 0.7, eventTimeout);
    // Muted, the desktop shows no sound.
    volume.toggleMute();
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("Volume")).toDouble(), 0.0, eventTimeout);
    // Sound is turned on again because the tests after this one use the same program.
    volume.toggleMute();
}

void TestMediaControls::rateZeroPauses()
{
    playListed(0);
    PlayerController& engine = app_->playerState()->player();
    QCOMPARE(property(player, QStringLiteral("MinimumRate")).toDouble(), 1.0);
    QCOMPARE(property(player, QStringLiteral("MaximumRate")).toDouble(), 1.0);

    // The player has one speed: another rate is ignored.
    QCOMPARE(setProperty(QStringLiteral("Rate"), 2.0).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(property(player, QStringLiteral("Rate")).toDouble(), 1.0);
    QVERIFY(!engine.snapshot().pausedAt);

    // MPRIS has a rate of 0 act as a pause. The rate itself still reads 1.0 afterwards; the pause
    // shows in PlaybackStatus.
    QCOMPARE(setProperty(QStringLiteral("Rate"), 0.0).type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(engine.snapshot().pausedAt.has_value(), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                              QStringLiteral("Paused"), eventTimeout);
    QCOMPARE(property(player, QStringLiteral("Rate")).toDouble(), 1.0);
}

void TestMediaControls::setPositionSeeksTheFilm()
{
    playListed(0);
    QTRY_VERIFY_WITH_TIMEOUT(property(player, QStringLiteral("CanSeek")).toBool(), eventTimeout);
    // Paused, so that the position moves only by seeking. A running film of 6 s would pass 3.5 s
    // by itself and the checks below would prove nothing.
    call(player, QStringLiteral("Pause"));
    PlayerController& engine = app_->playerState()->player();
    QTRY_VERIFY_WITH_TIMEOUT(engine.snapshot().pausedAt.has_value(), eventTimeout);
    const QDBusObjectPath track = metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();

    seeks_.clear();
    // 4'000'000 microseconds are 4 s; anything from 3.5 s on is accepted, as a seek may land a
    // little early. The qlonglong is needed because the bus tells 64-bit numbers from 32-bit ones,
    // and the method takes the former.
    call(player, QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(4'000'000)});
    QTRY_VERIFY_WITH_TIMEOUT(engine.position() >= std::chrono::milliseconds(3'500), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!seeks_.isEmpty(), eventTimeout);
    QVERIFY2(seeks_.last() >= 3'500'000, qPrintable(QString::number(seeks_.last())));

    // Meant for another item, or past the end: left alone.
    const QDBusObjectPath stale(QStringLiteral("/org/corvina/Corvina/track/0"));
    call(player, QStringLiteral("SetPosition"), {QVariant::fromValue(stale), qlonglong(1'000'000)});
    call(player, QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(60'000'000)});
    // There is nothing to wait for when a call should have no effect, so time is given for a wrong
    // seek to show. Following the stale call would put the position at 1 s, below the 3.5 s
    // checked next.
    QTest::qWait(500);
    QVERIFY(engine.position() >= std::chrono::milliseconds(3'500));

    // Seek is relative.
    call(player, QStringLiteral("Seek"), {qlonglong(-3'000'000)});
    QTRY_VERIFY_WITH_TIMEOUT(engine.position() < std::chrono::milliseconds(2'000), eventTimeout);
}

void TestMediaControls::stopIsOneChange()
{
    playListed(1);
    changes_.clear();
    call(player, QStringLiteral("Stop"));
    QVERIFY(!app_->playerState()->nowPlaying().nowPlaying());
    // What the stream told before the stop may still be on its way; the stop comes after it.
    const auto stopped = [&] {
        // Searches again on each use instead of keeping an iterator, because a change appended
        // meanwhile can make the list move its storage.
        return std::find_if(changes_.cbegin(), changes_.cend(), [](const QVariantMap& change) {
            return change.value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Stopped");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(stopped() != changes_.cend(), eventTimeout);
    // The player settles after the stop; the desktop hears of it all at once.
    QTest::qWait(500);
    // A distance of 1 to the end means that the change to Stopped is the last one received:
    // whatever the player did while settling led to no further signal.
    QCOMPARE(std::distance(stopped(), changes_.cend()), 1);
    const QVariantMap change = *stopped();
    QCOMPARE(change.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    // Read from the same change as the status: a client never sees "Stopped" next to the old track
    // or a CanPause that is still true.
    QCOMPARE(qdbus_cast<QVariantMap>(change.value(QStringLiteral("Metadata")))
                 .value(QStringLiteral("mpris:trackid"))
                 .value<QDBusObjectPath>()
                 .path(),
             QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    QCOMPARE(change.value(QStringLiteral("CanPause")).toBool(), false);
}

void TestMediaControls::playAfterStopPlaysAgain_data()
{
    QTest::addColumn<QString>("method");

    QTest::newRow("Play") << "Play";
    // The Play/Pause key, as most keyboards have no other.
    QTest::newRow("PlayPause") << "PlayPause";
}

void TestMediaControls::playAfterStopPlaysAgain()
{
    QFETCH(QString, method);

    // The second film, so that coming back to it cannot be mistaken for starting at the head of
    // the list.
    playListed(1);
    const QList<qint64> ids = app_->state()->channelList().ids();
    const NowPlayingNotifier& nowPlaying = app_->playerState()->nowPlaying();
    call(player, QStringLiteral("Stop"));
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                              QStringLiteral("Stopped"), eventTimeout);
    // Differs from the state before anything has played, when CanPlay is false too: after a stop
    // there is an item to return to.
    QVERIFY(property(player, QStringLiteral("CanPlay")).toBool());
    QVERIFY(!property(player, QStringLiteral("CanPause")).toBool());

    // PlayPause gets a plain reply here, though it is refused when nothing has played yet; the
    // item kept from before the stop makes the difference.
    const QDBusMessage reply = call(player, method);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // Checked before the lines below reach through it, since there may be no current item.
    QVERIFY(nowPlaying.nowPlaying());
    QCOMPARE(nowPlaying.nowPlaying()->channel.id, ids[1]);
    // Zapping goes on in the same list.
    QCOMPARE(nowPlaying.nowPlaying()->channelIds, ids);
    QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                              QStringLiteral("Playing"), eventTimeout);
    QCOMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Film Two"));
}

void TestMediaControls::openUriOpensAsTheCommandLine_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("played");   // the stand-alone file left playing
    // At most one of played and location is filled: played for a video file, location for a
    // playlist, neither where an error is expected. The test picks its checks by which one is
    // empty.
    QTest::addColumn<QString>("location"); // the source made active

    const QString video = fixtures_.mkvWithSubtitle();
    const QString playlist = folder_.filePath(QStringLiteral("extra.m3u"));
    const QString address = server_.url(QStringLiteral("/extra.m3u"));
    QTest::newRow("video file") << QUrl::fromLocalFile(video).toString() << QString() << video << QString();
    // The scheme is matched without regard to case, and the item is still known by the plain path
    // of the file.
    QTest::newRow("scheme in capitals")
        << QStringLiteral("FILE://") + QUrl::fromLocalFile(video).path() << QString() << video << QString();
    // Handed over as a file address, but the source is recorded under the bare path, so that is
    // what the test looks for.
    QTest::newRow("playlist file") << QUrl::fromLocalFile(playlist).toString() << QString() << QString()
                                   << playlist;
    QTest::newRow("playlist address") << address << QString() << QString() << address;
    QTest::newRow("other scheme") << "rtsp://127.0.0.1/live" << notSupported << QString() << QString();
    QTest::newRow("bare path") << video << notSupported << QString() << QString();
    // Text that looks like a command line option must not act as one: the call is refused, and the
    // test also checks that the language stays as it was.
    QTest::newRow("option") << "--locale=he" << notSupported << QString() << QString();
    QTest::newRow("address without host") << "http:///extra.m3u" << notSupported << QString() << QString();
}

void TestMediaControls::openUriOpensAsTheCommandLine()
{
    QFETCH(QString, uri);
    QFETCH(QString, error);
    QFETCH(QString, played);
    QFETCH(QString, location);

    NowPlayingNotifier& nowPlaying = app_->playerState()->nowPlaying();
    // An item left by an earlier test or row would spoil the check that a refused address starts
    // nothing.
    nowPlaying.stop();
    // Taken before the call, so that a refusal can be shown to have left the sources and the
    // language untouched.
    const qsizetype sources = app_->state()->sources().sources().size();
    const QString locale = app_->state()->locale().locale();
    const QDBusMessage reply = call(player, QStringLiteral("OpenUri"), {uri});
    QCOMPARE(reply.errorName(), error);
    if (!error.isEmpty()) {
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QVERIFY(!nowPlaying.nowPlaying());
        QCOMPARE(app_->state()->sources().sources().size(), sources);
        QCOMPARE(app_->state()->locale().locale(), locale);
        return;
    }
    if (!played.isEmpty()) {
        QVERIFY(nowPlaying.nowPlaying());
        QCOMPARE(nowPlaying.nowPlaying()->channel.ckey, QStringLiteral("file:") + played);
        QTRY_COMPARE_WITH_TIMEOUT(property(player, QStringLiteral("PlaybackStatus")).toString(),
                                  QStringLiteral("Playing"), eventTimeout);
        return;
    }
    // Gives the id of the source recorded under the expected location, or nothing while it is
    // still being added. It is searched for on every poll, because the call is answered before the
    // source has to be there.
    const auto added = [&]() -> std::optional<qint64> {
        for (const Source& source : app_->state()->sources().sources()) {
            if (source.location == location) {
                return source.id;
            }
        }
        return std::nullopt;
    };
    QTRY_VERIFY_WITH_TIMEOUT(added().has_value(), eventTimeout);
    // The id is compared only after the source has been found, so two missing values cannot count
    // as a match.
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->activeSource().id(), added(), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->channelList().ids().size(), 1, eventTimeout);
}

void TestMediaControls::raiseBringsTheWindowBack()
{
    QQuickView* window = app_->window();
    window->showMinimized();
    // The window system applies the state in its own time, so it is waited for; without this, the
    // check after Raise could pass on a window that had not been minimised yet.
    QTRY_VERIFY_WITH_TIMEOUT(window->windowStates() & Qt::WindowMinimized, eventTimeout);
    call(root, QStringLiteral("Raise"));
    // Tests the one flag, since a window can carry other states along with it.
    QTRY_VERIFY_WITH_TIMEOUT(!(window->windowStates() & Qt::WindowMinimized), eventTimeout);
}

void TestMediaControls::nameGivenBackAtExit()
{
    // Destroys the program while the client stays connected, so that the bus can still be asked
    // whether the name is free. No test can use app_ after this.
    app_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!client_->interface()->isServiceRegistered(service), eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestMediaControls>(argc, argv);
}

#include "tst_media_controls.moc"
