/*
 * Checks which interface language follows from a stored setting and the languages a system asks
 * for, and what choosing one writes back. Both tests run once per row of their tables, with a new
 * TestStore per row so that no setting carries over. One puts a row through resolveLocale and then
 * through a LocaleNotifier reading a real database; the other calls set(), waits for the writer
 * and reads the result from the database and from a second notifier.
 */
#include "app/locale_notifier.h"
#include "app/resolve_locale.h"
#include "store_writes.h"
#include "test_store.h"

#include <QtTest>

using OptionalText = std::optional<QString>;

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedLocale_data();
    void storedLocale();
    void set_data();
    void set();
};

// Process-wide, so it holds for both tests: a row such as "nothing stored", with an empty system
// list, would give "he" instead of "en" if the default locale were consulted.
void TestLocale::initTestCase()
{
    // A Hebrew default locale is not the system's language: only what the system asks for counts.
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
}

void TestLocale::storedLocale_data()
{
    QTest::addColumn<OptionalText>("stored");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    const QStringList hebrewSystem{"he-IL", "he"};
    QTest::newRow("nothing stored") << OptionalText() << none << "en";
    QTest::newRow("empty") << OptionalText("") << hebrewSystem << "en";
    QTest::newRow("English") << OptionalText("en") << hebrewSystem << "en";
    QTest::newRow("Hebrew") << OptionalText("he") << none << "he";
    QTest::newRow("legacy code of Hebrew") << OptionalText("iw") << none << "he";
    // Any stored value shuts out the system's languages, even one that cannot be shown: "fr" over
    // a Hebrew system gives "en", where nothing stored would give "he".
    QTest::newRow("unsupported language") << OptionalText("fr") << hebrewSystem << "en";
    // Region forms count only when they come from the system: "iw_IL" there gives "he", while a
    // stored "he_IL" falls back to "en".
    QTest::newRow("region form is not a language code") << OptionalText("he_IL") << none << "en";
    QTest::newRow("region form with a hyphen") << OptionalText("he-IL") << none << "en";
    QTest::newRow("codes compare exactly") << OptionalText("HE") << none << "en";
    QTest::newRow("legacy codes compare exactly") << OptionalText("IW") << none << "en";
    QTest::newRow("not trimmed") << OptionalText(" he") << none << "en";
    QTest::newRow("a Hebrew system") << OptionalText() << hebrewSystem << "he";
    QTest::newRow("a system asking for Hebrew in the legacy code")
        << OptionalText() << QStringList{"iw_IL"} << "he";
    // Order decides: both French entries are passed over, "he-IL" matches, and "en-US" behind it
    // is not reached.
    QTest::newRow("the system's first language the interface speaks")
        << OptionalText() << QStringList{"fr-FR", "fr", "he-IL", "en-US"} << "he";
    QTest::newRow("a system in a language the interface lacks")
        << OptionalText() << QStringList{"fr-FR", "fr"} << "en";
    QTest::newRow("an English system") << OptionalText() << QStringList{"en-GB", "he"} << "en";
    QTest::newRow("the C locale") << OptionalText() << QStringList{"C"} << "en";
}

// Start-up reads the setting, so each stored value goes through a real store as well.
void TestLocale::storedLocale()
{
    QFETCH(OptionalText, stored);
    QFETCH(QStringList, system);
    QFETCH(QString, expected);

    QCOMPARE(resolveLocale(stored, system), expected);

    TestStore store;
    if (stored)
        store.db().setSetting("locale", stored);
    StoreWriter writer(store.path());
    const LocaleNotifier notifier(store.db(), writer, system);
    QCOMPARE(notifier.locale(), expected);
    // Read by name through the meta-object as well, since a property missing there would give an
    // empty text while the getter still worked.
    QCOMPARE(notifier.property("locale").toString(), expected);
    QCOMPARE(notifier.rightToLeft(), expected == "he");
    // Reading never rewrites what the user or the command line stored: the system's language is
    // followed while the user has chosen none.
    QCOMPARE(store.db().getSetting("locale"), stored);
}

void TestLocale::set_data()
{
    QTest::addColumn<OptionalText>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expectedStored");
    QTest::addColumn<QString>("expected");
    // Whether localeChanged fires depends on the language shown, not on the stored text: going
    // from "iw" to "he" rewrites the setting but emits nothing.
    QTest::addColumn<bool>("changes");

    QTest::newRow("first choice") << OptionalText() << "he"
                                  << "he"
                                  << "he" << true;
    QTest::newRow("back to English") << OptionalText("he") << "en"
                                     << "en"
                                     << "en" << true;
    QTest::newRow("legacy code stored as its current form") << OptionalText() << "iw"
                                                            << "he"
                                                            << "he" << true;
    QTest::newRow("same language is no change") << OptionalText("iw") << "he"
                                                << "he"
                                                << "he" << false;
    QTest::newRow("unsupported stored as given, shown in English") << OptionalText("he") << "fr"
                                                                   << "fr"
                                                                   << "en" << true;
    QTest::newRow("unsupported over English is no change") << OptionalText() << "fr"
                                                           << "fr"
                                                           << "en" << false;
}

void TestLocale::set()
{
    QFETCH(OptionalText, stored);
    QFETCH(QString, chosen);
    QFETCH(QString, expectedStored);
    QFETCH(QString, expected);
    QFETCH(bool, changes);

    TestStore store;
    if (stored)
        store.db().setSetting("locale", stored);
    StoreWriter writer(store.path());
    // With an empty system list, a row with nothing stored starts in "en", so choosing "he" is a
    // change and choosing "fr" is not.
    LocaleNotifier notifier(store.db(), writer, {});
    QSignalSpy spy(&notifier, &LocaleNotifier::localeChanged);

    notifier.set(chosen);

    QCOMPARE(notifier.locale(), expected);
    QCOMPARE(spy.count(), changes ? 1 : 0);
    // The language and the signal are checked before this wait because they must hold as soon as
    // set() returns; the database is read only once the write is through.
    waitForWrites(writer);
    QCOMPARE(store.db().getSetting("locale"), OptionalText(expectedStored));
    // The next run starts in the chosen language, whatever the system's is.
    QCOMPARE(LocaleNotifier(store.db(), writer, {"he-IL"}).locale(), expected);
}

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
