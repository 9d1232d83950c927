/*
 * Checks how a playlist channel is matched to a channel of the TV guide. epgKey() reduces a name
 * or id to a comparison key, EpgResolver tries its rules in a fixed order over the guide's ids and
 * keys, and epgIdFor() applies the resolver to a Channel after ruling out files. The resolve and
 * epgIdFor rows share one constant guide, whose order matters because the first channel to claim a
 * key owns it. Absent values and "no match" are both written as none.
 */
#include "domain/epg_matcher.h"

#include <QtTest>

using OptionalText = std::optional<QString>;
// Needed so that QFETCH can read optional texts from the data rows.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// Stands for an absent input as well as for an expected result without a guide channel.
const OptionalText none;

// Decodes UTF-8 because some of the ids are Hebrew. some("") is a present but empty value, which
// is not the same as none.
OptionalText some(const char* text)
{
    return QString::fromUtf8(text);
}

// Built so that each rule gives a different answer from the rules after it: "bbc1" and "sport5"
// are claimed by more than one channel, and the Israeli channels are named only in Hebrew.
const QList<GuideChannel> guide{
    {"bbc1.uk", {"BBC One", "BBC 1"}},
    {"n1", {"News HD"}},
    {"n2", {"NEWS", "News Two"}},
    {"hdonly.tv", {"HD"}},
    {"sport.first", {"Sport 5"}},
    {"sport5.il", {}},
    {QString::fromUtf8("כאן 11"), {QString::fromUtf8("כאן 11")}},
    {"c12.il", {QString::fromUtf8("ערוץ 12")}},
    {"keshet.il", {QString::fromUtf8("קשת")}},
    {"reshet.il", {QString::fromUtf8("רשת 13"), QString::fromUtf8("רשת")}},
};

} // namespace

class TestEpgMatcher : public QObject {
    Q_OBJECT

private slots:
    void epgKey_data();
    void epgKey();
    void resolve_data();
    void resolve();
    void aliasesAreLookedUpFromThePlaylistSideOnly();
    void epgIdFor_data();
    void epgIdFor();
    void isEmpty();
};

// The key is lower-case text made only of letters and digits, with bracketed parts and stop words
// removed. isId adds two steps for ids: cut at the first @, then drop one two-letter ending after
// a dot.
void TestEpgMatcher::epgKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isId");
    QTest::addColumn<QString>("key");

    QTest::newRow("quality mark dropped") << "Kan 11 HD" << false << "kan11";
    QTest::newRow("id country suffix dropped") << "Kan11.il" << true << "kan11";
    // The same text as in the row above, but read as a name: the dot is just a separator and "il"
    // stays in the key.
    QTest::newRow("name keeps a country-like ending") << "Kan11.il" << false << "kan11il";
    QTest::newRow("hyphen and bracketed country") << "Channel-12 (IL)" << false << "channel12";
    // Nothing is left, so the key is empty. An empty key must never be used for matching, as the
    // resolver rows for the name "HD" show.
    QTest::newRow("only a quality mark") << "HD" << false << "";
    // The order matters: ".us" stands at the end only once "@HD" has been cut off.
    QTest::newRow("id before @, then suffix") << "CNN.us@HD" << true << "cnn";
    QTest::newRow("id before the first @") << "BBC@HD@x.uk" << true << "bbc";
    QTest::newRow("only one suffix removed") << "bbc.one.uk" << true << "bbcone";
    QTest::newRow("upper-case suffix") << "CNN.US" << true << "cnn";
    QTest::newRow("three letters are no suffix") << "CNN.usa" << true << "cnnusa";
    QTest::newRow("a digit is no suffix") << "abc.u1" << true << "abcu1";
    // The line break keeps ".uk" from being the end. A plain $ in a regular expression would also
    // match before a final line break and wrongly drop the suffix.
    QTest::newRow("suffix only at the very end") << "bbc.uk\n" << true << "bbcuk";
    QTest::newRow("parentheses and brackets") << "Sport 1 (IL) [backup]" << false << "sport1";
    // Without the closing parenthesis the text is not taken as a bracketed part, so its letters
    // stay in the key.
    QTest::newRow("unclosed parenthesis kept") << "News (IL" << false << "newsil";
    QTest::newRow("all stop tokens") << "Sport 4K UHD FHD SD Live TV" << false << "sport";
    // Stop words are compared with whole words: neither "HDTV" nor "Live24" loses a part.
    QTest::newRow("stop token inside a word kept") << "HDTV Live24" << false << "hdtvlive24";
    QTest::newRow("punctuation and symbols separate") << "A+B_C/D.E|F★G" << false << "abcdefg";
    // The vowel points vanish without splitting the word, and the two Hebrew words at the end are
    // dropped like "Live" in Latin script.
    QTest::newRow("hebrew points and stop tokens")
        << QString::fromUtf8("כָּאן 11 בשידור חי") << false << QString::fromUtf8("כאן11");
    QTest::newRow("hebrew live only") << QString::fromUtf8("שידור חי") << false << "";
    QTest::newRow("other scripts are letters")
        << QString::fromUtf8("Первый Канал") << false << QString::fromUtf8("первыйканал");
    QTest::newRow("empty") << "" << true << "";
}

void TestEpgMatcher::epgKey()
{
    QFETCH(QString, text);
    QFETCH(bool, isId);
    QFETCH(QString, key);
    // The :: picks the function under test; the method of the same name would hide it.
    QCOMPARE(::epgKey(text, isId), key);
}

// The order of the rules, strongest first: manual choice, exact tvg-id, tvg-id up to the @, key of
// the tvg-id, key of the name, aliases. Most rows set two rules against each other and expect the
// stronger one's answer.
void TestEpgMatcher::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OptionalText>("tvgId");
    QTest::addColumn<OptionalText>("manual");
    QTest::addColumn<OptionalText>("expected");

    // The manual value "-" means that the user wants no guide, so the search ends at once even
    // though the tvg-id would match exactly.
    QTest::newRow("manual no guide beats an exact tvg-id")
        << "BBC One" << some("bbc1.uk") << some("-") << none;
    // A manual id is final as well: if the guide doesn't have it, the result is none and not the
    // next best match.
    QTest::newRow("manual id missing from the guide never falls back")
        << "BBC One" << some("bbc1.uk") << some("gone.uk") << none;
    QTest::newRow("manual id in the guide") << "BBC One" << some("bbc1.uk") << some("n2") << some("n2");
    // The name alone would lead to n1, which owns the key "news"; the exact id n2 comes first.
    QTest::newRow("exact tvg-id before keys") << "News" << some("n2") << none << some("n2");
    QTest::newRow("tvg-id before @") << "" << some("bbc1.uk@SD") << none << some("bbc1.uk");
    // The key "sport5" belongs to sport.first, which stands earlier in the guide. Cutting at the @
    // and comparing the id exactly has to happen before keys are tried.
    QTest::newRow("tvg-id before @ beats the key owner")
        << "" << some("sport5.il@HD") << none << some("sport5.il");
    QTest::newRow("tvg-id in other case matches by key") << "" << some("BBC1.uk") << none << some("bbc1.uk");
    QTest::newRow("tvg-id key before name key") << "News" << some("BBC1.uk") << none << some("bbc1.uk");
    QTest::newRow("name key when the tvg-id is unknown")
        << "BBC One HD" << some("unknown.id") << none << some("bbc1.uk");
    QTest::newRow("empty tvg-id ignored") << "BBC One" << some("") << none << some("bbc1.uk");
    // "News HD" of n1 and "NEWS" of n2 both give the key "news". n1 comes first in the guide and
    // keeps it.
    QTest::newRow("first guide channel owns a shared key") << "News" << none << none << some("n1");
    QTest::newRow("further names are keys too") << "News Two" << none << none << some("n2");
    // The guide does hold a channel named "HD", but both keys are empty, and empty keys don't
    // match each other.
    QTest::newRow("name HD has no key") << "HD" << none << none << none;
    // That channel can still be reached through its id: "hdonly.tv" loses its suffix and gives the
    // key "hdonly".
    QTest::newRow("guide channel named HD found by its id")
        << "" << some("HDONLY") << none << some("hdonly.tv");
    QTest::newRow("hebrew name with points")
        << QString::fromUtf8("כָּאן 11 בשידור חי") << none << none << some("כאן 11");
    // No guide entry has the key "kan11"; a built-in alias leads from it to the Hebrew name.
    QTest::newRow("kan11 alias") << "Kan 11 HD" << none << none << some("כאן 11");
    QTest::newRow("keshet12 aliases tried in order") << "Keshet 12" << none << none << some("c12.il");
    QTest::newRow("channel12 alias") << "Channel-12 (IL)" << none << none << some("c12.il");
    QTest::newRow("reshet13 alias") << "Reshet 13" << none << none << some("reshet.il");
    QTest::newRow("channel13 alias from the tvg-id")
        << "" << some("Channel13.il") << none << some("reshet.il");
    // The plain keys of tvg-id and name are both tried before any alias. Otherwise the alias of
    // "channel13" would give reshet.il here.
    QTest::newRow("key of the name beats an alias of the tvg-id")
        << "BBC One" << some("Channel13.il") << none << some("bbc1.uk");
    QTest::newRow("no match") << "Unknown Channel" << some("nothing") << none << none;
}

void TestEpgMatcher::resolve()
{
    QFETCH(QString, name);
    QFETCH(OptionalText, tvgId);
    QFETCH(OptionalText, manual);
    QFETCH(OptionalText, expected);
    const EpgResolver resolver(guide);
    QCOMPARE(resolver.resolve(name, tvgId, manual), expected);
}

// Aliases lead from the playlist's key to the guide's names, not back. A guide with the Latin name
// is therefore not found by the Hebrew one, but still by its own key.
void TestEpgMatcher::aliasesAreLookedUpFromThePlaylistSideOnly()
{
    const EpgResolver latinGuide(QList<GuideChannel>{{"Kan 11", {"Kan 11"}}});
    QCOMPARE(latinGuide.resolve(QString::fromUtf8("כאן 11"), none, none), none);
    QCOMPARE(latinGuide.resolve("Kan 11", none, none), some("Kan 11"));
}

// Adds the rules that depend on the Channel itself: the kind of url, the original name and the
// stored choice, which is passed on as the manual value.
void TestEpgMatcher::epgIdFor_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<OptionalText>("originalName");
    QTest::addColumn<OptionalText>("tvgId");
    QTest::addColumn<OptionalText>("epgChoice");
    QTest::addColumn<OptionalText>("expected");

    const char* live = "http://stream.test/live/1.ts";
    QTest::newRow("live channel by tvg-id")
        << live << "X" << none << some("bbc1.uk") << none << some("bbc1.uk");
    // Tvg-id, name and even a stored choice would all match, yet a film file gets no guide.
    QTest::newRow("on-demand file never") << "http://h/movies/film.mp4"
                                          << "BBC One" << none << some("bbc1.uk") << some("bbc1.uk") << none;
    QTest::newRow("local file never") << "/videos/BBC One.mkv"
                                      << "BBC One" << none << none << none << none;
    // With an original name present, that name is matched and the custom one is ignored: "News"
    // would have given n1.
    QTest::newRow("custom name ignored")
        << live << "News" << some("BBC One") << none << none << some("bbc1.uk");
    // There is no second try with the custom name when the original one finds nothing, even though
    // the custom name is in the guide.
    QTest::newRow("custom name with nothing to match")
        << live << "BBC One" << some("Unknown") << none << none << none;
    QTest::newRow("stored choice") << live << "BBC One" << none << none << some("n2") << some("n2");
}

void TestEpgMatcher::epgIdFor()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(OptionalText, originalName);
    QFETCH(OptionalText, tvgId);
    QFETCH(OptionalText, epgChoice);
    QFETCH(OptionalText, expected);
    Channel channel;
    channel.url = url;
    channel.name = name;
    channel.originalName = originalName;
    channel.tvgId = tvgId;
    channel.epgChoice = epgChoice;
    QCOMPARE(::epgIdFor(EpgResolver(guide), channel), expected);
}

// An empty guide is a valid input: the resolver reports itself empty and resolve() gives none
// instead of failing.
void TestEpgMatcher::isEmpty()
{
    const EpgResolver empty({});
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.resolve("BBC One", some("bbc1.uk"), none), none);
    // A channel without names still counts, since its id alone can be matched.
    QVERIFY(!EpgResolver(QList<GuideChannel>{{"only.id", {}}}).isEmpty());
    QVERIFY(!EpgResolver(guide).isEmpty());
}

QTEST_APPLESS_MAIN(TestEpgMatcher)
#include "tst_epg_matcher.moc"
