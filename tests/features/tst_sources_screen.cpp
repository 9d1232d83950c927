// The sources screens as the program shows them from an empty data folder: the real root, store and
// importer, with playlists and a guide served on loopback, under Xvfb.
#include "app/app_state.h"
#include "app/player_state.h"
#include "core/secret_mask.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "quick_items.h"
#include "wait_for.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

QByteArray playlistOf(const QByteArray& prefix, int channels)
{
    QByteArray text = "#EXTM3U\n";
    for (int i = 1; i <= channels; ++i) {
        const QByteArray number = QByteArray::number(i);
        text += "#EXTINF:-1 group-title=\"News\"," + prefix + " " + number + "\nhttp://127.0.0.1:9/" +
                prefix + "/" + number + ".ts\n";
    }
    return text;
}

} // namespace

// Takes an application without any source through the whole life of its sources, against a server
// on loopback. The tests run in the order of declaration and hand on their state: the add dialog
// opened by the failing address stays open through the cancelled one and closes when the good one
// is added. From then on there is one source; a second is added and removed again, and the two
// bulk imports raise the count to three and then five. Texts are compared in English, so a test
// that switches to Hebrew switches back before it ends.
class TestSourcesScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensOnTheFirstRunScreen();
    void videoOpenedBeforeAnySourcePlays();
    void failedAddressKeepsTheDialog();
    void cancelWhileLoadingKeepsTheForm();
    void addingAnAddressLeadsToTheLiveScreen();
    void manageSourcesListsTheCards();
    void cardSpinnerCancelsTheRefresh();
    void deleteAsksFirst();
    void editingAHeaderImportsAgain();
    void secretsAreMaskedOnScreen();
    void bulkImportReportsFailures_data();
    void bulkImportReportsFailures();
    void guideAddressShowsItsResult();
    void choosingACardReturnsToTheLiveScreen();

private:
    QQuickItem* shown(const char* objectName);
    void click(const char* objectName);
    void setLanguage(const QString& locale);
    void screenshot(const QString& name);
    // Replaces the focused field's text by typing, then presses Enter.
    void typeAndEnter(const QString& text);

    // Declared before the application and so destroyed after it, the same order that
    // cleanupTestCase() follows.
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
};

void TestSourcesScreen::initTestCase()
{
    server_ = std::make_unique<HttpTestServer>();
    // Slow enough to see the dialog at work.
    server_->serve(QStringLiteral("/live.m3u"), {.body = playlistOf("News", 3), .delay = 1500ms});
    // These lists answer after a short delay, which leaves time to see the bulk import at work.
    // The "missing" paths of that test are deliberately not served.
    for (const char* name : {"en1", "en2", "he1", "he2"}) {
        server_->serve(QStringLiteral("/%1.m3u").arg(QLatin1String(name)),
                       {.body = playlistOf(name, 2), .delay = 600ms});
    }
    server_->serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    // A reply that stops part of the way, so the import stays busy until it is cancelled.
    server_->serve(QStringLiteral("/stalls.m3u"), {.body = playlistOf("Slow", 2), .stallAfter = 10});

    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"});
    // Started with no arguments, hence with no source, which is what brings up the first-run
    // screen.
    QVERIFY(waitForTask(app_->start({})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 800);
    QTRY_COMPARE_WITH_TIMEOUT(view_->rootObject()->width(), 1280.0, eventTimeout);
}

void TestSourcesScreen::cleanupTestCase()
{
    // The application goes first, so the server is still there for any request that is under way.
    app_.reset();
    server_.reset();
}

void TestSourcesScreen::opensOnTheFirstRunScreen()
{
    QTRY_VERIFY_WITH_TIMEOUT(shown("noSourcesPanel"), eventTimeout);
    QVERIFY(!findItem(*view_, QStringLiteral("liveScreen")));
    // With no source there is no live screen behind this one, so there is nothing for a back
    // button to return to.
    QVERIFY(!findItem(*view_, QStringLiteral("backButton")));
    screenshot(QStringLiteral("sources-first-run-english"));
    setLanguage(QStringLiteral("he"));
    screenshot(QStringLiteral("sources-first-run-hebrew"));
    setLanguage(QStringLiteral("en"));
}

// The first-run screen has no preview: a video opened then plays on the player page, and closing the
// page stops it and shows the first-run screen again.
void TestSourcesScreen::videoOpenedBeforeAnySourcePlays()
{
    // The fixtures belong to this test alone, so the video file has to last until the player lets
    // go of it.
    MediaFixtures fixtures;
    app_->handOver({fixtures.mp4WithTracks()}, QDir::currentPath());
    QTRY_VERIFY_WITH_TIMEOUT(shown("fullscreenPlayer"), eventTimeout);
    const PlayerController& player = app_->playerState()->player();
    // A position above zero shows that the video is really running and the page has not merely
    // opened.
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > std::chrono::milliseconds(0), eventTimeout);
    QVERIFY(findItem(*view_, QStringLiteral("playerOsd")));
    screenshot(QStringLiteral("video-before-any-source"));

    QTest::keyClick(view_, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(shown("noSourcesPanel"), eventTimeout);
    QVERIFY(!findItem(*view_, QStringLiteral("fullscreenPlayer")));
    QVERIFY(!app_->playerState()->nowPlaying().active());
    // Also keeps the fixtures alive until the player is idle, since they are destroyed when this
    // function returns.
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::idle, eventTimeout);
}

void TestSourcesScreen::failedAddressKeepsTheDialog()
{
    click("firstAddSourceButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceUrlField"), eventTimeout);
    // The server was given nothing for this path and answers 404.
    const QString missing = server_->url(QStringLiteral("/missing.m3u"));
    // No click on the field is needed: the dialog opens with the focus in it.
    typeAndEnter(missing);

    QQuickItem* error = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((error = shown("sourceDialogError")), eventTimeout);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Failed to load playlist: HTTP 404"));
    // The dialog stays with the address as typed.
    QCOMPARE(shown("sourceUrlField")->property("text").toString(), missing);
    screenshot(QStringLiteral("source-dialog-error-english"));
    setLanguage(QStringLiteral("he"));
    // The message on show has to follow the language. Only its end is compared, the part that
    // keeps its form in both languages.
    QTRY_VERIFY_WITH_TIMEOUT(
        shown("sourceDialogError")->property("text").toString().endsWith(QStringLiteral("HTTP 404")),
        eventTimeout);
    screenshot(QStringLiteral("source-dialog-error-hebrew"));
    // The dialog is left open on purpose, as the next test types into it.
    setLanguage(QStringLiteral("en"));
}

void TestSourcesScreen::cancelWhileLoadingKeepsTheForm()
{
    const QString stalled = server_->url(QStringLiteral("/stalls.m3u"));
    // Replaces the failed address in the dialog that is still open.
    typeAndEnter(stalled);
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceDialogBusy"), eventTimeout);
    // While a playlist loads, this button stops the loading and leaves the dialog in place.
    click("sourceCancelButton");

    // Back to the form as it was: no message, nothing added.
    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourceDialogBusy"), eventTimeout);
    // A cancel is the user's own choice and must not be reported as an error.
    QVERIFY(!shown("sourceDialogError"));
    QCOMPARE(shown("sourceUrlField")->property("text").toString(), stalled);
    QVERIFY(shown("noSourcesPanel"));
}

void TestSourcesScreen::addingAnAddressLeadsToTheLiveScreen()
{
    // Uses the form that the cancelled test left behind, which also shows that it still works
    // after a cancel.
    typeAndEnter(server_->url(QStringLiteral("/live.m3u")));
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceDialogBusy"), eventTimeout);
    QVERIFY(!shown("sourceDialogError"));
    // The button is off during the import, so the same source cannot be sent twice. The delay of
    // 1500 ms on this address gives these checks and the picture their time.
    QVERIFY(!shown("sourceSaveButton")->isEnabled());
    screenshot(QStringLiteral("source-dialog-busy-english"));

    QTRY_VERIFY_WITH_TIMEOUT(shown("liveScreen"), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourceUrlField"), eventTimeout);
    QQuickItem* rows = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((rows = shown("channelRows")), eventTimeout);
    // The served playlist has three entries. The count is polled because the list may fill after
    // it is shown.
    QTRY_COMPARE_WITH_TIMEOUT(rows->property("count").toInt(), 3, eventTimeout);
}

void TestSourcesScreen::manageSourcesListsTheCards()
{
    click("manageSourcesButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourcesScreen"), eventTimeout);
    // The navigator takes no input while a screen slides in.
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, QStringLiteral("navigator"))->property("busy").toBool(),
                             eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(shown("backButton"), eventTimeout);
    QQuickItem* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((card = shown("sourceCard")), eventTimeout);
    // The dialog was given no name, so the source goes by the host of its address.
    QCOMPARE(card->property("name").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(card->property("channelCount").toInt(), 3);
    QVERIFY(card->property("active").toBool());
    screenshot(QStringLiteral("sources-english"));
}

void TestSourcesScreen::cardSpinnerCancelsTheRefresh()
{
    // For now the source's server stalls: only the cancel can end the refresh within the test.
    server_->serve(QStringLiteral("/live.m3u"), {.body = playlistOf("News", 3), .stallAfter = 10});
    // The import now under way would not end by itself, so a spinner that disappears can only be
    // the work of the cancel button.
    click("refreshSourceButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceBusy"), eventTimeout);
    screenshot(QStringLiteral("source-card-busy-english"));
    click("cancelImportButton");

    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourceBusy"), eventTimeout);
    // The list of sources is read again once the import has ended, and its cards are made anew.
    QTRY_VERIFY_WITH_TIMEOUT(shown("refreshSourceButton"), eventTimeout);
    QQuickItem* card = nullptr;
    // The card is looked up again on every try, since a pointer to an earlier card may be gone.
    // The count of 3 shows that a cancelled refresh keeps the channels already stored.
    QTRY_VERIFY_WITH_TIMEOUT((card = shown("sourceCard")) && card->property("channelCount").toInt() == 3,
                             eventTimeout);
    // There may be no message at all, or one from an earlier step; only a report of failure is
    // wrong here.
    const QQuickItem* snack = shown("snackText");
    QVERIFY(!snack || !snack->property("text").toString().startsWith(QStringLiteral("Failed")));
    // Puts back the reply that completes, which the edit in a later test imports again.
    server_->serve(QStringLiteral("/live.m3u"), {.body = playlistOf("News", 3), .delay = 1500ms});
}

void TestSourcesScreen::deleteAsksFirst()
{
    click("deleteSourceButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("deleteConfirmButton"), eventTimeout);
    screenshot(QStringLiteral("source-delete-english"));
    click("deleteCancelButton");
    QTRY_VERIFY_WITH_TIMEOUT(!shown("deleteConfirmButton"), eventTimeout);
    // The card is still there after the question was answered with cancel.
    QCOMPARE(findItems(*view_, QStringLiteral("sourceCard")).size(), 1);
}

void TestSourcesScreen::editingAHeaderImportsAgain()
{
    setLanguage(QStringLiteral("he"));
    click("editSourceButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceNameField"), eventTimeout);
    // An address source keeps its kind: no type choice when editing.
    QVERIFY(!shown("sourceTypes"));
    // The header fields are folded away until this is clicked.
    click("advancedToggle");
    QQuickItem* userAgent = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((userAgent = shown("userAgentField")), eventTimeout);
    // The click moves the focus to this field, because typeAndEnter() sends its keys to whatever
    // has it. Enter there submits the whole dialog.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(userAgent));
    typeAndEnter(QStringLiteral("Box/2"));
    QTRY_VERIFY_WITH_TIMEOUT(shown("sourceDialogBusy"), eventTimeout);
    screenshot(QStringLiteral("source-dialog-busy-hebrew"));

    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourceNameField"), eventTimeout);
    // The dialog closes only after the import, so the last request the server saw is the one made
    // with the new header.
    QCOMPARE(server_->lastRequest().header("User-Agent"), QByteArray("Box/2"));
    setLanguage(QStringLiteral("en"));
}

void TestSourcesScreen::secretsAreMaskedOnScreen()
{
    server_->serveBytes(QStringLiteral("/get.php"), playlistOf("Portal", 2));
    // The host together with the port, which the server chooses at run time and which therefore
    // cannot be written into the expected texts.
    const QString authority = QUrl(server_->url({})).authority();
    // Carries a name and a password twice, before the host and again in the query, so both places
    // are tested.
    const QString secret =
        QStringLiteral("http://user:secret@%1/get.php?username=u&password=p&type=m3u").arg(authority);
    // The two-argument form of arg() fills every %2 in one go, so the mask stands in all four
    // places: user, password, username and password. The type is no secret and stays readable.
    const QString masked =
        QStringLiteral("http://%2:%2@%1/get.php?username=%2&password=%2&type=m3u").arg(authority, secretMask);
    waitForTask(app_->state()->sourceActions().add(secret, QStringLiteral("Portal"), SourceType::url,
                                                   std::nullopt, std::nullopt, false));
    // The new source is the last in the list. Its id is kept for the removal at the end, as the
    // address changes in between.
    const qint64 id = app_->state()->sources().sources().last().id;

    // The cards are made anew whenever the sources are read again.
    const auto portalLocation = [&] {
        for (QQuickItem* candidate : findItems(*view_, QStringLiteral("sourceCard"))) {
            if (candidate->property("name").toString() == QLatin1String("Portal")) {
                return candidate->property("location").toString();
            }
        }
        return QString();
    };
    // Polls through the lambda, which searches the cards afresh each time and gives an empty
    // string until the card is there.
    QTRY_COMPARE_WITH_TIMEOUT(portalLocation(), masked, eventTimeout);
    QQuickItem* card = findItems(*view_, QStringLiteral("sourceCard")).last();
    // Makes sure that the last card is the one meant before its button is used.
    QCOMPARE(card->property("name").toString(), QStringLiteral("Portal"));
    screenshot(QStringLiteral("sources-masked-english"));

    // The dialog starts masked; the eye shows the stored address and hides it again.
    const QList<QQuickItem*> edit = findItems(*card, QStringLiteral("editSourceButton"));
    // The search is limited to this card, because every card on the page has such a button.
    QCOMPARE(edit.size(), 1);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(edit.first()));
    QQuickItem* field = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((field = shown("sourceUrlField")), eventTimeout);
    QCOMPARE(field->property("text").toString(), masked);
    QVERIFY(shown("showSecretsButton"));
    screenshot(QStringLiteral("source-dialog-masked-english"));
    setLanguage(QStringLiteral("he"));
    screenshot(QStringLiteral("source-dialog-masked-hebrew"));
    setLanguage(QStringLiteral("en"));
    click("showSecretsButton");
    // The same field changes from the mask to the stored address, so the pointer stays good while
    // the dialog is open.
    QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), secret, eventTimeout);
    screenshot(QStringLiteral("source-dialog-shown-english"));
    click("showSecretsButton");
    QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), masked, eventTimeout);

    // Typing beside the masks leaves the secrets as stored; the import asks for the real address.
    QTest::keyClick(view_, Qt::Key_End);
    for (const char character : QByteArray("&output=ts")) {
        QTest::keyClick(view_, character);
    }
    QCOMPARE(field->property("text").toString(), masked + QStringLiteral("&output=ts"));
    QTest::keyClick(view_, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourceUrlField"), eventTimeout);
    // The saved address joins the original secrets to the typed end. Saving the text as displayed
    // would have stored the masks and lost the password.
    QCOMPARE(app_->state()->sources().sources().last().location, secret + QStringLiteral("&output=ts"));
    // The name and password before the host are not part of a request's path, so only those in the
    // query appear here.
    QCOMPARE(server_->lastRequest().path,
             QStringLiteral("/get.php?username=u&password=p&type=m3u&output=ts"));
    QTRY_COMPARE_WITH_TIMEOUT(portalLocation(), masked + QStringLiteral("&output=ts"), eventTimeout);

    // Any message that carries the address shows it masked.
    QQmlExpression message(qmlContext(view_->rootObject()), view_->rootObject(),
                           QStringLiteral("Snack.show(\"Could not reach %1 today\")").arg(secret));
    message.evaluate();
    QVERIFY(!message.hasError());
    QQuickItem* snack = nullptr;
    // An earlier message may still be on show, so the wait is for one that starts with the words
    // just sent.
    QTRY_VERIFY_WITH_TIMEOUT((snack = shown("snackText")) &&
                                 snack->property("text").toString().startsWith(QStringLiteral("Could not")),
                             eventTimeout);
    QCOMPARE(snack->property("text").toString(), QStringLiteral("Could not reach %1 today").arg(masked));

    // Takes the list back to one source. The card counts after the bulk imports are reckoned from
    // that.
    waitForTask(app_->state()->sourceActions().remove(id));
    QTRY_COMPARE_WITH_TIMEOUT(findItems(*view_, QStringLiteral("sourceCard")).size(), 1, eventTimeout);
}

void TestSourcesScreen::bulkImportReportsFailures_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("paths");

    // The English row has to come first, because the number of cards expected afterwards grows
    // from row to row. Each row has its own addresses, as a repeated one would count as already
    // added.
    QTest::newRow("english") << "en" << QStringList{"/en1.m3u", "/en-missing.m3u", "/en2.m3u"};
    QTest::newRow("hebrew") << "he" << QStringList{"/he1.m3u", "/he-missing.m3u", "/he2.m3u"};
}

void TestSourcesScreen::bulkImportReportsFailures()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, paths);
    const QString language =
        locale == QLatin1String("en") ? QStringLiteral("english") : QStringLiteral("hebrew");
    setLanguage(locale);

    click("importListButton");
    QQuickItem* text = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((text = shown("bulkText")), eventTimeout);
    QStringList lines;
    for (const QString& path : paths) {
        // Each path becomes a line with a quoted name and address. The name is the path without
        // its slash, up to the first dot: "/en-missing.m3u" gives "en-missing".
        lines << QStringLiteral("\"%1\": \"%2\",")
                     .arg(path.mid(1).section(QLatin1Char('.'), 0, 0), server_->url(path));
    }
    // One of them is already a source.
    lines << server_->url(QStringLiteral("/live.m3u"));
    // Set as a whole, as if pasted. The dialog reads the list as soon as the text changes.
    QVERIFY(text->setProperty("text", lines.join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(shown("bulkAlreadyAdded"), eventTimeout);
    QQuickItem* import = shown("bulkImportButton");
    QVERIFY(import->isEnabled());
    const bool english = locale == QLatin1String("en");
    // Four addresses are in the text, the three paths and the live one. The live one is already a
    // source, so the button offers to import 3.
    QTRY_COMPARE_WITH_TIMEOUT(
        shown("bulkFoundChip")->property("text").toString(),
        english ? QStringLiteral("4 playlists found") : QStringLiteral("נמצאו 4 רשימות השמעה"), eventTimeout);
    QCOMPARE(import->property("text").toString(),
             english ? QStringLiteral("Import 3") : QStringLiteral("ייבוא 3"));
    screenshot(QStringLiteral("bulk-input-") + language);

    click("bulkImportButton");
    // The stop button exists only while the import runs. The delayed replies make that last long
    // enough to be seen.
    QTRY_VERIFY_WITH_TIMEOUT(shown("bulkStopButton"), eventTimeout);
    screenshot(QStringLiteral("bulk-importing-") + language);

    QQuickItem* summary = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((summary = shown("bulkSummary")), eventTimeout);
    // Two of the three lists load, with two channels each: 2 sources and 4 channels.
    QCOMPARE(summary->property("text").toString(), english ? QStringLiteral("Added 2 sources with 4 channels")
                                                           : QStringLiteral("נוספו 2 מקורות עם 4 ערוצים"));
    QQuickItem* failures = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((failures = shown("bulkFailures")), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(failures->property("count").toInt(), 1, eventTimeout);
    const QList<QQuickItem*> failureRows = findItems(*failures, QStringLiteral("bulkFailureRow"));
    QCOMPARE(failureRows.size(), 1);
    // The row names the list by the name it had in the text, followed by the reason: "en-missing —
    // HTTP 404" in the English run.
    QCOMPARE(failureRows.first()->property("text").toString(),
             paths.at(1).mid(1).section(QLatin1Char('.'), 0, 0) +
                 (english ? QStringLiteral(" — HTTP 404") : QStringLiteral(" — שגיאת HTTP 404")));
    screenshot(QStringLiteral("bulk-summary-") + language);

    click("bulkCloseButton");
    QTRY_VERIFY_WITH_TIMEOUT(!shown("bulkSummary"), eventTimeout);
    // The two new sources join the cards.
    QTRY_COMPARE_WITH_TIMEOUT(findItems(*view_, QStringLiteral("sourceCard")).size(), english ? 3 : 5,
                              eventTimeout);
    setLanguage(QStringLiteral("en"));
}

void TestSourcesScreen::guideAddressShowsItsResult()
{
    const QString address = server_->url(QStringLiteral("/guide.xml"));
    QQuickItem* field = shown("guideUrlField");
    QVERIFY(field);
    // The section has no dialog that would set the focus, so the field is clicked first.
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(field));
    typeAndEnter(address);

    QQuickItem* row = nullptr;
    // The row can be there before the guide has been read. Waiting for the result text as well
    // avoids checking it too early.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QQuickItem* candidate : findItems(*view_, QStringLiteral("guideUrlRow"))) {
                if (candidate->property("url").toString() == address &&
                    !candidate->property("resultText").toString().isEmpty()) {
                    row = candidate;
                }
            }
            return row != nullptr;
        }(),
        eventTimeout);
    // Marks the address as one entered by the user.
    QVERIFY(row->property("own").toBool());
    QCOMPARE(row->property("resultText").toString(), QStringLiteral("2 channels · 3 programmes"));
    // The field is empty again once the address has been taken, ready for another one.
    QVERIFY(field->property("text").toString().isEmpty());

    // Shown at the top of the window for the pictures.
    QQuickItem* section = shown("guideSection");
    QVERIFY(section);
    screenshot(QStringLiteral("guide-section-english"));
    setLanguage(QStringLiteral("he"));
    screenshot(QStringLiteral("guide-section-hebrew"));
    setLanguage(QStringLiteral("en"));
}

void TestSourcesScreen::choosingACardReturnsToTheLiveScreen()
{
    QQuickItem* card = shown("sourceCard");
    QVERIFY(card);
    // A point on the card itself, left of its middle: on a card 1000 wide it is 400 from the left
    // edge. The click must choose the card and not press one of its buttons, which do other
    // things. The point is turned into window coordinates for the mouse event.
    const QPointF corner = card->mapToScene(QPointF(card->width() * 0.4, card->height() / 2));
    QTest::mouseClick(view_, Qt::LeftButton, {}, corner.toPoint());
    // Choosing a source closes the page without the back button.
    QTRY_VERIFY_WITH_TIMEOUT(!shown("sourcesScreen"), eventTimeout);
    QVERIFY(shown("liveScreen"));
}

QQuickItem* TestSourcesScreen::shown(const char* objectName)
{
    // Gives null when the item is not shown, so the tests use it both to find an item and to check
    // that it is absent.
    return findShown(*view_, QString::fromLatin1(objectName));
}

void TestSourcesScreen::click(const char* objectName)
{
    QQuickItem* item = nullptr;
    // The item is looked up anew on each try, which suits the cards that are replaced whenever the
    // sources are read.
    QTRY_VERIFY_WITH_TIMEOUT((item = shown(objectName)), eventTimeout);
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(item));
}

void TestSourcesScreen::setLanguage(const QString& locale)
{
    app_->state()->locale().set(locale);
    // Gives the event loop time to lay out and redraw the new texts. Screenshots are taken
    // straight after this call and do not wait themselves.
    QTest::qWait(100);
}

void TestSourcesScreen::screenshot(const QString& name)
{
    QVERIFY(saveScreenshot(*view_, name));
}

void TestSourcesScreen::typeAndEnter(const QString& text)
{
    // Selecting everything first means that any earlier text goes, wherever the cursor stands. The
    // keys reach the item with the focus, so the caller has to see to that.
    QTest::keyClick(view_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view_, Qt::Key_Backspace);
    for (const QChar character : text) {
        // Each character is sent as a single Latin-1 key, which is enough for addresses and header
        // values. Text outside Latin-1, such as Hebrew, cannot be typed this way.
        QTest::keyClick(view_, character.toLatin1());
    }
    QTest::keyClick(view_, Qt::Key_Return);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestSourcesScreen>(argc, argv);
}

#include "tst_sources_screen.moc"
