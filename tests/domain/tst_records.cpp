/*
 * Checks the plain records of the domain: programme timing, channel identity, filter copies,
 * display names and text forms. The timing test is driven by data rows relative to one fixed
 * start; the others build their values in place. Together they fix rules that other code can rely
 * on, such as half-open programme times, equality of channels by id alone and copies that keep
 * whatever is not given.
 */
#include "domain/channel.h"
#include "domain/channel_filter.h"
#include "domain/guide_channel.h"
#include "domain/import_result.h"
#include "domain/programme.h"
#include "domain/source_entry.h"
#include "domain/source_type.h"

#include <QtTest>
#include <unordered_set>

namespace {

// A fixed instant on a full second, so results don't depend on the clock and the row offsets are
// the exact distance from the start.
const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// Returns what a value prints through its QDebug operator. The temporary QDebug ends with its
// statement, so the text is complete when it is read; trimmed() removes the space that QDebug may
// add after a value.
template <typename T>
QString debugText(const T& value)
{
    QString text;
    QDebug(&text) << value;
    return text.trimmed();
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void programmeTiming_data();
    void programmeTiming();
    void channelIdentityIsTheIdAlone();
    void copyWithKeepsWhatIsNotGiven();
    void guideChannelDisplayName();
    void textForms();
};

// A programme is on from its start up to, but not including, its stop. Progress is elapsed whole
// seconds divided by the length, held between 0 and 1 for times outside the programme.
void TestRecords::programmeTiming_data()
{
    QTest::addColumn<qint64>("stopSeconds");
    QTest::addColumn<qint64>("atMs");
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("progress");

    QTest::newRow("at start") << 180LL << 0LL << true << 0.0;
    QTest::newRow("halfway") << 180LL << 90'000LL << true << 0.5;
    // 179,999 ms count as 179 full seconds, so progress is 179/180 and does not yet reach 1.
    QTest::newRow("just before stop") << 180LL << 179'999LL << true << 179.0 / 180.0;
    // At the stop itself the programme is over, which lets the next one start at the same instant
    // without both being on.
    QTest::newRow("at stop") << 180LL << 180'000LL << false << 1.0;
    QTest::newRow("before start") << 180LL << -5'000LL << false << 0.0;
    QTest::newRow("after stop") << 180LL << 900'000LL << false << 1.0;
    // A short programme makes the rounding visible: 1,999 ms of 3 s gives 1/3, while unrounded
    // milliseconds would give about 0.67.
    QTest::newRow("partial seconds truncate") << 3LL << 1'999LL << true << 1.0 / 3.0;
}

void TestRecords::programmeTiming()
{
    QFETCH(qint64, stopSeconds);
    QFETCH(qint64, atMs);
    QFETCH(bool, on);
    QFETCH(double, progress);

    const Programme programme{start, start.addSecs(stopSeconds), QStringLiteral("News"), {}, {}, {}};
    const QDateTime at = start.addMSecs(atMs);
    QCOMPARE(programme.isOnAt(at), on);
    QCOMPARE(programme.progressAt(at), progress);
}

// Two channels are equal when their ids are, whatever their names. Code that has to notice a
// renamed channel can't use == for it.
void TestRecords::channelIdentityIsTheIdAlone()
{
    Channel a;
    a.id = 7;
    a.name = QStringLiteral("BBC One");
    Channel renamed = a;
    renamed.name = QStringLiteral("My BBC");
    renamed.originalName = QStringLiteral("BBC One");
    Channel other = a;
    other.id = 8;

    QCOMPARE(a, renamed);
    // Equal values must have equal hashes, or sets would keep both. QSet uses qHash and
    // std::unordered_set uses std::hash, so both have to follow the id.
    QCOMPARE(qHash(a), qHash(renamed));
    QCOMPARE(std::hash<Channel>{}(a), std::hash<Channel>{}(renamed));
    QVERIFY(!(a == other));

    // a and renamed fall together under id 7, and other adds id 8, which leaves two elements out
    // of three.
    const QSet<Channel> qtSet{a, renamed, other};
    QCOMPARE(qtSet.size(), 2);
    const std::unordered_set<Channel> stdSet{a, renamed, other};
    QCOMPARE(stdSet.size(), size_t{2});
}

void TestRecords::copyWithKeepsWhatIsNotGiven()
{
    // Every field is set to something other than its default, so a field that copyWith forgets
    // would fall back and be noticed.
    ChannelFilter filter;
    filter.kind = ChannelListKind::category;
    filter.categoryId = 4;
    filter.sourceId = 2;
    filter.includeHidden = true;
    filter.hideFailed = true;

    const ChannelFilter searched = filter.copyWith(QStringLiteral("bbc"));
    QCOMPARE(searched.query, QStringLiteral("bbc"));
    QCOMPARE(searched.includeHidden, true);
    QCOMPARE(searched.hideFailed, true);
    QCOMPARE(searched.kind, ChannelListKind::category);
    QCOMPARE(searched.categoryId, std::optional<qint64>(4));
    QCOMPARE(searched.sourceId, std::optional<qint64>(2));

    // An explicit false must be told apart from an absent value: includeHidden is switched off,
    // while query and hideFailed are kept.
    const ChannelFilter shown = searched.copyWith(std::nullopt, false, std::nullopt);
    QCOMPARE(shown.query, QStringLiteral("bbc"));
    QCOMPARE(shown.includeHidden, false);
    QCOMPARE(shown.hideFailed, true);

    // A fresh filter restricts nothing by category, source or query, and both flags are off.
    const ChannelFilter initial;
    QCOMPARE(initial.kind, ChannelListKind::all);
    QVERIFY(!initial.categoryId && !initial.sourceId);
    QVERIFY(initial.query.isEmpty() && !initial.includeHidden && !initial.hideFailed);
}

// The first name is shown, and the id stands in when the guide gives no names.
void TestRecords::guideChannelDisplayName()
{
    QCOMPARE((GuideChannel{QStringLiteral("bbc1.uk"), {}}).displayName(), QStringLiteral("bbc1.uk"));
    QCOMPARE((GuideChannel{QStringLiteral("bbc1.uk"), {QStringLiteral("BBC One"), QStringLiteral("BBC 1")}})
                 .displayName(),
             QStringLiteral("BBC One"));
}

void TestRecords::textForms()
{
    QCOMPARE(debugText(SourceType::folder), QStringLiteral("SourceType.folder"));
    QCOMPARE(debugText(ChannelListKind::favorites), QStringLiteral("ChannelListKind.favorites"));
    QCOMPARE((SourceEntry{QStringLiteral("Main"), QStringLiteral("http://a/b.m3u")}).toString(),
             QStringLiteral("Main -> http://a/b.m3u"));
    const ImportException failure(QStringLiteral("HTTP 404"));
    QCOMPARE(failure.message(), QStringLiteral("HTTP 404"));
    // what() returns bytes, which are read back as UTF-8 and must carry the same text as
    // message().
    QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("HTTP 404"));
    // Converting a type to its name and back must return the same type, so a name that was written
    // out can be read again.
    for (auto type : {SourceType::url, SourceType::file, SourceType::folder}) {
        QCOMPARE(sourceTypeFromName(sourceTypeName(type)), std::optional(type));
    }
    // The lookup respects case, and an unknown name gives nullopt instead of some default type.
    QCOMPARE(sourceTypeFromName(QStringLiteral("URL")), std::nullopt);
}

// Provides a QCoreApplication and no GUI for the run.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
