#include "app/app_state.h"
#include "core/secret_mask.h"
#include "event_timeout.h"
#include "features/epg/guide_section_model.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "test_store.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A source whose playlist announced the guide addresses, as an import stores them.
void addAnnouncingSource(TestStore& store, const QString& epgUrl)
{
    const qint64 id = store.addSource(QStringLiteral("Announcing"));
    // The one epg_url column can hold several addresses, separated by commas, as the first test
    // passes them.
    auto update = store.writer().prepare(QStringLiteral("UPDATE sources SET epg_url = ? WHERE id = ?"));
    update.bind(1, epgUrl);
    update.bind(2, id);
    update.run();
}

// One text per row, address and role together, so a single comparison checks the number of rows,
// their order and whose address each is.
QStringList rowsOf(const GuideSectionModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows << model.data(index, GuideSectionModel::UrlRole).toString() +
                    (model.data(index, GuideSectionModel::OwnRole).toBool() ? " own" : " announced");
    }
    return rows;
}

QVariant roleOf(const GuideSectionModel& model, int row, GuideSectionModel::Role role)
{
    return model.data(model.index(row), role);
}

void waitForRefreshEnd(const GuideSectionModel& model)
{
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), eventTimeout);
}

} // namespace

class TestGuideSection : public QObject {
    Q_OBJECT

private slots:
    void rowsPutAnnouncedAddressesFirst();
    void addRefusesWhatIsNoWebAddress_data();
    void addRefusesWhatIsNoWebAddress();
    void addingARepeatEmptiesTheFieldAndStillRefreshes();
    void refreshShowsEachAddressAndTheGuideSize();
    void removeStartsNoRefresh();
    void rowsMaskSecrets();
};

void TestGuideSection::rowsPutAnnouncedAddressesFirst()
{
    TestStore store;
    addAnnouncingSource(store, QStringLiteral("http://p.test/g, http://both.test/g"));
    AppState state(store.db(), store.path());
    GuideSectionModel model;
    // Attached before the first setState(), so it checks the signals of every change below. In
    // this mode a broken model rule fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setState(&state);
    // Announced addresses are enough for a refresh; the user hasn't added any yet.
    QVERIFY(model.canRefresh());
    QCOMPARE(rowsOf(model), (QStringList{"http://p.test/g announced", "http://both.test/g announced"}));

    // Both lists as they are: an address in both shows once in each role.
    state.guide().epgUrls().add(QStringLiteral("http://u.test/g"));
    // Added through the state and not the model, so the rows below show that the model follows the
    // state's list on its own.
    state.guide().epgUrls().add(QStringLiteral("http://both.test/g"));
    QCOMPARE(rowsOf(model), (QStringList{"http://p.test/g announced", "http://both.test/g announced",
                                         "http://u.test/g own", "http://both.test/g own"}));
    // No refresh has run, so a row has no outcome to show, neither success nor failure.
    QVERIFY(!roleOf(model, 0, GuideSectionModel::HasResultRole).toBool());

    TestStore empty;
    AppState withoutAddresses(empty.db(), empty.path());
    // Switching to another state has to drop the rows of the previous one.
    model.setState(&withoutAddresses);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canRefresh());
}

void TestGuideSection::addRefusesWhatIsNoWebAddress_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("no scheme") << "guide.test/guide.xml";
    // Parses as a proper address with a host, but its scheme is neither http nor https.
    QTest::newRow("ftp") << "ftp://guide.test/guide.xml";
    // With three slashes the host is empty and everything after it is the path.
    QTest::newRow("no host") << "http:///guide.xml";
    QTest::newRow("scheme only") << "https://";
    QTest::newRow("blank") << "   ";
}

void TestGuideSection::addRefusesWhatIsNoWebAddress()
{
    QFETCH(QString, text);

    HttpTestServer server;
    TestStore store;
    AppState state(store.db(), store.path());
    // Gives the model something it could refresh. Without an address, loading() would stay false
    // for that reason and prove nothing about the refused text.
    state.guide().epgUrls().add(server.url("/guide.xml"));
    GuideSectionModel model;
    model.setState(&state);

    model.setAddressText(text);
    model.add();
    // The refused text stays in the field, so the user can correct it.
    QCOMPARE(model.addressText(), text);
    QCOMPARE(state.guide().epgUrls().urls(), QStringList{server.url("/guide.xml")});
    QVERIFY(!model.loading());
    QCOMPARE(model.rowCount(), 1);
}

void TestGuideSection::addingARepeatEmptiesTheFieldAndStillRefreshes()
{
    HttpTestServer server;
    server.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    TestStore store;
    AppState state(store.db(), store.path());
    state.guide().epgUrls().add(server.url("/guide.xml"));
    GuideSectionModel model;
    model.setState(&state);
    QSignalSpy textChanged(&model, &GuideSectionModel::addressTextChanged);

    // The blanks have to be trimmed before comparing, or the address would count as a new one.
    model.setAddressText(QStringLiteral("  ") + server.url("/guide.xml") + QStringLiteral(" "));
    model.add();
    QCOMPARE(model.addressText(), QString());
    // One signal for the text set above and one for the field being emptied by add().
    QCOMPARE(textChanged.count(), 2);
    QCOMPARE(state.guide().epgUrls().urls(), QStringList{server.url("/guide.xml")});
    QVERIFY(model.loading());
    waitForRefreshEnd(model);
    // One address in the list means one request; a repeat stored twice would be fetched twice.
    QCOMPARE(server.requests().size(), 1);
}

void TestGuideSection::refreshShowsEachAddressAndTheGuideSize()
{
    HttpTestServer server;
    server.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    TestStore store;
    addAnnouncingSource(store, server.url("/guide.xml"));
    AppState state(store.db(), store.path());
    GuideSectionModel model;
    model.setState(&state);
    QVERIFY(!model.refreshedAt().isValid());
    QCOMPARE(model.guideChannels(), 0);
    QCOMPARE(model.programmes(), 0);

    // A new address of the user starts the refresh.
    QSignalSpy rowsChanged(&model, &GuideSectionModel::dataChanged);
    model.setAddressText(server.url("/missing.xml"));
    model.add();
    QVERIFY(model.loading());
    waitForRefreshEnd(model);
    QVERIFY(!rowsChanged.isEmpty());
    QVERIFY(model.refreshedAt().isValid());

    QCOMPARE(rowsOf(model),
             (QStringList{server.url("/guide.xml") + " announced", server.url("/missing.xml") + " own"}));
    QVERIFY(roleOf(model, 0, GuideSectionModel::HasResultRole).toBool());
    QVERIFY(!roleOf(model, 0, GuideSectionModel::FailedRole).toBool());
    QCOMPARE(roleOf(model, 0, GuideSectionModel::ChannelsRole).toLongLong(), 2);
    QCOMPARE(roleOf(model, 0, GuideSectionModel::ProgrammesRole).toLongLong(), 3);
    QVERIFY(roleOf(model, 1, GuideSectionModel::FailedRole).toBool());
    QCOMPARE(roleOf(model, 1, GuideSectionModel::ErrorTextRole).toString(), QStringLiteral("HTTP 404"));

    // The stored guide's size follows the bump at the refresh's end.
    QTRY_COMPARE_WITH_TIMEOUT(model.programmes(), 3, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(model.guideChannels(), 2, eventTimeout);

    // While the next refresh runs, the rows keep the last outcome.
    model.refresh();
    QVERIFY(model.loading());
    QCOMPARE(roleOf(model, 0, GuideSectionModel::ChannelsRole).toLongLong(), 2);
    QCOMPARE(roleOf(model, 1, GuideSectionModel::ErrorTextRole).toString(), QStringLiteral("HTTP 404"));
    waitForRefreshEnd(model);
}

void TestGuideSection::removeStartsNoRefresh()
{
    HttpTestServer server;
    TestStore store;
    AppState state(store.db(), store.path());
    // Added through the state, because add() on the model would start a refresh itself.
    state.guide().epgUrls().add(server.url("/a.xml"));
    state.guide().epgUrls().add(server.url("/b.xml"));
    GuideSectionModel model;
    model.setState(&state);

    model.remove(server.url("/a.xml"));
    QCOMPARE(rowsOf(model), QStringList{server.url("/b.xml") + " own"});
    QVERIFY(!model.loading());
    // Gives a refresh that was only queued the chance to start, so the empty request list says
    // more.
    QCoreApplication::processEvents();
    QVERIFY(server.requests().isEmpty());
}

void TestGuideSection::rowsMaskSecrets()
{
    // Guide addresses of portals carry the subscriber's credentials.
    HttpTestServer server;
    server.serveBytes(QStringLiteral("/xmltv.php"), smallGuide());
    const QString authority = QUrl(server.url({})).authority();
    const QString own = QStringLiteral("http://al:pw@%1/xmltv.php?username=al&password=pw").arg(authority);
    const QString announced = QStringLiteral("http://%1/xmltv.php?token=t0k").arg(authority);
    TestStore store;
    addAnnouncingSource(store, announced);
    AppState state(store.db(), store.path());
    GuideSectionModel model;
    model.setState(&state);
    model.setAddressText(own);
    model.add();
    waitForRefreshEnd(model);

    const QString mask = secretMask.toString();
    QCOMPARE(rowsOf(model), (QStringList{announced + " announced", own + " own"}));
    QCOMPARE(roleOf(model, 0, GuideSectionModel::ShownUrlRole).toString(),
             QStringLiteral("http://%1/xmltv.php?token=%2").arg(authority, mask));
    QCOMPARE(roleOf(model, 1, GuideSectionModel::ShownUrlRole).toString(),
             QStringLiteral("http://%2:%2@%1/xmltv.php?username=%2&password=%2").arg(authority, mask));
    // The import used the addresses as stored.
    QCOMPARE(roleOf(model, 1, GuideSectionModel::ChannelsRole).toLongLong(), 2);
    QStringList paths;
    for (const HttpTestServer::Request& request : server.requests()) {
        paths << request.path;
    }
    QVERIFY(paths.contains(QStringLiteral("/xmltv.php?username=al&password=pw")));
    QVERIFY(paths.contains(QStringLiteral("/xmltv.php?token=t0k")));

    // Removing a row takes the stored address.
    model.remove(own);
    QCOMPARE(rowsOf(model), QStringList{announced + " announced"});
}

// Network and models need only an event loop, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(TestGuideSection)
#include "tst_guide_section.moc"
