/*
 * Keeps a channel count up to date by counting again on a worker when the data, the active source
 * or a switch changes. The change signals start a timer, the timer calls recount(), and take()
 * emits only when the number differs. Each recount raises generation_, and a result is kept only
 * if no later recount has begun.
 */
#include "app/all_channels_count.h"

#include "app/active_source.h"
#include "app/data_version.h"
#include "app/setting_switch.h"
#include "core/app_error.h"
#include "core/log.h"
#include "core/worker.h"
#include "data/db/app_database.h"

#include <QPointer>

namespace {

qint64 countChannels(const QString& databasePath, std::optional<qint64> sourceId, bool hideFailed,
                     bool includeHidden)
{
    return AppDatabase::open(databasePath)->visibleChannelCount(sourceId, hideFailed, includeHidden);
}

} // namespace

AllChannelsCount::AllChannelsCount(QString databasePath, DataVersion& version, ActiveSource* activeSource,
                                   SettingSwitch& showHidden, SettingSwitch& hideFailed, QObject* parent)
    : QObject(parent)
    , databasePath_(std::move(databasePath))
    , activeSource_(activeSource)
    , showHidden_(showHidden)
    , hideFailed_(hideFailed)
{
    recountSoon_.setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop; starting it
    // again before then still gives one recount.
    recountSoon_.setInterval(0);
    connect(&recountSoon_, &QTimer::timeout, this, [this] { recount(); });
    const auto scheduleRecount = [this] { recountSoon_.start(); };
    connect(&version, &DataVersion::changed, this, [scheduleRecount](DataTopics topics) {
        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels)) {
            scheduleRecount();
        }
    });
    if (activeSource) {
        connect(activeSource, &ActiveSource::idChanged, this, scheduleRecount);
    }
    connect(&showHidden, &SettingSwitch::changed, this, scheduleRecount);
    connect(&hideFailed, &SettingSwitch::changed, this, scheduleRecount);
    recount();
}

QCoro::Task<> AllChannelsCount::recount()
{
    const quint64 generation = ++generation_;
    const std::optional<qint64> id = activeSource_ ? activeSource_->id() : std::optional<qint64>(0);
    if (!id) {
        // generation_ has already gone up, so a count still running cannot overwrite this 0.
        take(0);
        co_return;
    }
    const std::optional<qint64> sourceId = *id == 0 ? std::nullopt : id;
    const QPointer<AllChannelsCount> self(this);
    try {
        const qint64 count = co_await runOnWorker(countChannels, databasePath_, sourceId, hideFailed_.value(),
                                                  showHidden_.value());
        // `self` is tested first, since generation_ belongs to an object that may be gone. If
        // recount 5 starts while 4 is still counting, the result of 4 no longer matches and is
        // dropped.
        if (self && generation == generation_) {
            take(count);
        }
    } catch (const AppError& error) {
        // The count stays as it was; the next change counts again.
        logLine(QStringLiteral("channel count: ") + error.message());
    }
}

void AllChannelsCount::take(qint64 count)
{
    if (count != count_) {
        count_ = count;
        emit countChanged();
    }
}
