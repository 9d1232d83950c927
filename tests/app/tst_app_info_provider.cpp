// The program's details as the dialogs receive them, over a store and a player that reports no
// engine versions.
#include "app/about/app_info_provider.h"
#include "app/app_state.h"
#include "event_timeout.h"
#include "recording_player.h"
#include "test_store.h"
#include "url_openings.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>
#include <QUrlQuery>

namespace {

struct Details {
    explicit Details(QString contactAddress)
        : state(store.db(), store.path(),
                BuildSettings{.version = QStringLiteral("2.1.0"),
                              .buildNumber = QStringLiteral("7"),
                              .siteBase = QString(),
                              .contactAddress = std::move(contactAddress),
                              .notice = QStringLiteral("© %1 Makers")})
    {}

    // The order of these members matters: state is built from the store, and info from state and
    // player, so each stands after what it uses and is destroyed before it.
    TestStore store;
    AppState state;
    RecordingPlayer player;
    AppInfoProvider info{state, player};
};

} // namespace

class TestAppInfoProvider : public QObject {
    Q_OBJECT

private slots:
    void detailsArriveOnce();
    void writeToUsWaitsForTheDetails();
    void noAddressOpensNothing();
};

void TestAppInfoProvider::detailsArriveOnce()
{
    Details details(QStringLiteral("hello@example.org"));
    QSignalSpy loaded(&details.info, &AppInfoProvider::loaded);
    // "Copy system info" has nothing to copy before.
    QVERIFY(!details.info.ready());
    QCOMPARE(details.info.systemInfo(), QString());
    // The notice does not wait for load(): its %1 is already the current year.
    QCOMPARE(details.info.notice(), QStringLiteral("© %1 Makers").arg(QDate::currentDate().year()));

    details.info.load();
    // A second call straight after the first must not start a second round; the counts below
    // expect one signal and one question to the player.
    details.info.load();
    QTRY_VERIFY_WITH_TIMEOUT(details.info.ready(), eventTimeout);

    QCOMPARE(loaded.size(), 1);
    QCOMPARE(details.player.calls.count(QStringLiteral("engineVersions")), 1);
    // The engine's versions are unknown: the dialogs and the details say "?".
    QCOMPARE(details.info.mpvVersion(), QString());
    const QStringList lines = details.info.systemInfo().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    // The version and build number come from the settings in Details. What follows "built" is not
    // fixed there, so the comparison stops at it.
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Corvina 2.1.0 (7), built ")), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(2), QStringLiteral("Engine: ? / FFmpeg ?"));
    QCOMPARE(lines.at(4), QStringLiteral("Language: en"));
    // No test here adds a source to the store, hence 0.
    QCOMPARE(lines.at(5), QStringLiteral("Sources: 0"));
}

void TestAppInfoProvider::writeToUsWaitsForTheDetails()
{
    Details details(QStringLiteral("hello@example.org"));
    const UrlOpenings mails(QStringLiteral("mailto"));
    QSignalSpy notOpened(&details.info, &AppInfoProvider::mailNotOpened);

    // Nobody has called load() yet, so this call has to bring the details about itself before the
    // mail opens.
    details.info.writeToUs();
    QTRY_COMPARE_WITH_TIMEOUT(mails.opened.size(), 1, eventTimeout);

    const QUrlQuery query(mails.opened.first());
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Corvina 2.1.0"));
    // systemInfo() is empty until the details are there. Reading it after the mail has opened
    // compares the body with the full text; FullyDecoded turns the escaped line breaks back into
    // "\n".
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("\n\n\n---\n") + details.info.systemInfo());
    QVERIFY(notOpened.isEmpty());
}

void TestAppInfoProvider::noAddressOpensNothing()
{
    // Braces are needed: with parentheses the line would declare a function named details.
    Details details{QString()};
    const UrlOpenings mails(QStringLiteral("mailto"));
    QSignalSpy notOpened(&details.info, &AppInfoProvider::mailNotOpened);

    details.info.writeToUs();

    // Waiting for the signal first gives the check below its meaning, since the attempt has ended
    // by then.
    QTRY_COMPARE_WITH_TIMEOUT(notOpened.size(), 1, eventTimeout);
    QVERIFY(mails.opened.isEmpty());
}

QTEST_MAIN(TestAppInfoProvider)
#include "tst_app_info_provider.moc"
