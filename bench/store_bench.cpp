// Fills a store the size of a large user's (500k channels over three sources, by default) and times
// the queries behind the channel list on it, through the same calls the app makes.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "app/channel_list_model.h"
#include "bench_support.h"
#include "channel_words.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "data/db/channel_inserter.h"
#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <malloc.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <stdexcept>
#include <time.h>
#include <vector>

namespace {

constexpr qint64 defaultChannels = 500'000;
constexpr int runs = 5;

struct SourcePlan {
    QString name;
    qint64 channels = 0;
    int groups = 0;
    int hebrewGroupPercent = 0;
    QString user;
    QString password;
};

// A channel or group of one source, named as the user's choices name it.
struct Ref {
    qint64 sourceId = 0;
    QString key;
};

// What the user has done to the generated channels.
struct Prefs {
    std::vector<Ref> hidden;
    std::vector<Ref> failed;
    std::vector<Ref> favourites;
    std::vector<Ref> renamed;
    std::vector<Ref> hiddenGroups;
};

struct Timing {
    double medianMs = 0;
    qint64 rows = 0;
};

QString withQuality(QRandomGenerator& rng, QString name)
{
    const QString& quality = pick(rng, qualities);
    return quality.isEmpty() ? name : name + QLatin1Char(' ') + quality;
}

// Group names are unique within a source: the store merges groups of the same name.
QStringList groupNames(QRandomGenerator& rng, int count, int hebrewPercent)
{
    QStringList names;
    QSet<QString> seen;
    while (names.size() < count) {
        QString name = rng.bounded(100) < hebrewPercent
                           ? QStringLiteral("IL | ") + pick(rng, hebrewWords)
                           : pick(rng, countries) + QStringLiteral(" | ") + pick(rng, topics);
        if (seen.contains(name)) {
            name += QLatin1Char(' ') + QString::number(rng.bounded(2, 100));
        }
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

void nameLatin(QRandomGenerator& rng, const QString& country, NewChannel& channel)
{
    const QString& brand = pick(rng, brands);
    const QString& topic = pick(rng, topics);
    const QString number = rng.bounded(2) == 0 ? QString::number(rng.bounded(1, 100)) : QString();
    QString name = rng.bounded(10) < 7 ? country + QStringLiteral(": ") : QString();
    name += brand + QLatin1Char(' ') + topic;
    if (!number.isEmpty()) {
        name += QLatin1Char(' ') + number;
    }
    channel.name = withQuality(rng, name);
    if (rng.bounded(100) < 80) {
        channel.tvgId =
            QString(brand).remove(QLatin1Char(' ')) + topic + number + QLatin1Char('.') + country.toLower();
    }
}

void nameHebrew(QRandomGenerator& rng, NewChannel& channel)
{
    QString name = rng.bounded(2) == 0 ? QStringLiteral("IL: ") : QString();
    name += pick(rng, rng.bounded(100) < 15 ? pointedHebrewWords : hebrewWords);
    name += QLatin1Char(' ') + pick(rng, hebrewWords);
    if (rng.bounded(10) < 6) {
        name += QLatin1Char(' ') + QString::number(rng.bounded(1, 30));
    }
    channel.name = withQuality(rng, name);
    if (rng.bounded(100) < 80) {
        channel.tvgId = QStringLiteral("ch%1.il").arg(rng.bounded(1, 3000));
    }
}

NewChannel makeChannel(QRandomGenerator& rng, const SourcePlan& plan, const QString& group, qint64 position)
{
    const QString country = group.left(2);
    NewChannel channel;
    if (rng.bounded(100) < (country == QLatin1String("IL") ? 85 : 3)) {
        nameHebrew(rng, channel);
    } else {
        nameLatin(rng, country, channel);
    }
    channel.nameNorm = normalizeName(channel.name);
    channel.ckey = channel.tvgId.value_or(QString()) + QLatin1Char('|') + channel.nameNorm;
    if (rng.bounded(100) < 85) {
        channel.logo = QStringLiteral("http://picons.example-cdn.net/%1/%2.png")
                           .arg(country.toLower())
                           .arg(rng.bounded(1, 50'000));
    }
    channel.url = QStringLiteral("http://line.example-tv.net:8080/live/%1/%2/%3.ts")
                      .arg(plan.user, plan.password)
                      .arg(position + 100'000);
    channel.sortOrder = position;
    return channel;
}

void pickPrefs(QRandomGenerator& rng, const Ref& channel, Prefs& prefs)
{
    // Per 200,000 channels: 2,000 hidden, 1,000 failed, 80 favourites, 40 renamed.
    const int draw = rng.bounded(200'000);
    if (draw < 2'000) {
        prefs.hidden.push_back(channel);
    } else if (draw < 3'000) {
        prefs.failed.push_back(channel);
    } else if (draw < 3'080) {
        prefs.favourites.push_back(channel);
    } else if (draw < 3'120) {
        prefs.renamed.push_back(channel);
    }
}

// Writes every source's groups and channels in one transaction on a second connection, set up
// the way the playlist importer sets up its own.
Prefs fillStore(const QString& path, const std::vector<SourcePlan>& plans,
                const std::vector<qint64>& sourceIds, QRandomGenerator& rng)
{
    SqliteConnection db = SqliteConnection::open(path);
    db.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    SqliteTransaction transaction(db, SqliteTransaction::Mode::immediate);
    ChannelInserter inserter(db);
    Prefs prefs;
    for (size_t s = 0; s < plans.size(); ++s) {
        const SourcePlan& plan = plans[s];
        const qint64 sourceId = sourceIds[s];
        const QStringList groups = groupNames(rng, plan.groups, plan.hebrewGroupPercent);
        for (int i = 0; i < 3; ++i) {
            prefs.hiddenGroups.push_back({sourceId, pick(rng, groups)});
        }
        qint64 categoryId = 0;
        qint64 currentGroup = -1;
        for (qint64 position = 0; position < plan.channels; ++position) {
            // Playlists list a group's channels together.
            const qint64 group = position * groups.size() / plan.channels;
            if (group != currentGroup) {
                currentGroup = group;
                categoryId = inserter.insertCategory(sourceId, groups[group], group);
            }
            NewChannel channel = makeChannel(rng, plan, groups[group], position);
            channel.sourceId = sourceId;
            channel.categoryId = categoryId;
            inserter.insertChannel(channel);
            pickPrefs(rng, {sourceId, channel.ckey}, prefs);
        }
    }
    // As the playlist importer does at the end of every import.
    db.exec(QStringLiteral("ANALYZE channels"));
    transaction.commit();
    return prefs;
}

void applyPrefs(AppDatabase& db, const Prefs& prefs, QRandomGenerator& rng)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const Ref& ref : prefs.hidden) {
        db.setChannelHidden(ref.sourceId, ref.key, true);
    }
    for (const Ref& ref : prefs.failed) {
        db.setChannelFailed(ref.sourceId, ref.key, now.addSecs(-rng.bounded(6 * 24 * 3600)));
    }
    for (const Ref& ref : prefs.favourites) {
        db.setFavorite(ref.sourceId, ref.key, true);
    }
    int renamed = 0;
    for (const Ref& ref : prefs.renamed) {
        db.setChannelName(ref.sourceId, ref.key, QStringLiteral("My channel %1").arg(++renamed));
    }
    for (const Ref& ref : prefs.hiddenGroups) {
        db.setGroupHidden(ref.sourceId, ref.key, true);
    }
}

// Resident memory once the allocator has handed its free pages back, so that memory freed by
// earlier work (or by SQLite after a query) does not blur a delta.
qint64 residentBytes()
{
    malloc_trim(0);
    return qint64(statusMb("VmRSS") * 1024 * 1024);
}

// Bytes handed out by the allocator and not yet given back, over the arenas of all threads: what is
// held, apart from the free pages an arena keeps for later.
qint64 heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

template <typename T>
qint64 rowCount(const QList<T>& rows)
{
    return rows.size();
}

qint64 rowCount(qint64 count)
{
    return count;
}

// The median of a few runs: the first run reads the file into the page cache, and one slow run
// from a busy machine should not decide the figure.
template <typename Query>
Timing timeQuery(Query query)
{
    std::vector<double> ms;
    qint64 rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto result = query();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        // Freeing the list is left out of the time: the app frees the old list after showing the new one.
        rows = rowCount(result);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], rows};
}

template <typename Query>
void report(const QByteArray& name, Query query)
{
    const Timing timing = timeQuery(query);
    printFigure(name + "_median_ms", timing.medianMs, "ms");
    printFigure(name + "_rows", double(timing.rows), "rows", 0);
}

// The resident memory a list costs while it is held, per row.
template <typename Query>
double bytesPerRow(Query query)
{
    // A first run fills SQLite's page cache, which the connection keeps whatever list is held.
    query();
    const qint64 before = residentBytes();
    const auto rows = query();
    const qint64 after = residentBytes();
    return rows.isEmpty() ? 0.0 : double(after - before) / rows.size();
}

void measure(AppDatabase& store, qint64 largestSourceId)
{
    const ChannelFilter all;
    const auto search = [&](const QString& text) { return all.copyWith(text); };

    printFigure("list_all_ids_bytes_per_row",
                bytesPerRow([&] { return store.channelIds(std::nullopt, all); }), "bytes");
    printFigure("list_all_full_bytes_per_row", bytesPerRow([&] { return store.channels(std::nullopt, all); }),
                "bytes");

    std::fprintf(stderr, "timing queries, %d runs each\n", runs);
    report("list_all_full", [&] { return store.channels(std::nullopt, all); });
    report("list_all_ids", [&] { return store.channelIds(std::nullopt, all); });
    report("list_largest_source_ids", [&] { return store.channelIds(largestSourceId, all); });
    // Three characters or more go through the trigram index, shorter ones scan the names. The list
    // shows searches through the ids form; the full form is what a plain list of rows would cost.
    const QList<std::pair<QByteArray, QString>> searches = {
        {"search_3char_latin", QStringLiteral("spo")},
        {"search_3char_hebrew", QStringLiteral("חדש")},
        // A whole name matches a handful of rows, so what is left is the search's fixed cost.
        {"search_name", QStringLiteral("CNN News 42")},
        {"search_2char", QStringLiteral("uk")},
    };
    for (const auto& [name, text] : searches) {
        report(name + "_ids", [&] { return store.channelIds(std::nullopt, search(text)); });
        report(name + "_full", [&] { return store.channels(std::nullopt, search(text)); });
    }
    report("visible_count", [&] { return store.visibleChannelCount(std::nullopt, false, false); });
    report("categories_largest_source", [&] { return store.categories(largestSourceId); });
}

// CPU time of the calling thread: what the UI thread itself spends, however busy the machine is.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads a row the way a list delegate does: a handful of roles.
void readRow(const ChannelListModel& model, int row)
{
    const QModelIndex index = model.index(row);
    for (const auto role :
         {ChannelListModel::NameRole, ChannelListModel::LogoRole, ChannelListModel::GroupNameRole,
          ChannelListModel::HiddenRole, ChannelListModel::FailedRole}) {
        model.data(index, role);
    }
}

double timeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The channel list model over the whole store: how long the UI thread is held per recompute (the start
// before the worker and the step that shows its result), how long until the new list is in place,
// how long the first screen and a far row take to appear, and what the model keeps in memory.
void measureModel(AppDatabase& store, const QString& path, qint64 largestSourceId)
{
    const ChannelFilter all;
    // The worker opens the store for every recompute.
    std::vector<double> openMs;
    for (int i = 0; i < runs; ++i) {
        openMs.push_back(timeMs([&] { AppDatabase::open(path); }));
    }
    printFigure("model_worker_open_ms", median(openMs), "ms", 2);

    const qint64 residentBefore = residentBytes();
    const qint64 heldBefore = heapInUseBytes();
    ChannelListModel model(store, path);
    waitForTask(model.recompute(std::nullopt, all));
    const qint64 heldWithList = heapInUseBytes();
    // Rows in more pages than the cache keeps, so the cache is at its bound.
    for (int page = 0; page < 2 * ChannelListModel::defaultCachedPages; ++page) {
        readRow(model, page * ChannelListModel::defaultPageSize * 7 % model.count());
    }
    const qint64 heldWithCache = heapInUseBytes();
    constexpr double mb = 1024.0 * 1024.0;
    printFigure("model_memory_list_mb", (heldWithList - heldBefore) / mb, "MB");
    printFigure("model_memory_full_cache_mb", (heldWithCache - heldWithList) / mb, "MB");
    // More than the model holds: the worker's arena keeps the pages its sort buffer used, for the next read.
    printFigure("model_resident_growth_mb", (residentBytes() - residentBefore) / mb, "MB");

    std::fprintf(stderr, "timing the channel list model, %d runs each\n", runs);
    // A new list (the largest source's list was shown before), then the same list again after a bump.
    for (const bool sameList : {false, true}) {
        std::vector<double> startMs, busyMs, totalMs;
        for (int i = 0; i < runs; ++i) {
            if (!sameList) {
                waitForTask(model.recompute(largestSourceId, all));
            }
            QElapsedTimer total;
            const double cpuBefore = threadCpuMs();
            total.start();
            QCoro::Task<> task = model.recompute(std::nullopt, all);
            startMs.push_back(total.nsecsElapsed() / 1e6);
            // The loop sleeps while the worker reads, so the thread's time is the start and the step
            // that shows the result.
            waitForTask(std::move(task));
            totalMs.push_back(total.nsecsElapsed() / 1e6);
            busyMs.push_back(threadCpuMs() - cpuBefore);
        }
        const QByteArray name = sameList ? "model_recompute_same_list" : "model_recompute_new_list";
        printFigure(name + "_ui_start_ms", median(startMs), "ms", 3);
        printFigure(name + "_ui_busy_ms", median(busyMs), "ms", 2);
        printFigure(name + "_total_ms", median(totalMs), "ms");
    }
    printFigure("model_rows", model.count(), "rows", 0);

    const int farRow = model.count() * 4 / 5;
    std::vector<double> firstScreenMs, farRowMs;
    for (int i = 0; i < runs; ++i) {
        waitForTask(model.recompute(std::nullopt, all)); // drops the cached pages
        firstScreenMs.push_back(timeMs([&] {
            for (int row = 0; row < 20; ++row) {
                readRow(model, row);
            }
        }));
        farRowMs.push_back(timeMs([&] { readRow(model, farRow); }));
    }
    printFigure("model_first_screen_20_rows_ms", median(firstScreenMs), "ms", 2);
    printFigure("model_far_row_" + QByteArray::number(farRow) + "_ms", median(farRowMs), "ms", 2);
}

std::vector<SourcePlan> planSources(qint64 total)
{
    const qint64 first = total / 2;
    const qint64 second = total * 3 / 10;
    const auto groups = [](int wanted, qint64 channels) { return int(std::min<qint64>(wanted, channels)); };
    return {
        {QStringLiteral("World Line"), first, groups(400, first), 10, QStringLiteral("u8731924"),
         QStringLiteral("Xk29pQ7v")},
        {QStringLiteral("Euro Plus"), second, groups(250, second), 5, QStringLiteral("eu_4471"),
         QStringLiteral("p4ssW0rd")},
        {QStringLiteral("Israel TV"), total - first - second, groups(120, total - first - second), 70,
         QStringLiteral("il-20931"), QStringLiteral("9f3kLq2z")},
    };
}

void run(qint64 total, const QString& keptPath)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    const QString path = keptPath.isEmpty() ? dir.filePath(QStringLiteral("iptv.db")) : keptPath;
    if (!keptPath.isEmpty()) {
        QFile::remove(keptPath);
    }
    const std::vector<SourcePlan> plans = planSources(total);
    QRandomGenerator rng(20'240'601);
    {
        auto setup = AppDatabase::open(path);
        std::vector<qint64> sourceIds;
        for (const SourcePlan& plan : plans) {
            const QString location =
                QStringLiteral(
                    "http://line.example-tv.net:8080/get.php?username=%1&password=%2&type=m3u_plus")
                    .arg(plan.user, plan.password);
            sourceIds.push_back(setup->insertSource(location, plan.name, SourceType::url));
        }

        std::fprintf(stderr, "generating %lld channels\n", static_cast<long long>(total));
        QElapsedTimer timer;
        timer.start();
        const Prefs prefs = fillStore(path, plans, sourceIds, rng);
        printFigure("generate_insert_ms", timer.nsecsElapsed() / 1e6, "ms");

        std::fprintf(stderr, "writing favourites, hidden, failed and renamed channels\n");
        applyPrefs(*setup, prefs, rng);
    }

    auto store = AppDatabase::open(path);
    const qint64 largestSourceId = store->sources().front().id; // listed in the order planned, largest first
    measure(*store, largestSourceId);
    measureModel(*store, path, largestSourceId);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the channel list queries on a generated store."));
    parser.addHelpOption();
    const QCommandLineOption channelsOption(QStringLiteral("channels"),
                                            QStringLiteral("Channels to generate."), QStringLiteral("N"),
                                            QString::number(defaultChannels));
    parser.addOption(channelsOption);
    const QCommandLineOption keepOption(
        QStringLiteral("keep"), QStringLiteral("Write the store to PATH and keep it, to study plans."),
        QStringLiteral("PATH"));
    parser.addOption(keepOption);
    parser.process(app);

    bool ok = false;
    const qint64 total = parser.value(channelsOption).toLongLong(&ok);
    if (!ok || total < 10) {
        std::fprintf(stderr, "--channels needs a whole number of at least 10\n");
        return 2;
    }
    try {
        run(total, parser.value(keepOption));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "store_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
