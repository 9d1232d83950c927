/*
 * Gathers the guide data the screens read and refreshes it from two triggers: changes of the store
 * and ticks of the clock. Store changes start a timer that reads both the guide and the
 * programmes, while a tick reads only the programmes. Each read runs on a worker, and its result
 * is taken over on return only if no newer read of the same kind has begun. The address lists are
 * computed directly, without a worker.
 */
#include "app/guide_state.h"

#include "app/data_version.h"
#include "app/source_list.h"
#include "core/app_error.h"
#include "core/log.h"
#include "core/worker.h"
#include "data/db/app_database.h"

#include <QPointer>

// guide_ starts as an empty guide, so the accessors can dereference it before the first read ends.
// The controller gets a lambda instead of a list, so each refresh uses the addresses of that
// moment. It is given the member databasePath_, since the parameter has already been moved from.
GuideState::GuideState(QString databasePath, QNetworkAccessManager& http, AppDatabase& db,
                       StoreWriter& writer, WriteTurns& turns, DataVersion& version, SourceList& sources,
                       QObject* parent)
    : QObject(parent)
    , databasePath_(std::move(databasePath))
    , sources_(sources)
    , epgUrls_(db, writer)
    , epgController_(db, writer, turns, databasePath_, http, version, [this] { return allEpgUrls_; })
    , guide_(std::make_shared<const Guide>(QList<GuideChannel>()))
{
    updateUrls();
    connect(&sources, &SourceList::sourcesChanged, this, &GuideState::updateUrls);
    connect(&epgUrls_, &EpgUrls::urlsChanged, this, &GuideState::updateUrls);

    // With interval 0 the timer fires once control is back in the event loop, and starting it
    // again while it waits only restarts it. Three bumps from one handler therefore lead to one
    // read.
    readSoon_.setSingleShot(true);
    readSoon_.setInterval(0);
    connect(&readSoon_, &QTimer::timeout, this, [this] {
        readGuide();
        readNowNext();
    });
    // Guide links and channel names decide which programmes a channel shows.
    connect(&version, &DataVersion::changed, this, [this](DataTopics topics) {
        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels | DataTopic::guide)) {
            readSoon_.start();
        }
    });
    connect(&clock_, &Clock::nowChanged, this, [this] { readNowNext(); });
    readSoon_.start();
}

GuideState::ProgrammePair GuideState::nowNextFor(const Channel& channel) const
{
    // The channel is first resolved to a guide id; without one both halves of the pair are empty.
    // Otherwise each half is looked up by itself, so there may be a next programme and none now.
    const std::optional<QString> id = epgIdFor(guide_->resolver, channel);
    if (!id) {
        return {};
    }
    const auto find = [&id](const QHash<QString, Programme>& programmes) -> std::optional<Programme> {
        const auto found = programmes.constFind(*id);
        return found == programmes.constEnd() ? std::nullopt : std::optional(*found);
    };
    return {find(nowNext_.now), find(nowNext_.next)};
}

QCoro::Task<> GuideState::readGuide()
{
    // With reads 4 and 5 both under way the counter stands at 5, so the result of 4 is dropped
    // even if it arrives last.
    const quint64 generation = ++guideGeneration_;
    const QPointer<GuideState> self(this);
    try {
        std::shared_ptr<const Guide> guide = co_await runOnWorker(&GuideState::loadGuide, databasePath_);
        if (self && generation == guideGeneration_) {
            guide_ = std::move(guide);
            emit guideChannelsChanged();
        }
    } catch (const AppError& error) {
        // The guide shown stays; the next change reads again.
        logLine(QStringLiteral("guide channels: ") + error.message());
    }
}

QCoro::Task<> GuideState::readNowNext()
{
    const quint64 generation = ++nowNextGeneration_;
    // Taken once before the await, so both queries and the stored instant share the same time even
    // if the clock ticks meanwhile.
    const QDateTime at = clock_.now();
    const QPointer<GuideState> self(this);
    try {
        NowNext nowNext = co_await runOnWorker(&GuideState::loadNowNext, databasePath_, at);
        if (self && generation == nowNextGeneration_) {
            nowNext_ = std::move(nowNext);
            emit nowNextChanged();
        }
    } catch (const AppError& error) {
        logLine(QStringLiteral("programmes now and next: ") + error.message());
    }
}

std::shared_ptr<const GuideState::Guide> GuideState::loadGuide(const QString& databasePath)
{
    // The resolver is built here too, on the worker, and travels with its channels, so the two
    // always match.
    return std::make_shared<const Guide>(AppDatabase::open(databasePath)->guideChannels());
}

NowNext GuideState::loadNowNext(const QString& databasePath, const QDateTime& at)
{
    const std::unique_ptr<AppDatabase> db = AppDatabase::open(databasePath);
    return {db->programmesAt(at), db->programmesNext(at), at};
}

void GuideState::updateUrls()
{
    // The leading :: is needed because the accessors of the same names would hide the free
    // functions.
    QStringList playlistUrls = ::playlistEpgUrls(sources_.sources());
    QStringList allUrls = ::allEpgUrls(playlistUrls, epgUrls_.urls());
    if (playlistUrls != playlistEpgUrls_) {
        playlistEpgUrls_ = std::move(playlistUrls);
        emit playlistEpgUrlsChanged();
    }
    // Compared separately: a new user address changes only this list, so only this signal is sent.
    if (allUrls != allEpgUrls_) {
        allEpgUrls_ = std::move(allUrls);
        emit allEpgUrlsChanged();
    }
}
