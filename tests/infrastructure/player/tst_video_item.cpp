#include "event_timeout.h"
#include "gl_driver.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "infrastructure/player/mpv_video_item.h"
#include "media_fixtures.h"
#include "test_player.h"
#include "wait_for.h"

#include <atomic>
#include <memory>
#include <optional>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSet>
#include <QThread>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Generous: two cores, sanitizers and software OpenGL.

// The video view filling a 480x360 window, hidden until the test shows it. The view's size is fixed
// rather than bound, so that a test can shrink it to nothing.
const QByteArray scene = R"(
import QtQuick
import VideoItemTest

Window {
    property alias video: view.video
    width: 480
    height: 360
    color: "black"

    MpvVideoItem {
        id: view
        objectName: "view"
        width: 480
        height: 360
    }
}
)";

// A window of the scene above, its view bound to `video`.
struct VideoWindow {
    QQmlApplicationEngine qml;

    explicit VideoWindow(QObject* video)
    {
        qml.setInitialProperties({{QStringLiteral("video"), QVariant::fromValue(video)}});
        qml.loadData(scene);
    }

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(qml.rootObjects().value(0)); }
    MpvVideoItem* view() const { return window()->findChild<MpvVideoItem*>(QStringLiteral("view")); }
};

// A player and a window that shows its video.
struct Scene {
    // No sound card here; the null output still plays in real time.
    std::unique_ptr<TestPlayer> player =
        std::make_unique<TestPlayer>(MpvPlayerSettings{.audioOutput = "null"});
    std::optional<VideoWindow> videoWindow{player->video()};

    QQuickWindow* window() const { return videoWindow->window(); }
    MpvVideoItem* view() const { return videoWindow->view(); }
    MpvVideoOutput* output() const { return qobject_cast<MpvVideoOutput*>(player->video()); }

    void open(const QString& file)
    {
        waitForTask(player->open(StreamRequest{.url = file, .userAgent = "Corvina/0.1", .live = false}));
    }
};

// Distinct colours on a coarse grid: a blank or single-colour picture has one or two.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

QString renderLoop()
{
    return qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("default"));
}

} // namespace

class TestVideoItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsThePlayingVideo();
    void shutsDownCleanlyWhilePlaying_data();
    void shutsDownCleanlyWhilePlaying();
    void loadsOnlyOnceTheViewCanDraw_data();
    void loadsOnlyOnceTheViewCanDraw();
    void secondViewTakesOverWhenTheFirstGoes();
    void cleanupTestCase();

private:
    MediaFixtures media_;
    QTemporaryDir cacheHome_;
};

void TestVideoItem::initTestCase()
{
    // The player's cache folder is never the user's.
    qputenv("XDG_CACHE_HOME", cacheHome_.path().toLocal8Bit());
    useOpenGlSceneGraph();
    // The item alone, without the views that place it in the program.
    qmlRegisterType<MpvVideoItem>("VideoItemTest", 1, 0, "MpvVideoItem");
}

void TestVideoItem::showsThePlayingVideo()
{
    Scene scene;
    QVERIFY(scene.window());
    std::atomic<QThread*> renderThread = nullptr;
    connect(
        scene.window(), &QQuickWindow::afterRendering, scene.window(),
        [&renderThread] { renderThread = QThread::currentThread(); }, Qt::DirectConnection);
    scene.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window(), eventTimeout));
    scene.open(media_.mp4WithTracks());

    QTRY_COMPARE_WITH_TIMEOUT(scene.player->snapshot().status, PlayerStatus::playing, eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(scene.player->position() >= 500ms, eventTimeout);
    QVERIFY(scene.output()->attached());
    // The loop asked for is the one that drew.
    QCOMPARE(renderThread == QThread::currentThread(), renderLoop() == QLatin1String("basic"));

    const QImage picture = scene.window()->grabWindow();
    const QString path = QDir::current().filePath(QStringLiteral("tst_video_item-%1.png").arg(renderLoop()));
    QVERIFY(picture.save(path));
    qInfo() << "picture:" << path;
    QCOMPARE(picture.size(), QSize(480, 360));
    QVERIFY2(colourCount(picture) > 20, qPrintable(path));
}

void TestVideoItem::shutsDownCleanlyWhilePlaying_data()
{
    QTest::addColumn<bool>("windowFirst");
    QTest::newRow("window, then player") << true;
    QTest::newRow("player, then window") << false;
}

void TestVideoItem::shutsDownCleanlyWhilePlaying()
{
    QFETCH(bool, windowFirst);
    Scene scene;
    scene.window()->show();
    scene.open(media_.mp4WithTracks());
    QTRY_VERIFY_WITH_TIMEOUT(scene.player->position() > 0ms, eventTimeout);
    const std::weak_ptr<MpvCore> core = scene.output()->core();

    if (windowFirst) {
        const QPointer<MpvVideoOutput> output = scene.output();
        scene.videoWindow.reset();
        // The renderer freed its render context and said so.
        QTRY_VERIFY_WITH_TIMEOUT(!output->attached(), eventTimeout);
        waitForTask(scene.player->dispose());
        scene.player.reset();
        QVERIFY(core.expired());
    } else {
        waitForTask(scene.player->dispose());
        scene.player.reset();
        // The renderer still draws from the core, so the core waits for it.
        QVERIFY(!core.expired());
        scene.videoWindow.reset();
        QVERIFY(core.expired());
    }
}

void TestVideoItem::loadsOnlyOnceTheViewCanDraw_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("window not shown yet") << true;
    QTest::newRow("view of no size") << false;
}

void TestVideoItem::loadsOnlyOnceTheViewCanDraw()
{
    QFETCH(bool, hidden);
    Scene scene;
    if (!hidden) {
        scene.view()->setSize({0, 0});
        scene.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(scene.window(), eventTimeout));
    }
    bool positionSeen = false;
    connect(scene.player.get(), &PlayerController::positions, this,
            [&](std::chrono::milliseconds position) { positionSeen = positionSeen || position > 0ms; });
    scene.open(media_.mp4WithTracks());

    // Long enough for the file to start if it had been loaded.
    QTest::qWait(1500);
    QCOMPARE(scene.player->snapshot().status, PlayerStatus::loading);
    QVERIFY(!positionSeen);
    QVERIFY(!scene.output()->attached());

    if (hidden) {
        scene.window()->show();
    } else {
        scene.view()->setSize({480, 360});
    }
    QTRY_COMPARE_WITH_TIMEOUT(scene.player->snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(scene.output()->attached());
}

void TestVideoItem::secondViewTakesOverWhenTheFirstGoes()
{
    Scene scene;
    scene.window()->show();
    scene.open(media_.mp4WithTracks());
    QTRY_VERIFY_WITH_TIMEOUT(scene.player->position() > 0ms, eventTimeout);

    VideoWindow second(scene.player->video());
    second.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.window(), eventTimeout));
    // The core has one render context, and the first view holds it.
    QCOMPARE(colourCount(second.window()->grabWindow()), 1);

    scene.videoWindow.reset();
    QTRY_VERIFY_WITH_TIMEOUT(colourCount(second.window()->grabWindow()) > 20, eventTimeout);
    QVERIFY(scene.output()->attached());
}

void TestVideoItem::cleanupTestCase()
{
    keepGlDriverLoaded();
}

QTEST_MAIN(TestVideoItem)
#include "tst_video_item.moc"
