// The update notice, the About and contact dialogs and the licences as the program shows them: the
// real root and store under Xvfb, with the maker's web service on loopback.
#include "app/app_state.h"
#include "corvina_app.h"
#include "event_timeout.h"
#include "http_test_server.h"
#include "interface_test_main.h"
#include "quick_items.h"
#include "store_writes.h"
#include "url_openings.h"
#include "wait_for.h"

#include <QClipboard>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>
#include <QUrlQuery>

namespace {} // namespace

// Drives one running copy of the app through its real window: clicks items by object name, then
// compares the shown texts, the clipboard, the opened links and the stored settings. A loopback
// server answers the version check, and a one-channel playlist gives the app a source. Qt Test
// runs the private slots in declared order, and they share one app, one window and one database,
// so what an earlier test leaves behind reaches the later ones: the About test expects an update
// that the first test has already put off. Tests therefore close what they open, and the last one
// switches the language back.
class TestAboutDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateBadgeLeadsToTheNotice();
    void aboutShowsTheProgramAndCopiesItsDetails();
    void licensesShowEachText();
    void contactStartsAMessage();
    void updateSwitchTurnsChecksOff();
    void hebrewLinksAndScreens();

private:
    void click(const char* objectName);
    void chooseFromMenu(const char* menuItem);
    QString shownText(const char* objectName);
    QString rowValue(const char* rowName);
    // Dialogs are found by their close buttons: popups are not items.
    void close(const char* closeButton);

    // Declared before the app, so it is destroyed after it and can still answer while the app
    // shuts down.
    HttpTestServer server_;
    QTemporaryDir playlists_;
    std::unique_ptr<CorvinaApp> app_;
    // Borrowed from the app in initTestCase and not deleted here; usable until cleanupTestCase
    // resets app_.
    QQuickView* view_ = nullptr;
};

// Sets up the state the tests share. If a check fails here, Qt Test skips the test functions.
void TestAboutDialogs::initTestCase()
{
    // The path has to sit under the siteBase given below. 9.9.0 is above the build's 1.0.0, which
    // is what makes the update badge appear.
    server_.serveBytes(QStringLiteral("/site/version.json"), R"({"latest":"9.9.0"})");
    server_.serveBytes(QStringLiteral("/site/api/ping"), "{}");
    QFile playlist(playlists_.filePath(QStringLiteral("tv.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXTINF:-1,News\nhttp://127.0.0.1:9/news.ts\n");
    // Closing flushes the text to disk before the app is asked to read the file.
    playlist.close();
    // These values come back in the expected texts: 1.0.0 and 42 as "1.0.0 (42)", for example. The
    // %1 in the notice stays in place here, and the app puts the year there.
    const BuildSettings build{
        .version = QStringLiteral("1.0.0"),
        .buildNumber = QStringLiteral("42"),
        .siteBase = server_.url(QStringLiteral("/site")),
        .contactAddress = QStringLiteral("hello@example.org"),
        .notice = QStringLiteral("© %1 The makers"),
    };
    // The null audio output lets the player run on a machine without a sound device.
    app_ = std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"}, build);
    QVERIFY(waitForTask(app_->start({QStringLiteral("--add-source=") + playlist.fileName()})));
    view_ = app_->window();
    QVERIFY(QTest::qWaitForWindowExposed(view_, eventTimeout));
    view_->resize(1280, 800);
    // The channel list marks the end of start-up; the tests begin from this screen.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "channelRows"), eventTimeout);
}

void TestAboutDialogs::cleanupTestCase()
{
    // Ends the app while the server and the playlist folder still exist, instead of leaving it to
    // the destruction of the members.
    app_.reset();
}

void TestAboutDialogs::updateBadgeLeadsToTheNotice()
{
    // The live screen starts the check a few seconds after it appears.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "updateBadge"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("update-badge-english")));
    click("updateBadge");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "updateDialogText"), eventTimeout);
    // U+2068 and U+2069 are Unicode's isolate marks. They keep a version number in one piece
    // inside right-to-left text, and they are part of the string even in English.
    QCOMPARE(shownText("updateDialogText"),
             QStringLiteral("Corvina \u20689.9.0\u2069 is available. You have \u20681.0.0\u2069."));
    QVERIFY(saveScreenshot(*view_, QStringLiteral("update-notice-english")));

    // Has to exist before the click, so that the opened link lands in its list.
    const UrlOpenings pages(QStringLiteral("http"));
    click("updateChangesButton");
    QTRY_COMPARE_WITH_TIMEOUT(pages.opened.size(), 1, eventTimeout);
    QCOMPARE(pages.opened.first(), QUrl(server_.url(QStringLiteral("/site/changelog/"))));
    // Following the link leaves the notice open; the Later button is what closes it.
    QVERIFY(findShown(*view_, "updateDialogText"));

    click("updateLaterButton");
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "updateDialogText"), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, "updateBadge"), eventTimeout);
    // The setting is saved through the writer, so the read below has to wait for it or it could
    // still find the old value.
    waitForWrites(app_->state()->writer());
    QCOMPARE(app_->state()->database().getSetting(QStringLiteral("update_dismissed")),
             QStringLiteral("9.9.0"));
}

void TestAboutDialogs::aboutShowsTheProgramAndCopiesItsDetails()
{
    click("appMenuButton");
    chooseFromMenu("aboutItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "aboutCloseButton"), eventTimeout);
    // The button can become enabled after the dialog appears, so the rows are read once it is.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "copySystemInfoButton")->isEnabled(), eventTimeout);

    QCOMPARE(shownText("aboutVersion"), QStringLiteral("v1.0.0"));
    QCOMPARE(rowValue("versionRow"), QStringLiteral("1.0.0 (42)"));
    QVERIFY(QDate::fromString(rowValue("builtRow"), Qt::ISODate).isValid());
    // The row holds two lines, mpv first and FFmpeg second. The size check comes first because
    // at(1) needs a second line.
    const QStringList engine = rowValue("engineRow").split(QLatin1Char('\n'));
    QCOMPARE(engine.size(), 2);
    QVERIFY2(engine.at(0).startsWith(QStringLiteral("mpv ")), qPrintable(engine.at(0)));
    QVERIFY2(engine.at(1).startsWith(QStringLiteral("FFmpeg ")) && !engine.at(1).endsWith(QLatin1Char('?')),
             qPrintable(engine.at(1)));
    // Section 1 runs from the second line to the end, so the system's own name on the first line
    // is left out. qVersion() gives the Qt version in use at run time.
    QCOMPARE(rowValue("systemRow").section(QLatin1Char('\n'), 1),
             QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
    QCOMPARE(rowValue("websiteRow"), server_.url(QStringLiteral("/site/")));
    // The badge was put off, the version is still reported.
    QCOMPARE(rowValue("updatesRow"), QStringLiteral("Version \u20689.9.0\u2069 is available"));
    QCOMPARE(findShown(*view_, "updatesRow")->property("actionLabel").toString(), QStringLiteral("Download"));
    // The first %1 is filled with the current year, so in 2030 the line would begin "© 2030 The
    // makers".
    QCOMPARE(shownText("noticeLine"),
             QStringLiteral("© %1 The makers · hello@example.org").arg(QDate::currentDate().year()));
    QVERIFY(saveScreenshot(*view_, QStringLiteral("about-english")));

    click("copySystemInfoButton");
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Corvina 1.0.0 (42), built ")), qPrintable(lines.at(0)));
    // The copied text takes just the first line of the system row.
    QCOMPARE(lines.at(1), QStringLiteral("OS: ") + rowValue("systemRow").section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(lines.at(2), QStringLiteral("Engine: %1 / %2").arg(engine.at(0), engine.at(1)));
    QCOMPARE(lines.at(4), QStringLiteral("Language: en"));
    // The single source is the playlist that initTestCase passed with --add-source.
    QCOMPARE(lines.at(5), QStringLiteral("Sources: 1"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText("snackText"), QStringLiteral("Copied"), eventTimeout);
    close("aboutCloseButton");
}

void TestAboutDialogs::licensesShowEachText()
{
    click("appMenuButton");
    chooseFromMenu("aboutItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "aboutCloseButton"), eventTimeout);
    click("licensesButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "licensesCloseButton"), eventTimeout);
    // Waits for a list entry before reading the text. Nothing has been clicked yet, so the LGPL
    // text belongs to the entry shown at first.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "license_6"), eventTimeout);
    QVERIFY(shownText("licenseText").contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    click("license_2");
    // The statement is waited for because it changes after the click; the licence text is then
    // read straight away.
    QTRY_VERIFY_WITH_TIMEOUT(shownText("licenseStatement").contains(QStringLiteral("libmpv")), eventTimeout);
    QVERIFY(shownText("licenseText").contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
    QVERIFY(saveScreenshot(*view_, QStringLiteral("licenses-english")));
    close("licensesCloseButton");
    // The About dialog is still there underneath.
    QVERIFY(findShown(*view_, "aboutCloseButton"));
    close("aboutCloseButton");
}

void TestAboutDialogs::contactStartsAMessage()
{
    click("appMenuButton");
    chooseFromMenu("contactItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "contactCloseButton"), eventTimeout);
    QCOMPARE(shownText("contactAddress"), QStringLiteral("hello@example.org"));
    QVERIFY(saveScreenshot(*view_, QStringLiteral("contact-english")));

    const UrlOpenings mails(QStringLiteral("mailto"));
    click("writeToUsButton");
    QTRY_COMPARE_WITH_TIMEOUT(mails.opened.size(), 1, eventTimeout);
    const QUrl mail = mails.opened.first();
    // In a mailto link the address is the path, and the subject and body are query items.
    QCOMPARE(mail.path(), QStringLiteral("hello@example.org"));
    const QUrlQuery query(mail);
    // Full decoding turns %20 back into a space and %0A into a line break, so the plain texts can
    // be compared.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Corvina 1.0.0"));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY2(body.startsWith(QStringLiteral("\n\n\n---\nCorvina 1.0.0 (42)")), qPrintable(body));
    // Four line breaks come before "Corvina": three blank ones and the one after the dashes. The
    // other five separate six lines of details, as many as the About dialog copies.
    QCOMPARE(body.count(QLatin1Char('\n')), 9);

    click("copyAddressButton");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello@example.org"));
    QVERIFY(findShown(*view_, "contactCloseButton"));
    close("contactCloseButton");
}

void TestAboutDialogs::updateSwitchTurnsChecksOff()
{
    UpdateChecker& update = app_->state()->update();
    click("appMenuButton");
    chooseFromMenu("settingsItem");
    QQuickItem* control = nullptr;
    // The assignment sits inside the polled condition, so control is looked up again on each try
    // and ends up as the item that was found.
    QTRY_VERIFY_WITH_TIMEOUT((control = findShown(*view_, "updateCheckSwitch")), eventTimeout);
    QVERIFY(control->property("checked").toBool());
    // The key press goes to the item with focus, so the switch needs it before Space can toggle
    // it.
    control->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view_, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!update.enabled(), eventTimeout);
    waitForWrites(app_->state()->writer());
    QCOMPARE(app_->state()->database().getSetting(QStringLiteral("update_check")), QStringLiteral("0"));

    // On again: it checks at once.
    const qsizetype asked = server_.requests().size();
    // Focus is still on the switch. The request count was taken before this key, so a higher count
    // means a new request arrived after switching on.
    QTest::keyClick(view_, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(update.enabled(), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(server_.requests().size() > asked, eventTimeout);
    click("settingsBackButton");
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(*view_, "settingsScreen"), eventTimeout);
}

// Switches the running app to Hebrew, checks that the site links gain "he/", and takes the
// screenshots of the mirrored language. English is restored at the end for whatever runs next.
void TestAboutDialogs::hebrewLinksAndScreens()
{
    click("languageButton");
    chooseFromMenu("heLanguageItem");
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->locale().locale(), QStringLiteral("he"), eventTimeout);

    click("appMenuButton");
    // The menu is opened and waited for here so that the screenshot shows it; chooseFromMenu then
    // picks from the same open menu.
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "aboutItem"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("app-menu-hebrew")));
    chooseFromMenu("aboutItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "aboutCloseButton"), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "copySystemInfoButton")->isEnabled(), eventTimeout);
    QCOMPARE(rowValue("websiteRow"), server_.url(QStringLiteral("/site/he/")));
    QVERIFY(saveScreenshot(*view_, QStringLiteral("about-hebrew")));
    click("licensesButton");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "licensesCloseButton"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("licenses-hebrew")));
    close("licensesCloseButton");
    close("aboutCloseButton");

    click("appMenuButton");
    chooseFromMenu("contactItem");
    QTRY_VERIFY_WITH_TIMEOUT(findShown(*view_, "contactCloseButton"), eventTimeout);
    QVERIFY(saveScreenshot(*view_, QStringLiteral("contact-hebrew")));
    const UrlOpenings pages(QStringLiteral("http"));
    click("contactFormButton");
    QTRY_COMPARE_WITH_TIMEOUT(pages.opened.size(), 1, eventTimeout);
    QCOMPARE(pages.opened.first(), QUrl(server_.url(QStringLiteral("/site/he/contact/"))));
    close("contactCloseButton");

    click("languageButton");
    chooseFromMenu("enLanguageItem");
    QTRY_COMPARE_WITH_TIMEOUT(app_->state()->locale().locale(), QStringLiteral("en"), eventTimeout);
}

void TestAboutDialogs::click(const char* objectName)
{
    QVERIFY(clickShown(*view_, QString::fromLatin1(objectName)));
}

// Expects the menu's button to have been clicked already; it picks the entry and does not open the
// menu.
void TestAboutDialogs::chooseFromMenu(const char* menuItem)
{
    QVERIFY(chooseEntry(*view_, QString::fromLatin1(menuItem)));
}

// Gives an empty string while the item is not shown, so a polling check can call it before the
// item exists.
QString TestAboutDialogs::shownText(const char* objectName)
{
    const QQuickItem* item = findShown(*view_, objectName);
    return item ? item->property("text").toString() : QString();
}

// Looks inside the row for its "aboutValue" items and takes the text of the first. A missing row
// or value gives an empty string, which then fails the caller's comparison.
QString TestAboutDialogs::rowValue(const char* rowName)
{
    QQuickItem* row = findShown(*view_, rowName);
    const QList<QQuickItem*> values =
        row ? findItems(*row, QStringLiteral("aboutValue")) : QList<QQuickItem*>();
    return values.isEmpty() ? QString() : values.first()->property("text").toString();
}

// Clicks the button and waits until it is no longer shown, so the next click does not meet a
// dialog that is still closing.
void TestAboutDialogs::close(const char* closeButton)
{
    click(closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(*view_, closeButton), eventTimeout);
}

int main(int argc, char** argv)
{
    return interfaceTestMain<TestAboutDialogs>(argc, argv);
}

#include "tst_about_dialogs.moc"
