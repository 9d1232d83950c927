/*
 * Runs the update checker against a web server on loopback and a store of its own, with the
 * version and the clock fixed, so that a result depends on what a test saves and serves. A test
 * puts settings in the store and a reply at /version.json, then makes a checker and sets it going
 * with start(), check() or setEnabled(). Settings are saved through a separate writer, so a test
 * waits for that writer before it reads them back from the store. Version comparison, install ids
 * and site links are tested as plain functions.
 */
#include "app/update/install_id.h"
#include "app/update/site_link.h"
#include "app/update/update_checker.h"
#include "app/update/version_compare.h"
#include "data/db/store_writer.h"
#include "event_timeout.h"
#include "http_test_server.h"
#include "store_writes.h"
#include "test_store.h"
#include "wait_for.h"

#include <memory>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSet>
#include <QSysInfo>
#include <QtTest>

using OptionalText = std::optional<QString>;

// addColumn and QFETCH carry values in a QVariant, which needs these types declared as meta-types.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(UpdateStatus)
Q_DECLARE_METATYPE(HttpTestServer::Response)

namespace {

// The tests write and read these keys directly, so they must match the ones the checker uses. If
// they drifted apart, a test's saved settings would have no effect.
const QString checkKey = QStringLiteral("update_check");
const QString latestKey = QStringLiteral("update_latest");
const QString checkedAtKey = QStringLiteral("update_checked_at");
const QString dismissedKey = QStringLiteral("update_dismissed");
const QString installIdKey = QStringLiteral("install_id");

// Given to the checkers as their own version: 1.5.0 counts as newer, 1.0.0 as up to date.
const QString running = QStringLiteral("1.0.0");
const QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC);

// Anchored at both ends, so extra text fails. It accepts any hex digit everywhere;
// installIdIsVersion4 checks the version and variant bits.
const QRegularExpression
    installIdForm(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// The version is pasted in without escaping, so it must hold no quote or backslash.
QByteArray manifest(const char* latest)
{
    return QByteArrayLiteral("{\"latest\":\"") + latest + QByteArrayLiteral("\",\"notes\":\"ignored\"}");
}

// Decimal milliseconds since the epoch, the form the checker saves. It counts back from the fixed
// time: hoursAgo(25) lies 90,000 s before it.
QString hoursAgo(int hours)
{
    return QString::number(now.addSecs(-hours * 3600).toMSecsSinceEpoch());
}

// A store, its writer and a web service on loopback, and checkers made against them.
struct Service {
    // The order of the members matters: the writer is built from the store's path, and destruction
    // runs in reverse, so the writer goes before the store.
    TestStore store;
    StoreWriter writer{store.path()};
    QNetworkAccessManager http;
    HttpTestServer server;

    // Without a base the checker talks to the loopback server; an empty string is a value too, and
    // gives a checker with no service. Several checkers can share one Service, which is how the
    // tests play a later run of the program. The network manager cannot be copied, so a checker
    // uses this one and must not outlive the Service.
    std::unique_ptr<UpdateChecker> checker(std::optional<QString> base = std::nullopt,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(8))
    {
        return std::make_unique<UpdateChecker>(
            store.db(), writer, http, base.value_or(server.url(QString())), running,
            [] { return QStringLiteral("he"); }, [] { return now; }, timeout);
    }

    // Counts what has arrived so far. A request still on its way is missed, so callers first wait
    // for its effect or let events run.
    qsizetype requestsTo(const QString& path) const
    {
        return std::count_if(server.requests().cbegin(), server.requests().cend(),
                             [&](const HttpTestServer::Request& request) { return request.path == path; });
    }

    QList<HttpTestServer::Request> checkIns() const
    {
        QList<HttpTestServer::Request> result;
        for (const HttpTestServer::Request& request : server.requests()) {
            if (request.path == QStringLiteral("/api/ping")) {
                result.append(request);
            }
        }
        return result;
    }
};

} // namespace

// Qt Test calls the private slots in turn, and a slot ending in _data fills the table for the test
// of the same name. Tests that need a store make their own Service, so no settings pass from one
// to the next.
class TestUpdateChecker : public QObject {
    Q_OBJECT

private slots:
    void compareVersions_data();
    void compareVersions();
    void installIdIsVersion4();
    void installIdsDiffer();
    void siteLink_data();
    void siteLink();
    void start_data();
    void start();
    void failedCheck_data();
    void failedCheck();
    void laterHidesOnlyThatVersion();
    void checkInKeepsOneInstallId();
    void silentServerFails_data();
    void silentServerFails();
    void turningChecksOnChecks();
    void noServiceSendsNothing();
};

void TestUpdateChecker::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("missing position counts 0") << "1.2"
                                               << "1.2.0" << 0;
    // The second parts decide: 10 is above 9, though as text "10" sorts before "9".
    QTest::newRow("numbers, not text") << "1.10.0"
                                       << "1.9.9" << 1;
    QTest::newRow("build information ignored") << "2.0.0+5"
                                               << "2.0.0" << 0;
    // Cut at the first plus, this compares 2.0.1 with 2.0.0 and gives 1. Cut at the last one,
    // "1+5" would remain as the third part, count 0 as not a number, and make the two equal.
    QTest::newRow("only the first plus counts") << "2.0.1+5+6"
                                                << "2.0.0+9" << 1;
    QTest::newRow("part not a number counts 0") << "1.beta.3"
                                                << "1.0.3" << 0;
    QTest::newRow("lower") << "1.4.2"
                           << "1.5" << -1;
    QTest::newRow("higher in a later position") << "1.4.2.1"
                                                << "1.4.2" << 1;
    QTest::newRow("first difference decides") << "2.0.0"
                                              << "1.99.99" << 1;
    QTest::newRow("empty is all zeros") << ""
                                        << "0.0" << 0;
}

void TestUpdateChecker::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    // The leading :: is needed, since inside the class the plain name means the test slot.
    // Swapping the arguments must flip the sign, so each row checks both directions.
    QCOMPARE(::compareVersions(a, b), expected);
    QCOMPARE(::compareVersions(b, a), -expected);
}

void TestUpdateChecker::installIdIsVersion4()
{
    const QString id = newInstallId();

    QVERIFY2(installIdForm.match(id).hasMatch(), qPrintable(id));
    const QByteArray bytes = QByteArray::fromHex(QString(id).remove(QLatin1Char('-')).toLatin1());
    // The high half of byte 6 holds the version, 4, and the top two bits of byte 8 the variant,
    // binary 10. The fourth group therefore starts with 8, 9, a or b. Masking also turns a
    // possibly negative char into a positive int, so 0x80 compares as written.
    QCOMPARE(bytes[6] & 0xF0, 0x40);
    QCOMPARE(bytes[8] & 0xC0, 0x80);
}

void TestUpdateChecker::installIdsDiffer()
{
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i) {
        ids.insert(newInstallId());
    }
    // A set keeps equal ids once, so a single repeat would leave 999.
    QCOMPARE(ids.size(), 1000);
}

// English pages have no language part, while Hebrew ones get "he/" before the path. The base has
// no closing slash, and an empty path still gives an address that ends in one.
void TestUpdateChecker::siteLink_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("English") << "en"
                             << "download/"
                             << "https://example.org/download/";
    QTest::newRow("Hebrew") << "he"
                            << "changelog/"
                            << "https://example.org/he/changelog/";
    QTest::newRow("home page in Hebrew") << "he"
                                         << ""
                                         << "https://example.org/he/";
}

void TestUpdateChecker::siteLink()
{
    QFETCH(QString, locale);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    QCOMPARE(::siteLink(QStringLiteral("https://example.org"), locale, path), expected);
}

// An unset value stands for a setting that was never saved. The first two rows lie on either side
// of the age at which start() asks again.
void TestUpdateChecker::start_data()
{
    QTest::addColumn<OptionalText>("checks");
    QTest::addColumn<OptionalText>("checkedAt");
    QTest::addColumn<OptionalText>("latest");
    QTest::addColumn<UpdateStatus>("shownAtOnce");
    QTest::addColumn<bool>("asks");

    const OptionalText none;
    QTest::newRow("23 h after the last check")
        << none << OptionalText(hoursAgo(23)) << OptionalText("1.0.0") << UpdateStatus::upToDate << false;
    QTest::newRow("25 h after the last check")
        << none << OptionalText(hoursAgo(25)) << OptionalText("1.0.0") << UpdateStatus::checking << true;
    QTest::newRow("never checked") << none << none << none << UpdateStatus::checking << true;
    QTest::newRow("check time not a number")
        << none << OptionalText("yesterday") << OptionalText("1.0.0") << UpdateStatus::checking << true;
    // The saved 1.5.0 is compared with the running 1.0.0 without a request, even though the last
    // check is 25 h old.
    QTest::newRow("checks off still show a newer version")
        << OptionalText("0") << OptionalText(hoursAgo(25)) << OptionalText("1.5.0") << UpdateStatus::available
        << false;
    QTest::newRow("any value but 0 means on")
        << OptionalText("yes") << none << none << UpdateStatus::checking << true;
}

void TestUpdateChecker::start()
{
    QFETCH(OptionalText, checks);
    QFETCH(OptionalText, checkedAt);
    QFETCH(OptionalText, latest);
    QFETCH(UpdateStatus, shownAtOnce);
    QFETCH(bool, asks);

    // Settings and reply are in place before the checker exists, so it cannot pick up older
    // values, whenever it reads them.
    Service service;
    service.store.db().setSetting(checkKey, checks);
    service.store.db().setSetting(checkedAtKey, checkedAt);
    service.store.db().setSetting(latestKey, latest);
    service.server.serveBytes(QStringLiteral("/version.json"), manifest("1.2.0"));
    const auto checker = service.checker();

    checker->start();

    // The event loop has not run since start(), so no reply can have been handled: this is the
    // status start() sets by itself.
    QCOMPARE(checker->status(), shownAtOnce);
    QCOMPARE(checker->current(), running);
    QCOMPARE(checker->badgeShown(), shownAtOnce == UpdateStatus::available);
    if (asks) {
        QTRY_COMPARE_WITH_TIMEOUT(checker->status(), UpdateStatus::available, eventTimeout);
        QCOMPARE(checker->latest(), QStringLiteral("1.2.0"));
        // The new values go through the writer, so reading before it is done could still find the
        // old ones.
        waitForWrites(service.writer);
        QCOMPARE(service.store.db().getSetting(latestKey), OptionalText("1.2.0"));
        QCOMPARE(service.store.db().getSetting(checkedAtKey),
                 OptionalText(QString::number(now.toMSecsSinceEpoch())));
    }
    // Once per run: a second start (the live screen made again) asks nothing more.
    checker->start();
    // Gives a request sent by mistake a chance to reach the server before the count, also in the
    // rows that expect none.
    QCoreApplication::processEvents();
    QCOMPARE(service.requestsTo(QStringLiteral("/version.json")), asks ? 1 : 0);
}

void TestUpdateChecker::failedCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("no latest") << 200 << QByteArray("{\"newest\":\"2.0.0\"}");
    QTest::newRow("latest not text") << 200 << QByteArray("{\"latest\":2}");
    QTest::newRow("not an object") << 200 << QByteArray("[\"2.0.0\"]");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>2.0.0</html>");
    // The body is a good manifest, so the status code alone has to make this check fail.
    QTest::newRow("server error") << 500 << manifest("2.0.0");
}

void TestUpdateChecker::failedCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    Service service;
    // Old enough for start() to ask, and kept in a variable to show afterwards that the failure
    // left it alone.
    const QString checkedAt = hoursAgo(30);
    service.store.db().setSetting(checkedAtKey, checkedAt);
    service.store.db().setSetting(latestKey, QStringLiteral("1.5.0"));
    service.server.serveBytes(QStringLiteral("/version.json"), body, status);
    const auto checker = service.checker();
    checker->start();

    QTRY_COMPARE_WITH_TIMEOUT(checker->status(), UpdateStatus::failed, eventTimeout);

    QCOMPARE(checker->latest(), QStringLiteral("1.5.0"));
    QCOMPARE(checker->statusText(), QStringLiteral("Couldn't check"));
    waitForWrites(service.writer);
    // The old time stays, so a later run still finds the check overdue and asks again.
    QCOMPARE(service.store.db().getSetting(checkedAtKey), OptionalText(checkedAt));
    QCOMPARE(service.store.db().getSetting(latestKey), OptionalText("1.5.0"));
    QVERIFY(service.checkIns().isEmpty());
}

void TestUpdateChecker::laterHidesOnlyThatVersion()
{
    Service service;
    service.server.serveBytes(QStringLiteral("/version.json"), manifest("1.5.0"));
    const auto checker = service.checker();
    waitForTask(checker->check());
    QVERIFY(checker->badgeShown());
    // The two escapes are Unicode's first strong isolate and its closing mark. They keep the
    // version number in its own reading order inside right-to-left text.
    QCOMPARE(checker->statusText(), QStringLiteral("Version \u20681.5.0\u2069 is available"));
    // Made after the check, so the count holds just the signals that dismiss() sends.
    QSignalSpy changes(checker.get(), &UpdateChecker::stateChanged);

    checker->dismiss();

    QCOMPARE(changes.size(), 1);
    QVERIFY(checker->dismissed());
    QVERIFY(!checker->badgeShown());
    QCOMPARE(checker->status(), UpdateStatus::available);
    waitForWrites(service.writer);
    // The dismissed version is saved, not a yes or no, which is what lets 1.6.0 show again after
    // 1.5.0 was put off.
    QCOMPARE(service.store.db().getSetting(dismissedKey), OptionalText("1.5.0"));

    // The next run remembers the choice, until a higher version comes.
    const auto nextRun = service.checker();
    // The check above has just saved its time and result, so this start has 1.5.0 from the store
    // to show. The request for 1.6.0 comes from the check() further down.
    nextRun->start();
    QVERIFY(nextRun->dismissed());
    service.server.serveBytes(QStringLiteral("/version.json"), manifest("1.6.0"));
    const UpdateState state = waitForTask(nextRun->check());
    QCOMPARE(state, (UpdateState{UpdateStatus::available, running, QStringLiteral("1.6.0"), false}));
    QVERIFY(nextRun->badgeShown());
}

void TestUpdateChecker::checkInKeepsOneInstallId()
{
    Service service;
    service.server.serveBytes(QStringLiteral("/version.json"), manifest("1.0.0"));
    const auto checker = service.checker();
    waitForTask(checker->check());
    // The second check comes before the test waits for the writer, so the checker must reuse its
    // id even if that is not saved yet.
    waitForTask(checker->check());
    // The id must be in the store before another checker looks for it, or that one could make a
    // new id.
    waitForWrites(service.writer);
    // Another run reads the id back from the store.
    waitForTask(service.checker()->check());
    // Polled, because a finished check() does not mean that its check-in has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(service.checkIns().size(), 3, eventTimeout);

    // QVERIFY leaves the test when the value is unset, so the later uses of *stored have one.
    const OptionalText stored = service.store.db().getSetting(installIdKey);
    QVERIFY(stored && installIdForm.match(*stored).hasMatch());
    const QString system = QSysInfo::kernelType() == QStringLiteral("linux")    ? QStringLiteral("linux")
                           : QSysInfo::kernelType() == QStringLiteral("darwin") ? QStringLiteral("macos")
                                                                                : QStringLiteral("windows");
    // Whole objects are compared, so an extra field fails as well as a missing one. The same id in
    // all three shows that it was reused.
    const QJsonObject expected{
        {QStringLiteral("id"), *stored},
        {QStringLiteral("v"), running},
        {QStringLiteral("os"), system},
        {QStringLiteral("lang"), QStringLiteral("he")},
    };
    for (const HttpTestServer::Request& checkIn : service.checkIns()) {
        QCOMPARE(checkIn.method, QByteArray("POST"));
        QCOMPARE(checkIn.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(QJsonDocument::fromJson(checkIn.body).object(), expected);
    }
}

// Neither reply ever completes, one before it begins and one partway through, so the time-out has
// to end the check.
void TestUpdateChecker::silentServerFails_data()
{
    QTest::addColumn<HttpTestServer::Response>("response");

    QTest::newRow("never answers") << HttpTestServer::Response{.neverAnswer = true};
    QTest::newRow("stops mid-body") << HttpTestServer::Response{.body = manifest("2.0.0"), .stallAfter = 4};
}

void TestUpdateChecker::silentServerFails()
{
    QFETCH(HttpTestServer::Response, response);

    Service service;
    service.server.serve(QStringLiteral("/version.json"), response);
    // 300 ms in place of the usual 8 s keeps both rows short.
    const auto checker = service.checker(std::nullopt, std::chrono::milliseconds(300));

    const UpdateState state = waitForTask(checker->check());

    QCOMPARE(state, (UpdateState{UpdateStatus::failed, running, std::nullopt, false}));
    QCOMPARE(checker->state(), state);
}

void TestUpdateChecker::turningChecksOnChecks()
{
    Service service;
    service.store.db().setSetting(checkKey, QStringLiteral("0"));
    service.server.serveBytes(QStringLiteral("/version.json"), manifest("1.0.0"));
    const auto checker = service.checker();
    QVERIFY(!checker->enabled());
    QSignalSpy changes(checker.get(), &UpdateChecker::enabledChanged);

    // start() is never called here, so the one request comes from switching checks on. The served
    // version equals the running one, hence upToDate.
    checker->setEnabled(true);

    QCOMPARE(changes.size(), 1);
    QVERIFY(checker->enabled());
    QTRY_COMPARE_WITH_TIMEOUT(checker->status(), UpdateStatus::upToDate, eventTimeout);
    QCOMPARE(service.requestsTo(QStringLiteral("/version.json")), 1);
    waitForWrites(service.writer);
    QCOMPARE(service.store.db().getSetting(checkKey), OptionalText("1"));

    checker->setEnabled(false);

    QVERIFY(!checker->enabled());
    waitForWrites(service.writer);
    QCOMPARE(service.store.db().getSetting(checkKey), OptionalText("0"));
    QCOMPARE(service.requestsTo(QStringLiteral("/version.json")), 1);
}

void TestUpdateChecker::noServiceSendsNothing()
{
    Service service;
    // With a service, a saved 1.5.0 shows as available even while checks are off. Here it must
    // stay unseen.
    service.store.db().setSetting(latestKey, QStringLiteral("1.5.0"));
    service.store.db().setSetting(checkKey, QStringLiteral("0"));
    const auto checker = service.checker(QString());

    checker->start();
    QCOMPARE(checker->status(), UpdateStatus::unknown);
    checker->setEnabled(true);
    // The task must still finish without a service, and it reports unknown, not failed.
    const UpdateState state = waitForTask(checker->check());

    QCOMPARE(state, (UpdateState{UpdateStatus::unknown, running, std::nullopt, false}));
    QVERIFY(!checker->badgeShown());
    QCOMPARE(checker->statusText(), QStringLiteral("—"));
    QVERIFY(!checker->hasService());
    QCOMPARE(checker->siteLink(QStringLiteral("download/")), QString());
    QVERIFY(!checker->openSite(QStringLiteral("download/")));
    QCoreApplication::processEvents();
    // Looks at all requests whatever their path, so a check-in would be caught too.
    QVERIFY(service.server.requests().isEmpty());
}

// Starts a QCoreApplication, which gives the tests an event loop without a display. The .moc file
// is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
