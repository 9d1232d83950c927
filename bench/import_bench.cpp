// Times the playlist import as the app runs it (worker, own connection, its turn to write) on generated
// playlists of 100k and 500k entries, next to a plain insert of the same rows, and reports the peak
// memory of each import. Also times a re-import of the large playlist and imports of a second playlist
// into a store that already holds the large one. Each import also reports how long it kept another
// writer out of the store, as a probe on another connection sees it. Last, a playlist whose one entry
// has an information line of nearly 1 MiB with 150,000 distinct attribute names must import in time.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "bench_support.h"
#include "channel_inserter.h"
#include "channel_words.h"
#include "core/local_time_zone.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"
#include "data/db/write_turns.h"
#include "data/import/playlist_importer.h"
#include "data/import/playlist_reader.h"
#include "lock_probe.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One generated playlist: its size, its groups and the account its addresses carry.
struct PlaylistPlan {
    QByteArray label;
    qint64 entries = 0;
    int groups = 0;
    quint32 seed = 0;
    QString user;
    QString password;
};

// One playlist entry as the generator makes it and the file states it.
struct Entry {
    QString name;
    std::optional<QString> tvgId;
    std::optional<QString> logo;
    QString group;
    QString url;
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    std::optional<QString> catchup;
    std::optional<qint64> catchupDays;
};

// Makes a playlist's entries one at a time: the same plan always gives the same entries, so the
// baseline can rebuild the rows of a file without reading it.
class EntryGenerator {
public:
    explicit EntryGenerator(const PlaylistPlan& plan)
        : plan_(plan)
        , rng_(plan.seed)
    {
        nameGroups();
    }

    Entry next()
    {
        // Providers list a group's channels together.
        const QString& group = groups_[position_ * groups_.size() / plan_.entries];
        const bool israeli = group.startsWith(QLatin1String("IL"));
        Entry entry;
        entry.group = group;
        if (israeli && rng_.bounded(100) < 85) {
            nameHebrew(entry);
        } else {
            nameLatin(entry, israeli ? QStringLiteral("IL") : group.left(2));
        }
        if (rng_.bounded(100) < 85) {
            entry.logo = QStringLiteral("http://picons.example-cdn.net/logos/%1/%2.png")
                             .arg(group.left(2).toLower())
                             .arg(rng_.bounded(1, 60'000));
        }
        entry.url = QStringLiteral("http://line.example-tv.net:8080/live/%1/%2/%3.ts")
                        .arg(plan_.user, plan_.password)
                        .arg(200'000 + position_ * 3 + rng_.bounded(3));
        const int extra = rng_.bounded(100);
        if (extra < 2) {
            entry.userAgent = QStringLiteral("Mozilla/5.0 (SMART-TV; Linux; Tizen 6.0) AppleWebKit/537.36");
        } else if (extra < 3) {
            entry.referer = QStringLiteral("http://line.example-tv.net/");
        } else if (extra < 8) {
            entry.catchup = QStringLiteral("default");
            entry.catchupDays = rng_.bounded(1, 15);
        }
        ++position_;
        return entry;
    }

private:
    // Group names are unique within a playlist: the importer merges groups of the same name.
    void nameGroups()
    {
        QSet<QString> seen;
        while (groups_.size() < plan_.groups) {
            QString name = rng_.bounded(100) < 12
                               ? QStringLiteral("IL | ") + pick(rng_, hebrewWords)
                               : pick(rng_, countries) + QStringLiteral(" | ") + pick(rng_, topics);
            if (seen.contains(name)) {
                name += QLatin1Char(' ') + QString::number(rng_.bounded(2, 40));
            }
            if (!seen.contains(name)) {
                seen.insert(name);
                groups_.append(name);
            }
        }
    }

    QString withQuality(QString name)
    {
        const QString& quality = pick(rng_, qualities);
        return quality.isEmpty() ? name : name + QLatin1Char(' ') + quality;
    }

    void nameLatin(Entry& entry, const QString& country)
    {
        const QString& brand = pick(rng_, brands);
        const QString& topic = pick(rng_, topics);
        const QString number = rng_.bounded(2) == 0 ? QString::number(rng_.bounded(1, 100)) : QString();
        QString name = rng_.bounded(10) < 7 ? country + QStringLiteral(": ") : QString();
        name += brand + QLatin1Char(' ') + topic;
        if (!number.isEmpty()) {
            name += QLatin1Char(' ') + number;
        }
        entry.name = withQuality(name);
        if (rng_.bounded(100) < 75) {
            entry.tvgId = QString(brand).remove(QLatin1Char(' ')) + topic + number + QLatin1Char('.') +
                          country.toLower();
        }
    }

    void nameHebrew(Entry& entry)
    {
        QString name = rng_.bounded(2) == 0 ? QStringLiteral("IL: ") : QString();
        name += pick(rng_, rng_.bounded(100) < 15 ? pointedHebrewWords : hebrewWords);
        name += QLatin1Char(' ') + pick(rng_, hebrewWords);
        if (rng_.bounded(10) < 6) {
            name += QLatin1Char(' ') + QString::number(rng_.bounded(1, 30));
        }
        entry.name = withQuality(name);
        if (rng_.bounded(100) < 75) {
            entry.tvgId = QStringLiteral("ch%1.il").arg(rng_.bounded(1, 3000));
        }
    }

    const PlaylistPlan& plan_;
    QRandomGenerator rng_;
    QStringList groups_;
    qint64 position_ = 0;
};

// Writes the playlist entry by entry, so the file never exists in memory whole.
void writePlaylist(const PlaylistPlan& plan, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    QTextStream out(&file);
    out << "#EXTM3U url-tvg=\"http://line.example-tv.net:8080/xmltv.php?username=" << plan.user
        << "&password=" << plan.password << "\"\n";
    EntryGenerator generator(plan);
    for (qint64 i = 0; i < plan.entries; ++i) {
        const Entry entry = generator.next();
        out << "#EXTINF:-1 tvg-id=\"" << entry.tvgId.value_or(QString()) << "\" tvg-name=\"" << entry.name
            << "\" tvg-logo=\"" << entry.logo.value_or(QString()) << "\" group-title=\"" << entry.group
            << '"';
        if (entry.catchup) {
            out << " catchup=\"" << *entry.catchup << "\" catchup-days=\"" << *entry.catchupDays << '"';
        }
        out << ',' << entry.name << '\n';
        if (entry.userAgent) {
            out << "#EXTVLCOPT:http-user-agent=" << *entry.userAgent << '\n';
        }
        if (entry.referer) {
            out << "#EXTVLCOPT:http-referrer=" << *entry.referer << '\n';
        }
        out << entry.url << '\n';
    }
    out.flush();
    if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// A playlist's rows as the importer would store them, held in memory for the baseline.
struct Rows {
    QStringList groups;
    std::vector<NewChannel> channels;
    std::vector<int> groupOfChannel;
};

Rows makeRows(const PlaylistPlan& plan, qint64 sourceId)
{
    Rows rows;
    QHash<QString, int> groupIndex;
    EntryGenerator generator(plan);
    rows.channels.reserve(plan.entries);
    rows.groupOfChannel.reserve(plan.entries);
    for (qint64 position = 0; position < plan.entries; ++position) {
        Entry entry = generator.next();
        auto group = groupIndex.find(entry.group);
        if (group == groupIndex.end()) {
            group = groupIndex.insert(entry.group, int(rows.groups.size()));
            rows.groups.append(entry.group);
        }
        NewChannel channel;
        channel.sourceId = sourceId;
        channel.nameNorm = normalizeName(entry.name);
        channel.ckey = entry.tvgId.value_or(QString()) + QLatin1Char('|') + channel.nameNorm;
        channel.tvgId = std::move(entry.tvgId);
        channel.name = std::move(entry.name);
        channel.logo = std::move(entry.logo);
        channel.url = std::move(entry.url);
        channel.userAgent = std::move(entry.userAgent);
        channel.referer = std::move(entry.referer);
        channel.catchup = std::move(entry.catchup);
        channel.catchupDays = entry.catchupDays;
        channel.sortOrder = position;
        rows.channels.push_back(std::move(channel));
        rows.groupOfChannel.push_back(*group);
    }
    return rows;
}

// The least an import can cost: the same rows written through the same statements in one
// transaction of a second connection with a 128 MB page cache, with nothing to read, parse or delete.
double timeBaseline(const QString& databasePath, qint64 sourceId, Rows& rows)
{
    auto db = SqliteConnection::open(databasePath);
    db.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    SqliteTransaction transaction(db);
    ChannelInserter inserter(db);
    QElapsedTimer timer;
    timer.start();
    std::vector<qint64> categoryIds;
    categoryIds.reserve(rows.groups.size());
    for (qsizetype i = 0; i < rows.groups.size(); ++i) {
        categoryIds.push_back(inserter.insertCategory(sourceId, rows.groups[i], i));
    }
    for (size_t i = 0; i < rows.channels.size(); ++i) {
        rows.channels[i].categoryId = categoryIds[rows.groupOfChannel[i]];
        inserter.insertChannel(rows.channels[i]);
    }
    transaction.commit();
    return timer.nsecsElapsed() / 1e6;
}

// One import's time and memory, and the longest time meanwhile that another writer could not begin.
struct ImportRun {
    MeasuredRun measured;
    double lockHeldMs = 0;
};

ImportRun timeImport(const QString& databasePath, const Source& source, qint64 expected)
{
    QNetworkAccessManager http;
    WriteTurns turns;
    PlaylistImporter importer(databasePath, http, turns);
    ImportResult result;
    LockProbe probe(databasePath);
    ImportRun run;
    run.measured = measureRun([&] { result = waitForTask(importer.import(source)); });
    run.lockHeldMs = probe.stop();
    if (result.channels != expected || result.skipped != 0) {
        throw std::runtime_error("the import stored " + std::to_string(result.channels) + " of " +
                                 std::to_string(expected) + " entries and skipped " +
                                 std::to_string(result.skipped));
    }
    return run;
}

void printImport(const QByteArray& name, const ImportRun& run)
{
    printFigure(name + "_ms", run.measured.ms, "ms");
    printFigure(name + "_lock_held_ms", run.lockHeldMs, "ms");
}

Source addFileSource(AppDatabase& store, const QString& playlist, const QString& name)
{
    const qint64 id = store.insertSource(playlist, name, SourceType::file);
    for (const Source& source : store.sources()) {
        if (source.id == id) {
            return source;
        }
    }
    throw std::runtime_error("the new source is not listed");
}

QString playlistPath(const QTemporaryDir& dir, const PlaylistPlan& plan)
{
    return dir.filePath(QStringLiteral("playlist_%1.m3u").arg(QString::fromLatin1(plan.label)));
}

// Imports the playlist into the empty store, then inserts the same rows into another new store, and
// reports both. Returns the source the playlist went to.
Source measureFreshImport(const QTemporaryDir& dir, const PlaylistPlan& plan, AppDatabase& store,
                          const QString& databasePath)
{
    const QByteArray label = plan.label;
    const Source source = addFileSource(store, playlistPath(dir, plan), QStringLiteral("Playlist ") + label);

    std::fprintf(stderr, "importing %s\n", label.constData());
    const ImportRun imported = timeImport(databasePath, source, plan.entries);
    const MeasuredRun& run = imported.measured;
    printImport("import_" + label, imported);
    printFigure("import_" + label + "_entries_per_s", plan.entries / (run.ms / 1000.0), "entries/s", 0);
    printFigure("import_" + label + "_peak_rss_mb", run.peakMb - run.residentBeforeMb, "MB");
    printFigure("import_" + label + "_vmhwm_mb", run.peakMb, "MB");

    std::fprintf(stderr, "building the baseline rows of %s\n", label.constData());
    const QString baselinePath =
        dir.filePath(QStringLiteral("baseline_%1.db").arg(QString::fromLatin1(label)));
    const auto baselineStore = AppDatabase::open(baselinePath);
    const qint64 baselineSource =
        baselineStore->insertSource(playlistPath(dir, plan), QStringLiteral("Baseline"), SourceType::file);
    Rows rows = makeRows(plan, baselineSource);
    std::fprintf(stderr, "inserting the baseline rows of %s\n", label.constData());
    const double baselineMs = timeBaseline(baselinePath, baselineSource, rows);
    printFigure("baseline_" + label + "_ms", baselineMs, "ms");
    printFigure("import_baseline_ratio_" + label, run.ms / baselineMs, "ratio", 2);
    return source;
}

// One entry whose information line is just under the longest line read, with 150,000 distinct
// attribute names of three characters: a scan that compares each name with all those before it
// takes minutes here.
void measureHostileLine(const QTemporaryDir& dir)
{
    const char* const keyChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    QByteArray line = "#EXTINF:-1";
    for (int i = 0; i < 150'000; ++i) {
        line += ' ';
        line += keyChars[i / (64 * 64)];
        line += keyChars[i / 64 % 64];
        line += keyChars[i % 64];
        line += "=1";
    }
    line += ",Hostile";
    if (line.size() >= PlaylistReader::maxLineLength) {
        throw std::runtime_error("the hostile line is longer than the importer reads");
    }
    const QString playlist = dir.filePath(QStringLiteral("hostile_line.m3u"));
    QFile file(playlist);
    if (!file.open(QIODevice::WriteOnly) || file.write("#EXTM3U\n" + line + "\nhttp://s/1\n") < 0) {
        throw std::runtime_error("cannot write the hostile playlist");
    }
    file.close();

    const QString databasePath = dir.filePath(QStringLiteral("hostile_line.db"));
    const auto store = AppDatabase::open(databasePath);
    const Source source = addFileSource(*store, playlist, QStringLiteral("Hostile"));
    std::fprintf(stderr, "importing the hostile line\n");
    const ImportRun run = timeImport(databasePath, source, 1);
    printFigure("import_hostile_line_ms", run.measured.ms, "ms");
    constexpr double limitMs = 5'000;
    if (run.measured.ms > limitMs) {
        throw std::runtime_error("the hostile line took longer than 5 s to import");
    }
}

void run(const QTemporaryDir& dir)
{
    const PlaylistPlan small{
        "100k", 100'000, 300, 1'001, QStringLiteral("u8731924"), QStringLiteral("Xk29pQ7v")};
    const PlaylistPlan large{
        "500k", 500'000, 600, 5'005, QStringLiteral("line_55120"), QStringLiteral("r7TmQ2sw")};
    const PlaylistPlan other{
        "other_100k", 100'000, 250, 7'007, QStringLiteral("eu-4471"), QStringLiteral("p4ssW0rd")};
    for (const PlaylistPlan* plan : {&small, &large, &other}) {
        std::fprintf(stderr, "writing the %s playlist\n", plan->label.constData());
        writePlaylist(*plan, playlistPath(dir, *plan));
    }
    for (const PlaylistPlan* plan : {&small, &large}) {
        printFigure("playlist_" + plan->label + "_file_mb",
                    QFileInfo(playlistPath(dir, *plan)).size() / (1024.0 * 1024.0), "MB");
    }

    // Each store stays open meanwhile, as the app's own connection does.
    {
        const QString smallPath = dir.filePath(QStringLiteral("import_100k.db"));
        const auto store = AppDatabase::open(smallPath);
        measureFreshImport(dir, small, *store, smallPath);
    }
    const QString largePath = dir.filePath(QStringLiteral("import_500k.db"));
    const auto store = AppDatabase::open(largePath);
    const Source largeSource = measureFreshImport(dir, large, *store, largePath);

    // The importer first deletes what the source held.
    std::fprintf(stderr, "re-importing 500k\n");
    printImport("reimport_500k", timeImport(largePath, largeSource, large.entries));

    // Another source's rows are in every table and index this import writes or deletes from.
    const Source otherSource = addFileSource(*store, playlistPath(dir, other), QStringLiteral("Other"));
    std::fprintf(stderr, "importing another 100k beside 500k\n");
    printImport("import_100k_beside_500k", timeImport(largePath, otherSource, other.entries));
    std::fprintf(stderr, "re-importing the other 100k beside 500k\n");
    printImport("reimport_100k_beside_500k", timeImport(largePath, otherSource, other.entries));

    measureHostileLine(dir);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does.
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times playlist imports of generated playlists."));
    parser.addHelpOption();
    const QCommandLineOption keepOption(
        QStringLiteral("keep"),
        QStringLiteral("Keep the playlists and stores, to study plans, and say where."));
    parser.addOption(keepOption);
    parser.process(app);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "import_bench: cannot create a temporary folder\n");
        return 1;
    }
    if (parser.isSet(keepOption)) {
        dir.setAutoRemove(false);
        std::fprintf(stderr, "keeping the files in %s\n", qPrintable(dir.path()));
    }
    try {
        run(dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "import_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
