/*
 * Checks the dialog that adds and edits a source, and the cards that list the stored ones, against
 * a fresh store and a local HTTP server. A dialog first gets its state, then either edit() with a
 * source id or new field values, and then save(), which refuses bad input at once or goes to work
 * and answers later. saveAndWait() folds those endings into one string, so the tests compare
 * outcomes as text. The number of imported channels tells which playlist was fetched, and the
 * server's request log tells whether anything was fetched at all. The tests about secrets hold two
 * forms of an address side by side: the masked one that is shown, and the clear one that is stored
 * and requested.
 */
#include "app/app_state.h"
#include "core/secret_mask.h"
#include "event_timeout.h"
#include "features/sources/source_cards_model.h"
#include "features/sources/source_dialog_model.h"
#include "http_test_server.h"
#include "playlist_fixtures.h"
#include "store_writes.h"
#include "test_store.h"

#include <memory>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A portal playlist with a user and a password before the host and again in the query.
const QString secretAddress =
    QStringLiteral("http://user:secret@{host}/get.php?username=u&password=p&type=m3u");
// "•" stands for one whole mask.
QString withMasks(QString text)
{
    // Taking the mask from secretMask keeps the expected texts free of its length and its
    // character.
    return text.replace(u'•', secretMask.toString());
}

} // namespace

// The test tables carry their values through Qt's meta-type system, so the enum is declared to it
// before it serves as a column type.
Q_DECLARE_METATYPE(SourceType)

class TestSourceDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sourceNames_data();
    void sourceNames();
    void chosenPathNames_data();
    void chosenPathNames();
    void addressCheck_data();
    void addressCheck();
    void addImportsAndActivates();
    void failedAddKeepsTheDialog();
    void choosingFillsOnlyAnEmptyName();
    void typeSwitchClearsThePath();
    void editStartsFromTheSource();
    void editImportsOnlyWhenNeeded_data();
    void editImportsOnlyWhenNeeded();
    void editHidesTheSecrets();
    void editsOfTheMaskedAddress_data();
    void editsOfTheMaskedAddress();
    void cardsFollowTheSources();
    void cardRefreshReports();
    void cardsAndMessagesMaskSecrets();

private:
    // Takes a path on the test server, such as "/list.m3u", and stores the full address; returns
    // the new source's id.
    qint64 storeSource(const QString& name, const QString& path);
    // Stores secretAddress on the test server; returns its id.
    qint64 storeSecretSource();
    QString secretUrl() const;
    // Saves and waits for the dialog's answer: "saved" with what it imported, or "failed: " and why.
    QString saveAndWait(SourceDialogModel& dialog);

    // The order matters for destruction, which runs from the last member to the first: the state
    // goes before the store whose database it uses.
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<HttpTestServer> server_;
};

// Just two paths are served here; a test that needs another one adds it, and a path nobody added
// answers with HTTP 404.
void TestSourceDialog::init()
{
    store_ = std::make_unique<TestStore>();
    state_ = std::make_unique<AppState>(store_->db(), store_->path());
    server_ = std::make_unique<HttpTestServer>();
    server_->serveBytes(QStringLiteral("/list.m3u"), twoChannelPlaylist);
    // One channel more than /list.m3u, so "imported 3" proves that this address was fetched and
    // not the old one.
    server_->serveBytes(QStringLiteral("/other.m3u"),
                        twoChannelPlaylist + "#EXTINF:-1,Three\nhttp://stream.test/3\n");
}

void TestSourceDialog::cleanup()
{
    // The state works on the store's database, so the store goes last.
    server_.reset();
    state_.reset();
    store_.reset();
}

qint64 TestSourceDialog::storeSource(const QString& name, const QString& path)
{
    const qint64 id = store_->db().insertSource(server_->url(path), name, SourceType::url);
    // The insert goes straight to the database, so the version is bumped to let the state's
    // readers see the new source.
    state_->dataVersion().bump();
    return id;
}

QString TestSourceDialog::secretUrl() const
{
    // Works on a copy, since replace() changes the string in place and the template is shared by
    // the tests. The authority is host and port, and the port is known only once the server runs.
    return QString(secretAddress).replace(QStringLiteral("{host}"), QUrl(server_->url({})).authority());
}

qint64 TestSourceDialog::storeSecretSource()
{
    const qint64 id = store_->db().insertSource(secretUrl(), QStringLiteral("Portal"), SourceType::url);
    state_->dataVersion().bump();
    return id;
}

// Returns one of "refused", "timed out", "saved, imported N", "saved, not imported" or "failed: "
// with the message. The dialog must already have its state and its fields.
QString TestSourceDialog::saveAndWait(SourceDialogModel& dialog)
{
    // The spy has to exist before save(), or an answer that comes early would be missed.
    QSignalSpy saved(&dialog, &SourceDialogModel::saved);
    QSignalSpy status(&dialog, &SourceDialogModel::statusChanged);
    dialog.save();
    // Accepted input makes the dialog busy before save() returns, even for a change that needs no
    // import. Not being busy here means that the input was turned down.
    if (!dialog.busy()) {
        return QStringLiteral("refused");
    }
    // Runs the event loop until one of the two endings: the saved signal, or a dialog that is no
    // longer busy without it, which means failure.
    if (!QTest::qWaitFor([&] { return !saved.isEmpty() || !dialog.busy(); }, eventTimeout)) {
        return QStringLiteral("timed out");
    }
    // Looked at before the failure, because a successful save also ends the busy state. The first
    // argument says whether an import ran, the second how many channels it brought.
    if (!saved.isEmpty()) {
        const QList<QVariant> answer = saved.first();
        return answer.at(0).toBool() ? QStringLiteral("saved, imported %1").arg(answer.at(1).toLongLong())
                                     : QStringLiteral("saved, not imported");
    }
    return QStringLiteral("failed: ") + dialog.failure();
}

void TestSourceDialog::sourceNames_data()
{
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("location");
    QTest::addColumn<SourceType>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("typed name, trimmed") << "  Home  "
                                         << "http://tv.example/list.m3u" << SourceType::url << "Home";
    // The port and the query are dropped: "tv.example:8080/get.php?x=1" leaves "tv.example".
    QTest::newRow("address host") << ""
                                  << "http://tv.example:8080/get.php?x=1" << SourceType::url << "tv.example";
    // The name is trimmed before it is tested for being empty, so three spaces fall back to the
    // host.
    QTest::newRow("blank name counts as none")
        << "   "
        << "https://cdn.example/a.m3u" << SourceType::url << "cdn.example";
    // The extension goes whatever its letter case.
    QTest::newRow("file name without extension") << ""
                                                 << "/home/me/World.M3U8" << SourceType::file << "World";
    QTest::newRow("folder name") << ""
                                 << "/home/me/Films" << SourceType::folder << "Films";
    // The root has no last path component, so taking the folder's name would leave the source
    // without any.
    QTest::newRow("root folder keeps its path") << ""
                                                << "/" << SourceType::folder << "/";
}

void TestSourceDialog::sourceNames()
{
    QFETCH(QString, nameField);
    QFETCH(QString, location);
    QFETCH(SourceType, type);
    QFETCH(QString, name);

    QCOMPARE(sourceNameFor(nameField, location, type), name);
}

void TestSourceDialog::chosenPathNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<SourceType>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("m3u") << "/lists/news.m3u" << SourceType::file << "news";
    QTest::newRow("M3U8 in capitals") << "/lists/World.M3U8" << SourceType::file << "World";
    QTest::newRow("txt") << "/lists/Sport.Txt" << SourceType::file << "Sport";
    // One extension is removed and not repeatedly, so "a.m3u.txt" becomes "a.m3u" and not "a".
    QTest::newRow("only the final extension") << "/lists/a.m3u.txt" << SourceType::file << "a.m3u";
    // An extension other than those of the rows above is kept as part of the name.
    QTest::newRow("other extensions stay") << "/lists/list.json" << SourceType::file << "list.json";
    // The letters m3u8 count as an extension only after a dot.
    QTest::newRow("m3u inside the name stays") << "/lists/m3u8-list" << SourceType::file << "m3u8-list";
    QTest::newRow("folder") << "/videos/Holidays 2025" << SourceType::folder << "Holidays 2025";
    // Without care for the final slash the last component would be empty.
    QTest::newRow("folder with a final separator") << "/videos/Films/" << SourceType::folder << "Films";
}

void TestSourceDialog::chosenPathNames()
{
    QFETCH(QString, path);
    QFETCH(SourceType, type);
    QFETCH(QString, name);

    QCOMPARE(chosenPathName(path, type), name);
}

void TestSourceDialog::addressCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");

    // Qt Test runs the data function before init(), when there is no server yet, so {list} holds
    // the place of the address until the test itself runs.
    QTest::newRow("surrounding spaces") << "  {list}  " << true;
    QTest::newRow("plain") << "{list}" << true;
    QTest::newRow("ftp") << "ftp://127.0.0.1/list.m3u" << false;
    // Three slashes leave the host empty, so the address is well formed but names no server.
    QTest::newRow("no host") << "http:///list.m3u" << false;
    QTest::newRow("scheme alone") << "https://" << false;
    QTest::newRow("plain words") << "my playlist" << false;
    // It would work in a browser, but nothing is put in front of it here: the scheme has to be
    // typed.
    QTest::newRow("no scheme") << "tv.example/list.m3u" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSourceDialog::addressCheck()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    const QString url = server_->url(QStringLiteral("/list.m3u"));
    address.replace(QStringLiteral("{list}"), url);

    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    dialog.setUrl(address);
    const QString outcome = saveAndWait(dialog);

    // The mark is set by save() on bad input, and stays off for a good address.
    QCOMPARE(dialog.addressInvalid(), !accepted);
    const QList<Source> sources = store_->db().sources();
    if (accepted) {
        QCOMPARE(outcome, QStringLiteral("saved, imported 2"));
        QCOMPARE(sources.size(), 1);
        // The stored address has lost the spaces around it, which matters when it is later
        // compared with an edited one.
        QCOMPARE(sources.first().location, url);
    } else {
        QCOMPARE(outcome, QStringLiteral("refused"));
        QVERIFY(sources.isEmpty());
        // A refused address is turned down before any network access.
        QVERIFY(server_->requests().isEmpty());
        // Fixing the address clears the message as the user types.
        dialog.setUrl(url);
        QVERIFY(!dialog.addressInvalid());
    }
}

void TestSourceDialog::addImportsAndActivates()
{
    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    dialog.setUrl(server_->url(QStringLiteral("/list.m3u")));
    // The spaces have to be gone both in the store and in the header that is sent.
    dialog.setProperty("userAgent", QStringLiteral("  Box/2  "));

    QCOMPARE(saveAndWait(dialog), QStringLiteral("saved, imported 2"));
    const QList<Source> sources = store_->db().sources();
    QCOMPARE(sources.size(), 1);
    // No name was typed, so the host of the address became the name, without its port.
    QCOMPARE(sources.first().name, QStringLiteral("127.0.0.1"));
    QCOMPARE(sources.first().userAgent, QStringLiteral("Box/2"));
    // A field left empty is stored as no value and not as an empty string.
    QCOMPARE(sources.first().referer, std::nullopt);
    QCOMPARE(server_->lastRequest().header("User-Agent"), QByteArray("Box/2"));
    // A newly added source becomes the active one without a further step.
    QCOMPARE(state_->activeSource().id(), sources.first().id);
}

void TestSourceDialog::failedAddKeepsTheDialog()
{
    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    // This path is not served, so the address passes the check and the failure comes from the
    // import.
    const QString missing = server_->url(QStringLiteral("/missing.m3u"));
    dialog.setUrl(missing);
    dialog.setProperty("name", QStringLiteral("Mine"));

    QCOMPARE(saveAndWait(dialog), QStringLiteral("failed: HTTP 404"));
    QVERIFY(!dialog.busy());
    QCOMPARE(dialog.url(), missing);
    QCOMPARE(dialog.property("name").toString(), QStringLiteral("Mine"));
    // A failed add leaves nothing behind, so saving again does not make a second source.
    QVERIFY(store_->db().sources().isEmpty());

    // The failure belongs to the address: another kind of source starts without it, and so does
    // the address again.
    dialog.setType(QStringLiteral("file"));
    QVERIFY(dialog.failure().isEmpty());
    dialog.setType(QStringLiteral("url"));
    QVERIFY(dialog.failure().isEmpty());

    // Corrected and saved again, the error goes and the source stays.
    dialog.setUrl(server_->url(QStringLiteral("/list.m3u")));
    // The same dialog is used for the second try, so this also shows that a failure leaves it able
    // to save.
    QCOMPARE(saveAndWait(dialog), QStringLiteral("saved, imported 2"));
    QVERIFY(dialog.failure().isEmpty());
    // The name typed before the failure was kept, and it wins over the host of the address.
    QCOMPARE(store_->db().sources().first().name, QStringLiteral("Mine"));
}

void TestSourceDialog::choosingFillsOnlyAnEmptyName()
{
    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    dialog.setType(QStringLiteral("file"));
    // The file does not exist and need not: choosing sets the path and the name and reads nothing.
    dialog.choosePath(QUrl::fromLocalFile(QStringLiteral("/lists/World.M3U8")));
    QCOMPARE(dialog.filePath(), QStringLiteral("/lists/World.M3U8"));
    QCOMPARE(dialog.property("name").toString(), QStringLiteral("World"));

    // Replaces the name that was filled in by one the user typed, which the next choice must leave
    // alone.
    dialog.setProperty("name", QStringLiteral("Mine"));
    dialog.choosePath(QUrl::fromLocalFile(QStringLiteral("/lists/Other.m3u")));
    QCOMPARE(dialog.filePath(), QStringLiteral("/lists/Other.m3u"));
    QCOMPARE(dialog.property("name").toString(), QStringLiteral("Mine"));
}

void TestSourceDialog::typeSwitchClearsThePath()
{
    QTemporaryDir folder;
    // Creates an empty file. The unnamed QFile closes it at the end of the statement, and the
    // folder import counts the clip by its name as one channel.
    QFile(folder.filePath(QStringLiteral("clip.mp4"))).open(QIODevice::WriteOnly);

    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    dialog.setType(QStringLiteral("file"));
    dialog.choosePath(QUrl::fromLocalFile(QStringLiteral("/lists/World.m3u")));
    // A path chosen as a file makes no sense as a folder, so the switch empties it.
    dialog.setType(QStringLiteral("folder"));
    QCOMPARE(dialog.type(), QStringLiteral("folder"));
    QVERIFY(dialog.filePath().isEmpty());

    // With the path gone there is nothing to save, and the dialog says so without starting an
    // import.
    QCOMPARE(saveAndWait(dialog), QStringLiteral("refused"));
    QVERIFY(dialog.pathMissing());
    QVERIFY(store_->db().sources().isEmpty());

    // Choosing fills in only an empty name, so it is cleared here to let the folder's name in.
    dialog.setProperty("name", QString());
    dialog.choosePath(QUrl::fromLocalFile(folder.path()));
    QCOMPARE(saveAndWait(dialog), QStringLiteral("saved, imported 1"));
    QVERIFY(!dialog.pathMissing());
    const Source stored = store_->db().sources().first();
    QCOMPARE(stored.type, SourceType::folder);
    QCOMPARE(stored.location, folder.path());
    QCOMPARE(stored.name, QFileInfo(folder.path()).fileName());
}

void TestSourceDialog::editStartsFromTheSource()
{
    // The location is a plain path and the source is a file, so the server plays no part; the last
    // argument is the user agent.
    const qint64 id = store_->db().insertSource(QStringLiteral("/lists/a.m3u"), QStringLiteral("A"),
                                                SourceType::file, QStringLiteral("Box/1"));
    state_->dataVersion().bump();

    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    // The store holds a single source, so the next id belongs to none. edit() then returns false
    // and the dialog stays in its adding mode.
    QVERIFY(!dialog.edit(id + 1));
    QVERIFY(!dialog.editing());
    QVERIFY(dialog.edit(id));
    QVERIFY(dialog.editing());
    QCOMPARE(dialog.type(), QStringLiteral("file"));
    QCOMPARE(dialog.filePath(), QStringLiteral("/lists/a.m3u"));
    // The location goes into the field that fits the type, here the file path, and the address
    // stays empty.
    QVERIFY(dialog.url().isEmpty());
    QCOMPARE(dialog.property("userAgent").toString(), QStringLiteral("Box/1"));
    QVERIFY(dialog.property("referer").toString().isEmpty());
    // The kind of an existing source stays.
    dialog.setType(QStringLiteral("url"));
    QCOMPARE(dialog.type(), QStringLiteral("file"));
}

// A new import is needed when a change affects what is requested: the address, the user agent or
// the referer. A new name alone is just stored.
void TestSourceDialog::editImportsOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("name alone") << "name"
                                << "Renamed"
                                << "saved, not imported";
    QTest::newRow("address") << "url"
                             << "/other.m3u"
                             << "saved, imported 3";
    QTest::newRow("user agent") << "userAgent"
                                << "Box/3"
                                << "saved, imported 2";
    QTest::newRow("referer") << "referer"
                             << "http://ref.example/"
                             << "saved, imported 2";
    // The address is trimmed before it is compared with the stored one, so the spaces do not count
    // as a change.
    QTest::newRow("spaces around the same address") << "url"
                                                    << "  /list.m3u "
                                                    << "saved, not imported";
}

void TestSourceDialog::editImportsOnlyWhenNeeded()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, outcome);
    // The table holds bare paths. The path inside the value is replaced and the spaces around it
    // stay: "  /list.m3u " becomes two spaces, the full address and one space.
    if (property == QLatin1String("url")) {
        const QString path = value.trimmed();
        value.replace(path, server_->url(path));
    }

    const qint64 id = storeSource(QStringLiteral("Home"), QStringLiteral("/list.m3u"));
    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    QVERIFY(dialog.edit(id));
    // setProperty() returns false for a name that is not a declared property, so a typing error in
    // the table fails here and does not pass as an edit without effect.
    QVERIFY(dialog.setProperty(property.toLatin1().constData(), value));

    QCOMPARE(saveAndWait(dialog), outcome);
    // Checks the outcome against the server: no request if the dialog says it did not import, at
    // least one if it says it did.
    QCOMPARE(server_->requests().isEmpty(), outcome == QLatin1String("saved, not imported"));
    const Source stored = store_->db().sources().first();
    // Editing another field must not touch the name, although the dialog saves the source as a
    // whole.
    QCOMPARE(stored.name, property == QLatin1String("name") ? value : QStringLiteral("Home"));
}

void TestSourceDialog::editHidesTheSecrets()
{
    server_->serveBytes(QStringLiteral("/get.php"), twoChannelPlaylist);
    const qint64 id = storeSecretSource();
    const QString clear = secretUrl();
    const QString masked = maskSecrets(clear);
    // Spells out the masked form once, so that maskSecrets() can serve as the expected value
    // afterwards. The type parameter is no secret and stays readable.
    QCOMPARE(masked, withMasks(QStringLiteral("http://•:•@%1/get.php?username=•&password=•&type=m3u")
                                   .arg(QUrl(server_->url({})).authority())));

    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    QVERIFY(dialog.edit(id));
    QVERIFY(dialog.hasSecrets());
    QVERIFY(dialog.secretsHidden());
    // The two getters differ on purpose: addressText() is what the field shows, url() is the real
    // address behind it, whatever the toggle says.
    QCOMPARE(dialog.addressText(), masked);
    QCOMPARE(dialog.url(), clear);

    // The toggle shows the stored address and hides it again.
    dialog.setSecretsHidden(false);
    QCOMPARE(dialog.addressText(), clear);
    dialog.setSecretsHidden(true);
    QCOMPARE(dialog.addressText(), masked);

    // Saved untouched, the stored address keeps its secrets and is not fetched again.
    QCOMPARE(saveAndWait(dialog), QStringLiteral("saved, not imported"));
    QCOMPARE(store_->db().sources().first().location, clear);
    QVERIFY(server_->requests().isEmpty());

    // An address without secrets has nothing to hide, and neither has a new source.
    const qint64 plain = storeSource(QStringLiteral("Plain"), QStringLiteral("/list.m3u"));
    SourceDialogModel other;
    other.setProperty("state", QVariant::fromValue(state_.get()));
    QVERIFY(other.edit(plain));
    QVERIFY(!other.hasSecrets());
    QVERIFY(!other.secretsHidden());
    SourceDialogModel adding;
    adding.setProperty("state", QVariant::fromValue(state_.get()));
    // Someone adding a source has just typed the address, so it is shown as it is, secrets
    // included.
    adding.editAddress(clear);
    QVERIFY(!adding.hasSecrets());
    QCOMPARE(adding.addressText(), clear);
}

void TestSourceDialog::editsOfTheMaskedAddress_data()
{
    // An edit replaces `before` (its first occurrence in the masked field) by `after`. "•" is a whole
    // mask, "◦" one character of a mask.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("stillHidden");

    // The masks are left whole, so each is turned back into the secret it stands for and the field
    // can stay masked.
    QTest::newRow("a readable parameter")
        << "type=m3u"
        << "type=m3u_plus"
        << "http://user:secret@{host}/get.php?username=u&password=p&type=m3u_plus" << true;
    QTest::newRow("the path between secrets")
        << "/get.php?"
        << "/player_api.php?"
        << "http://user:secret@{host}/player_api.php?username=u&password=p&type=m3u" << true;
    QTest::newRow("a parameter added at the end")
        << "type=m3u"
        << "type=m3u&output=ts"
        << "http://user:secret@{host}/get.php?username=u&password=p&type=m3u&output=ts" << true;
    // Typing over one mask replaces that secret and ends the hiding; the user and the password
    // before the host are restored from the stored address.
    QTest::newRow("a mask typed over")
        << "password=•"
        << "password=n3w"
        << "http://user:secret@{host}/get.php?username=u&password=n3w&type=m3u" << false;
    // Three characters are no longer a whole mask and cannot stand for the secret, so they are
    // dropped and the password ends up empty. Mask characters must not get into the stored
    // address.
    QTest::newRow("a mask partly deleted")
        << "•&type"
        << "◦◦◦&type"
        << "http://user:secret@{host}/get.php?username=u&password=&type=m3u" << false;
    // The mask is still whole, so it turns back into "p" and the typed character follows it: "p2".
    QTest::newRow("typed at the end of a mask")
        << "•&type"
        << "•2&type"
        << "http://user:secret@{host}/get.php?username=u&password=p2&type=m3u" << false;
    QTest::newRow("typed at the start of a mask")
        << ":•@"
        << ":x•@"
        << "http://user:xsecret@{host}/get.php?username=u&password=p&type=m3u" << false;
    // Removing the parameter together with its mask removes the secret; the remaining masks still
    // find their own values, although there are now fewer of them.
    QTest::newRow("a parameter with its mask deleted")
        << "&password=•"
        << ""
        << "http://user:secret@{host}/get.php?username=u&type=m3u" << false;
    // Nothing of the old address is left, so none of its secrets may come back.
    QTest::newRow("the whole address replaced") << "{masked}"
                                                << "http://{host}/list.m3u"
                                                << "http://{host}/list.m3u" << false;
}

void TestSourceDialog::editsOfTheMaskedAddress()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, stored);
    QFETCH(bool, stillHidden);
    // Registered without the query, while the requests arrive with one; the server still finds the
    // answer.
    server_->serveBytes(QStringLiteral("/get.php"), twoChannelPlaylist);
    server_->serveBytes(QStringLiteral("/player_api.php"), twoChannelPlaylist);
    const QString host = QUrl(server_->url({})).authority();
    // Turns the table's signs into real text. It runs here because the host and its port are not
    // known when the table is built.
    const auto expand = [&](const QString& text) {
        return withMasks(text)
            .replace(u'◦', secretMask.at(0))
            .replace(QStringLiteral("{masked}"), maskSecrets(secretUrl()))
            .replace(QStringLiteral("{host}"), host);
    };
    before = expand(before);
    after = expand(after);
    stored = expand(stored);

    const qint64 id = storeSecretSource();
    SourceDialogModel dialog;
    dialog.setProperty("state", QVariant::fromValue(state_.get()));
    QVERIFY(dialog.edit(id));
    QString text = dialog.addressText();
    // Guards the replacement below: a text that is not found would give the index -1.
    QVERIFY(text.contains(before));
    // Replaces the first occurrence alone. For "•&type" that is the password's mask, since the
    // mask of the user name is followed by "&password".
    text.replace(text.indexOf(before), before.size(), after);
    dialog.editAddress(text);

    QCOMPARE(dialog.url(), stored);
    QCOMPARE(dialog.secretsHidden(), stillHidden);
    // The field shows what the user typed while the secrets stay hidden, else the address in clear.
    QCOMPARE(dialog.addressText(), stillHidden ? text : stored);

    // The importer fetches the address with its secrets, and the store keeps it so.
    QCOMPARE(saveAndWait(dialog), QStringLiteral("saved, imported 2"));
    QCOMPARE(store_->db().sources().first().location, stored);
    QCOMPARE(server_->lastRequest().path, stored.mid(stored.indexOf(u'/', 7)));
}

void TestSourceDialog::cardsFollowTheSources()
{
    const qint64 first = storeSource(QStringLiteral("First"), QStringLiteral("/list.m3u"));
    const qint64 second = storeSource(QStringLiteral("Second"), QStringLiteral("/other.m3u"));
    SourceCardsModel cards;
    // Stays attached through the choice, the hiding and the removal below, and checks the model's
    // signals at each change.
    QAbstractItemModelTester tester(&cards);
    cards.setState(state_.get());
    QCOMPARE(cards.count(), 2);
    QCOMPARE(cards.data(cards.index(1), SourceCardsModel::NameRole).toString(), QStringLiteral("Second"));

    // The cards are addressed by source id and not by row, so a call stays right when rows move.
    cards.choose(second);
    QVERIFY(cards.data(cards.index(1), SourceCardsModel::ActiveRole).toBool());
    QVERIFY(!cards.data(cards.index(0), SourceCardsModel::ActiveRole).toBool());

    // Hidden sources stay listed, marked.
    cards.setHidden(first, true);
    // Hiding is written to the store by the writer and not within the call, so the test waits for
    // it before reading the card.
    waitForWrites(state_->writer());
    QCOMPARE(cards.count(), 2);
    QVERIFY(cards.data(cards.index(0), SourceCardsModel::HiddenRole).toBool());

    cards.remove(first);
    // The removal takes effect later too. The second source then moves up to row 0, which its id
    // confirms.
    QTRY_COMPARE_WITH_TIMEOUT(cards.count(), 1, eventTimeout);
    QCOMPARE(cards.data(cards.index(0), SourceCardsModel::IdRole).toLongLong(), second);
}

void TestSourceDialog::cardRefreshReports()
{
    // Rows follow the order of insertion, so this source is row 0 and the broken one below is row
    // 1.
    const qint64 good = storeSource(QStringLiteral("Good"), QStringLiteral("/list.m3u"));
    const qint64 broken = storeSource(QStringLiteral("Broken"), QStringLiteral("/missing.m3u"));
    SourceCardsModel cards;
    cards.setState(state_.get());
    QSignalSpy refreshed(&cards, &SourceCardsModel::refreshed);
    QSignalSpy failed(&cards, &SourceCardsModel::refreshFailed);

    cards.refresh(good);
    // The card shows its spinner while the import runs.
    QVERIFY(cards.data(cards.index(0), SourceCardsModel::BusyRole).toBool());
    // On a busy core the import's worker may be done before the refresh returns, and the answer then
    // comes at once: the tests wait for the count, not for a signal still to come.
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 1, eventTimeout);
    QCOMPARE(refreshed.first(), (QList<QVariant>{qint64(2), qint64(0)}));
    QVERIFY(!cards.data(cards.index(0), SourceCardsModel::BusyRole).toBool());
    // The card has read the store again after the import: it shows the new channel count and a
    // time of refresh.
    QCOMPARE(cards.data(cards.index(0), SourceCardsModel::ChannelCountRole).toLongLong(), 2);
    QVERIFY(cards.data(cards.index(0), SourceCardsModel::RefreshedAtRole).toDateTime().isValid());

    cards.refresh(broken);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, eventTimeout);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("HTTP 404"));
    // A failed import leaves no time of refresh, so the card does not claim a success that never
    // was.
    QVERIFY(!cards.data(cards.index(1), SourceCardsModel::RefreshedAtRole).toDateTime().isValid());
}

void TestSourceDialog::cardsAndMessagesMaskSecrets()
{
    // A source named after its address.
    const QString clear = secretUrl();
    // Name and location are the same text, so a mask on the location alone would still show the
    // secrets in the name.
    store_->db().insertSource(clear, clear, SourceType::url);
    // A file source whose location reads as an address: its import fails with a message naming it.
    const QString fileAddress = QStringLiteral("http://al:pw@nowhere.invalid/live/al/pw/list.m3u");
    const qint64 file = store_->db().insertSource(fileAddress, QStringLiteral("File"), SourceType::file);
    state_->dataVersion().bump();
    SourceCardsModel cards;
    cards.setState(state_.get());
    QCOMPARE(cards.data(cards.index(0), SourceCardsModel::LocationRole).toString(), maskSecrets(clear));
    QCOMPARE(cards.data(cards.index(0), SourceCardsModel::NameRole).toString(), maskSecrets(clear));

    QSignalSpy failed(&cards, &SourceCardsModel::refreshFailed);
    // As a file source it is looked up on disk and not requested, so the failure needs no network.
    cards.refresh(file);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, eventTimeout);
    // The message quotes the location, so it is masked on its way to the signal: four masks, two
    // before the host and two in the path.
    QCOMPARE(failed.first().first().toString(),
             withMasks(QStringLiteral("File not found: http://•:•@nowhere.invalid/live/•/•/list.m3u")));

    // The store keeps the addresses in clear.
    QCOMPARE(store_->db().sources().at(0).location, clear);
    QCOMPARE(store_->db().sources().at(0).name, clear);
    QCOMPARE(store_->db().sources().at(1).location, fileAddress);
}

// Runs the tests with an event loop but without a GUI, which is enough for models. The include
// after it brings in the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TestSourceDialog)
#include "tst_source_dialog.moc"
