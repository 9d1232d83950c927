// Fills a store the size of a large user's (500k channels over three sources, by default) and times
// the queries behind the channel list on it, through the same calls the app makes.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "app/channel_list_model.h"
#include "bench_support.h"
#include "core/local_time_zone.h"
#include "data/db/app_database.h"
#include "generated_store.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <malloc.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <time.h>
#include <vector>

namespace {

constexpr qint64 defaultChannels = 500'000;
constexpr int runs = 5;

struct Timing {
    double medianMs = 0;
    qint64 rows = 0;
};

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
    printFigure("generate_insert_ms", generateStore(path, total), "ms");

    auto store = AppDatabase::open(path);
    const qint64 largestSourceId = store->sources().front().id; // listed in the order planned, largest first
    measure(*store, largestSourceId);
    measureModel(*store, path, largestSourceId);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does.
    pinLocalTimeZone();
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
