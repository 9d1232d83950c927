// The live screen as the program shows it: the real root, store and player, under Xvfb.
#include "app/app_state.h"
#include "app/now_playing_notifier.h"
#include "app/player_state.h"
#include "core/media.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "l10n/bidi.h"
#include "media_fixtures.h"
#include "playlist_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

namespace {} // namespace

// Runs one instance of the program through the live screen: import, layout by width, playback,
// subtitles, favourites, files handed to it, guide linking and Hebrew. Input goes in as mouse and
// key events or as direct calls to the program's objects, and results are read from QML
// properties, mostly with retries because the interface updates through the event loop. The slots
// run in the order declared and share the program's state. The clip started by a click is what the
// subtitle test works on and what the dropped video replaces, so that order matters. Tests that
// change the width, category or language set them back at their end.
class TestLiveScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheImportedChannels();
    void layoutFollowsTheWidth_data();
    void layoutFollowsTheWidth();
    void clickPlaysInThePreview();
    void subtitleMenuAndSettings();
    void favouriteFromARow();
    void droppedVideoPlays();
    void videoOpenedByAnotherStartPlays();
    void missingFilesOpenedAreTold_data();
    void missingFilesOpenedAreTold();
    void guideLinkSearchTyped_data();
    void guideLinkSearchTyped();
    void hebrewMirrors();

private:
    void resize(int width);
    void screenshot(const QString& name);
    QQuickItem* rowNamed(const QString& name);

    // The media files, the server and the playlist folder come before the program so that they are
    // destroyed after it.
    MediaFixtures fixtures_;
    HttpTestServer server_;
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
};

void TestLiveScreen::initTestCase()
{
    // A playlist with the fixture video and enough channels to scroll.
    QFile playlist(playlists_.filePath(QStringLiteral("home.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    // The guide it names is added and read with it.
    server_.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    QByteArray text = "#EXTM3U url-tvg=\"" + server_.url(QStringLiteral("/guide.xml")).toUtf8() + "\"\n";
    // The path is written as an encoded file URL, so a space or other special character in it
    // cannot break the playlist line.
    text += "#EXTINF:-1 group-title=\"Films\",Clip\n" +
            QUrl::fromLocalFile(fixtures_.mp4WithTracks()).toEncoded() + "\n";
    // Forty numbered channels and Clip make the 41 rows that later tests compare with.
    text += numberedChannels(40);
    playlist.write(text);
    playlist.close();

    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    // Wide enough for the three panes, which the tests after the layout one rely on.
    resize(1280);
}

void TestLiveScreen::cleanupTestCase()
{
    app_.reset();
}

void TestLiveScreen::showsTheImportedChannels()
{
    // The live screen comes once the source is imported.
    QQuickItem* list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = findShown(*view_, "channelRows")), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() > 0, eventTimeout);
    // Taken before the exact count is compared, so a wrong count still leaves a picture to look
    // at.
    screenshot(QStringLiteral("live-english-wide"));
    QCOMPARE(list->property("count").toInt(), 41);
}

void TestLiveScreen::layoutFollowsTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");

    // The two rows sit on either side of the limit: 1024 is the smallest wide width and 1023 the
    // largest narrow one.
    QTest::newRow("1024: three panes") << 1024 << true;
    QTest::newRow("1023: the list alone") << 1023 << false;
}

void TestLiveScreen::layoutFollowsTheWidth()
{
    QFETCH(int, width);
    QFETCH(bool, wide);

    resize(width);
    // Only the layout shown is built: the other's lists and models do not exist.
    QQuickItem* preview = findItem(*view_, "previewPane");
    QCOMPARE(preview != nullptr, wide);
    QCOMPARE(findItem(*view_, "groupsPanel") != nullptr, wide);
    QQuickItem* dropdown = findItem(*view_, "groupsDropdown");
    QCOMPARE(dropdown != nullptr, !wide);
    // One list in both layouts; two would mean that the layout not shown was built as well.
    QCOMPARE(findItems(*view_, QStringLiteral("channelList")).size(), 1);
    QVERIFY((wide ? preview : dropdown)->isVisible());
    if (!wide) {
        screenshot(QStringLiteral("live-english-narrow"));
    }
    // Back to the wide layout for the next data row and the tests that follow, which use the
    // preview and the groups panel.
    resize(1280);
}

void TestLiveScreen::clickPlaysInThePreview()
{
    // The playlist entry written in the set-up, a local video, so playback needs no network.
    QQuickItem* row = rowNamed(QStringLiteral("Clip"));
    QVERIFY(row);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(row));
    QQuickItem* status = findItem(*view_, "previewStatus");
    QVERIFY(status);
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("Playing"), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(findItem(*view_, "nowPlayingTitle")->property("text").toString(),
                              QStringLiteral("Clip"), eventTimeout);
    screenshot(QStringLiteral("live-english-playing"));
}

void TestLiveScreen::subtitleMenuAndSettings()
{
    QQuickItem* preview = findShown(*view_, "previewPlayer");
    QVERIFY(preview);
    // The subtitle button is waited for with the pointer resting over the player, as it need not
    // be shown before that.
    QTest::mouseMove(view_, centreOf(preview));
    QQuickItem* button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((button = findShown(*view_, "subtitleMenuButton")), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(button));
    // The menu settles above the button once it is open.
    QObject* menu = preview->findChild<QObject*>(QStringLiteral("subtitleMenu"));
    QVERIFY(menu);
    // A popup's opened property turns true only after its opening transition, when its entries
    // have stopped moving and can be clicked.
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), eventTimeout);
    QQuickItem* settingsItem = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((settingsItem = findShown(*view_, "subtitleSettingsItem")), eventTimeout);
    // The clip is on demand: a subtitle file can be loaded into it.
    QVERIFY(findShown(*view_, "loadSubtitleFileItem"));
    screenshot(QStringLiteral("subtitle-menu-english"));
    QVERIFY(pointAt(*view_, *settingsItem));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(settingsItem));

    QQuickItem* readOut = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((readOut = findShown(*view_, "subtitleDelayReadOut")), eventTimeout);
    // Until the person picks one, the preferred language is the interface's.
    QCOMPARE(findShown(*view_, "subtitleLanguageChoice")->property("displayText").toString(),
             QStringLiteral("English"));
    QCOMPARE(readOut->property("text").toString(), QStringLiteral("0.0s"));
    QQuickItem* later = nullptr;
    // The button is recognised by its visible text, so this depends on the English interface and
    // on the exact label +0.1s.
    for (QQuickItem* candidate : findItems(*view_, QString())) {
        if (candidate->isVisible() && candidate->property("text").toString() == QLatin1String("+0.1s")) {
            later = candidate;
        }
    }
    QVERIFY(later);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(later));
    QTRY_COMPARE_WITH_TIMEOUT(readOut->property("text").toString(), QStringLiteral("+0.1s"), eventTimeout);
    // The second click shows that steps add up, from +0.1s to +0.2s, and gives the reset below
    // something to undo.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(later));
    QTRY_COMPARE_WITH_TIMEOUT(readOut->property("text").toString(), QStringLiteral("+0.2s"), eventTimeout);
    screenshot(QStringLiteral("subtitle-settings-english"));
    app_->state()->locale().set(QStringLiteral("he"));
    QTRY_COMPARE_WITH_TIMEOUT(findShown(*view_, "subtitleLanguageChoice")->property("displayText").toString(),
                              QStringLiteral("English"), eventTimeout);
    screenshot(QStringLiteral("subtitle-settings-hebrew"));
    app_->state()->locale().set(QStringLiteral("en"));

    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(findShown(*view_, "subtitleResetButton")));
    QTRY_COMPARE_WITH_TIMEOUT(readOut->property("text").toString(), QStringLiteral("0.0s"), eventTimeout);
    QTest::keyClick(view_, Qt::Key_Escape);
    // Waits until the dialog has gone, so that the next test's clicks reach the channel list.
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "subtitleSettingsDialog"), eventTimeout);
}

void TestLiveScreen::favouriteFromARow()
{
    QQuickItem* row = rowNamed(QStringLiteral("Channel 3"));
    QVERIFY(row);
    // Searched within the row, so the star clicked is the one of Channel 3; every other row may
    // have its own.
    const QList<QQuickItem*> stars = findItems(*row, QStringLiteral("favoriteButton"));
    QCOMPARE(stars.size(), 1);
    QQuickItem* star = stars.first();
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(star));

    QQuickItem* favourites = findShown(*view_, "favoritesRow");
    QVERIFY(favourites);
    // The list may be out of sight for a moment while the other category loads.
    const auto shownRows = [this] {
        const QQuickItem* list = findShown(*view_, "channelRows");
        // While there is no list the count reads -1, which equals neither 1 nor 41, so the retries
        // go on instead of reading through a null pointer.
        return list ? list->property("count").toInt() : -1;
    };
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(favourites));
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(), 1, eventTimeout);
    // The model can report its count before the row exists as an item, hence a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(QStringLiteral("Channel 3")), eventTimeout);

    // Returns to all channels, where later tests look for Channel 4. Channel 3 stays a favourite.
    QQuickItem* all = findShown(*view_, "allChannelsRow");
    QVERIFY(all);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(all));
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(), 41, eventTimeout);
}

void TestLiveScreen::droppedVideoPlays()
{
    QObject* drop = view_->rootObject()->findChild<QObject*>(QStringLiteral("dropActions"));
    QVERIFY(drop);
    const QString video = fixtures_.mkvWithSubtitle();
    // Calls the QML method by name in place of a real drag. invokeMethod returns false if there is
    // no such method or the argument does not fit, so a renamed method fails here.
    QVERIFY(
        QMetaObject::invokeMethod(drop, "drop", Q_ARG(QStringList, {QUrl::fromLocalFile(video).toString()})));
    // The title has to change first. The status already reads Playing from the clip, so waiting
    // for it alone would succeed before the new video had loaded.
    QTRY_VERIFY_WITH_TIMEOUT(findItem(*view_, "nowPlayingTitle")->property("text").toString() != "Clip",
                             eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(findItem(*view_, "previewStatus")->property("text").toString(),
                              QStringLiteral("Playing"), eventTimeout);
}

// A file manager's "Open with" starts the program again with the video's path, relative to where it
// was started: the running program plays it.
void TestLiveScreen::videoOpenedByAnotherStartPlays()
{
    const QFileInfo video(fixtures_.mp4WithTracks());
    // Only the bare file name is passed, with its folder as the working folder, so the program
    // must join the two. The option beside it must not be taken for a file.
    app_->handOver({QStringLiteral("--lite"), video.fileName()}, video.absolutePath());
    const auto& playing = app_->playerState()->nowPlaying().nowPlaying();
    QVERIFY(playing);
    // Read right after the call with no retry: the hand-over has to choose the channel before it
    // returns, while the playback itself is awaited below.
    QCOMPARE(playing->channel.url, fileUri(video.absoluteFilePath()));
    QTRY_COMPARE_WITH_TIMEOUT(findItem(*view_, "previewStatus")->property("text").toString(),
                              QStringLiteral("Playing"), eventTimeout);
}

void TestLiveScreen::missingFilesOpenedAreTold_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("told");

    QTest::newRow("one")
        << QStringList{QStringLiteral("gone.m3u")}
        << QStringLiteral("The file “%1” does not exist.").arg(isolate(QStringLiteral("gone.m3u")));
    // The double dash ends the options, so the name after it counts as a file although it starts
    // with a dash. Two missing files share one message.
    QTest::newRow("several") << QStringList{QStringLiteral("gone.m3u"), QStringLiteral("--"),
                                            QStringLiteral("-gone.mkv")}
                             << QStringLiteral("These files do not exist: %1, %2.")
                                    .arg(isolate(QStringLiteral("gone.m3u")),
                                         isolate(QStringLiteral("-gone.mkv")));
}

// A start with a file that is not there (mistyped, or moved since the file manager listed it) says
// so in the running program's window.
void TestLiveScreen::missingFilesOpenedAreTold()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, told);
    // A new, empty folder, so neither name can exist in it whatever the test itself was started
    // from.
    QTemporaryDir workingFolder;
    app_->handOver(arguments, workingFolder.path());
    const auto snack = [&] {
        const QQuickItem* text = findShown(*view_, QStringLiteral("snackText"));
        // An empty text while no message is shown matches neither expected one. The two rows
        // expect different messages, so one still showing from the first row cannot satisfy the
        // second.
        return text ? text->property("text").toString() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(snack(), told, eventTimeout);
}

void TestLiveScreen::guideLinkSearchTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Written in sorted order, because the ids read from the window are sorted before they are
    // compared.
    QTest::addColumn<QStringList>("listed"); // guide channel ids

    QTest::newRow("everything before typing") << "" << QStringList{"news.tv", "sport.tv"};
    QTest::newRow("by name, in capitals") << "SPOR" << QStringList{"sport.tv"};
    QTest::newRow("by id") << "news.t" << QStringList{"news.tv"};
    QTest::newRow("nothing matches") << "zzz" << QStringList{};
}

void TestLiveScreen::guideLinkSearchTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);

    QVERIFY(keepActive(*view_));
    QQuickItem* row = rowNamed(QStringLiteral("Channel 4"));
    QVERIFY(row);
    QTest::mouseClick(view_, Qt::RightButton, {}, centreOf(row));
    QQuickItem* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = findShown(*view_, "guideLinkItem")), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(item));
    QQuickItem* search = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((search = findShown(*view_, "guideLinkSearch")), eventTimeout);
    QVERIFY(keepActive(*view_));
    // Keys go to whichever item has the focus, and the test never clicks the field, so the dialog
    // must focus it by itself before typing starts.
    QTRY_VERIFY_WITH_TIMEOUT(search->hasActiveFocus(), eventTimeout);
    for (const QChar character : typed) {
        // Good for Latin-1 text only: toLatin1 gives 0 for a character outside it, so a row typing
        // Hebrew would need another way.
        QTest::keyClick(view_, character.toLatin1());
    }

    QQuickItem* channels = findShown(*view_, "guideLinkChannels");
    QVERIFY(channels);
    const auto shownIds = [&] {
        QStringList ids;
        for (QQuickItem* option : findItems(*channels, QStringLiteral("guideLinkChannel"))) {
            // Options filtered out may remain as hidden items, so only the visible ones count as
            // listed.
            if (option->isVisible()) {
                ids << option->property("detail").toString();
            }
        }
        ids.sort();
        return ids;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(), listed, eventTimeout);
    // Checked after the list has settled: the no-match text must be there exactly when nothing is
    // listed, and absent for the other rows.
    QCOMPARE(findShown(*view_, "guideLinkNoMatch") != nullptr, listed.isEmpty());
    if (typed == QLatin1String("SPOR")) {
        screenshot(QStringLiteral("guide-link-search-english"));
    }
    QVERIFY(keepActive(*view_));
    QTest::keyClick(view_, Qt::Key_Escape);
    // Each data row opens the dialog anew from the channel's menu, so it must be gone before the
    // next right click.
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "guideLinkSearch"), eventTimeout);
}

void TestLiveScreen::hebrewMirrors()
{
    app_->state()->locale().set(QStringLiteral("he"));
    QTRY_COMPARE_WITH_TIMEOUT(findShown(*view_, "sourceSelectorBox") != nullptr, true, eventTimeout);
    screenshot(QStringLiteral("live-hebrew-wide"));

    // The caption buttons stay minimise, maximise, close from left to right, at the left edge.
    const qreal minimize = findItem(*view_, "minimize")->mapToScene({0, 0}).x();
    const qreal maximize = findItem(*view_, "maximize")->mapToScene({0, 0}).x();
    const qreal close = findItem(*view_, "close")->mapToScene({0, 0}).x();
    QVERIFY(minimize < maximize && maximize < close);
    // At a width of 1280 the close button, the rightmost of the three, has to start left of 640.
    QVERIFY(close < view_->width() / 2);
    // The list sits right of the groups.
    const qreal groups = findShown(*view_, "groupsPanel")->mapToScene({0, 0}).x();
    const qreal channels = findShown(*view_, "channelList")->mapToScene({0, 0}).x();
    // Scene x grows to the right in either language, so this puts the groups panel further right
    // than the channel list.
    QVERIFY(groups > channels);

    app_->state()->locale().set(QStringLiteral("en"));
}

void TestLiveScreen::resize(int width)
{
    view_->resize(width, 760);
    // The window system may apply a new size later, so the root item's own width is awaited before
    // anything is measured.
    QTRY_COMPARE_WITH_TIMEOUT(view_->rootObject()->width(), qreal(width), eventTimeout);
    QVERIFY(QQuickTest::qWaitForPolish(view_, eventTimeout)); // layouts settle in the next polish
}

void TestLiveScreen::screenshot(const QString& name)
{
    QVERIFY(saveScreenshot(*view_, name));
}

QQuickItem* TestLiveScreen::rowNamed(const QString& name)
{
    QQuickItem* list = findShown(*view_, "channelRows");
    // With no list on screen there are no rows to search; null lets a caller retry or fail with
    // its own check.
    if (!list) {
        return nullptr;
    }
    for (QQuickItem* row : findItems(*list, QStringLiteral("channelRow"))) {
        // Only rows that exist as items and are visible match, so a null here does not prove that
        // the channel is missing from the list.
        if (row->isVisible() && row->property("name").toString() == name) {
            return row;
        }
    }
    return nullptr;
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestLiveScreen>(argc, argv);
}

#include "tst_live_screen.moc"
