/*
 * Turns libmpv's asynchronous requests into coroutines. A request takes an id from nextId_ and its
 * coroutine is parked in waiters_; the wakeup callback posts drain, which passes events to handle,
 * and finish stores the reply and resumes the coroutine. Property changes travel the same way to
 * the callbacks in observers_, with those about a file held back until the newest load has
 * started. A load asked for while the renderer is missing rests in pendingLoad_ until
 * onVideoAttached runs it.
 */
#include "infrastructure/player/mpv_engine.h"

#include "core/app_error.h"
#include "core/log.h"
#include "infrastructure/player/mpv_names.h"

#include <QMetaObject>
#include <QPointer>

// Lives in the frame of the waiting coroutine, so the address of reply_ stays valid in waiters_
// while that coroutine is suspended.
class MpvEngine::ReplyAwaiter {
public:
    ReplyAwaiter(MpvEngine* engine, uint64_t id, int callError)
        : engine_(engine)
        , id_(id)
        , callError_(callError)
    {}

    // A call that libmpv refused at once has no reply to wait for.
    bool await_ready() const noexcept { return callError_ < 0; }
    // Registering after the request was sent loses no reply: events are drained on this same
    // thread, which cannot happen before the coroutine suspends.
    void await_suspend(std::coroutine_handle<> handle) { engine_->waiters_[id_] = {handle, &reply_}; }
    Reply await_resume() const { return callError_ < 0 ? Reply{callError_} : reply_; }

private:
    MpvEngine* engine_;
    uint64_t id_;
    int callError_;
    Reply reply_;
};

namespace {

QString escapeListItem(QString item)
{
    // libmpv splits list options at commas unless they are escaped.
    return item.replace(QLatin1Char(','), QLatin1String("\\,"));
}

QByteArray headerList(const QList<MpvEngine::Header>& headers)
{
    QStringList fields;
    for (const auto& [name, value] : headers) {
        // Only commas inside a field are escaped, before the join adds the separating ones:
        // "Accept" with "a,b" becomes "Accept: a\,b".
        fields.append(escapeListItem(name + QLatin1String(": ") + value));
    }
    return fields.join(QLatin1Char(',')).toUtf8();
}

// Fixed notation with three decimals and a point whatever the locale: 83.5 becomes "83.500".
QByteArray seconds(double value)
{
    return QByteArray::number(value, 'f', 3);
}

} // namespace

MpvEngine::MpvEngine(const QList<Option>& options, const char* logLevel, QObject* parent)
    : QObject(parent)
    , core_(std::make_shared<MpvCore>())
    , video_(new MpvVideoOutput(core_, this))
{
    mpv_handle* h = mpv();
    // No renderer is attached yet; onVideoAttached turns the video track on once there is one.
    mpv_set_option_string(h, mpv::vid, "no");
    for (const Option& option : options) {
        int error = mpv_set_option_string(h, option.name, option.value.constData());
        // The former name is tried only when the name is unknown. A value that libmpv rejects is
        // not tried again under the other name.
        if (error == MPV_ERROR_OPTION_NOT_FOUND && option.formerName) {
            error = mpv_set_option_string(h, option.formerName, option.value.constData());
        }
        // An option this libmpv does not know keeps its default.
        if (error < 0) {
            logLine(QStringLiteral("set %1 failed: %2")
                        .arg(QLatin1String(option.name), QString::fromUtf8(mpv_error_string(error))));
        }
    }
    if (mpv_initialize(h) < 0) {
        throw AppError(QStringLiteral("The playback engine could not start."));
    }
    mpv_request_log_messages(h, logLevel);
    mpv_set_wakeup_callback(
        h,
        [](void* context) {
            // Runs on a libmpv thread: only post, never call back into libmpv here.
            auto* engine = static_cast<MpvEngine*>(context);
            // Wakeups that come before drain has run find the flag set and post nothing, so a
            // burst of events costs one queued call.
            if (!engine->drainQueued_.exchange(true)) {
                QMetaObject::invokeMethod(engine, &MpvEngine::drain, Qt::QueuedConnection);
            }
        },
        this);
    connect(video_, &MpvVideoOutput::attachedChanged, this, &MpvEngine::onVideoAttached);
}

MpvEngine::~MpvEngine()
{
    shutdown();
}

MpvEngine::ReplyAwaiter MpvEngine::await(uint64_t id, int callError)
{
    return ReplyAwaiter(this, id, callError);
}

QCoro::Task<int> MpvEngine::setProperty(const char* name, QString value)
{
    if (!mpv()) {
        co_return MPV_ERROR_UNINITIALIZED;
    }
    const uint64_t id = nextId_++;
    QByteArray text = value.toUtf8();
    // For MPV_FORMAT_STRING libmpv wants the address of a char pointer, not the characters
    // themselves.
    char* data = text.data();
    const int error = mpv_set_property_async(mpv(), id, name, MPV_FORMAT_STRING, &data);
    co_return (co_await await(id, error)).error;
}

QCoro::Task<int> MpvEngine::command(QStringList args)
{
    if (!mpv()) {
        co_return MPV_ERROR_UNINITIALIZED;
    }
    QList<QByteArray> texts;
    std::vector<const char*> argv;
    for (const QString& arg : args) {
        texts.append(arg.toUtf8());
    }
    // argv only points into texts, which must outlive the call; the null pointer added last marks
    // the end of the arguments.
    for (const QByteArray& text : texts) {
        argv.push_back(text.constData());
    }
    argv.push_back(nullptr);
    const uint64_t id = nextId_++;
    const int error = mpv_command_async(mpv(), id, argv.data());
    co_return (co_await await(id, error)).error;
}

QCoro::Task<std::optional<QString>> MpvEngine::property(const char* name)
{
    if (!mpv()) {
        co_return std::nullopt;
    }
    const uint64_t id = nextId_++;
    const int error = mpv_get_property_async(mpv(), id, name, MPV_FORMAT_STRING);
    const Reply reply = co_await await(id, error);
    co_return reply.error < 0 ? std::nullopt : reply.value;
}

void MpvEngine::observe(const char* name, mpv_format format, Observer callback, Scope scope)
{
    if (!mpv()) {
        return;
    }
    // Observers and requests draw from one counter, so an id in an event never stands for two
    // things.
    const uint64_t id = nextId_++;
    if (mpv_observe_property(mpv(), id, name, format) >= 0) {
        observers_.emplace(id, Observation{std::move(callback), scope});
    }
}

QCoro::Task<int> MpvEngine::loadFile(const QString& url, const QList<Header>& headers,
                                     std::optional<double> startSeconds, QList<FileOption> options)
{
    PendingLoad load{url, headers, startSeconds, std::move(options)};
    // From here changes of file properties are dropped. Clearing newestLoad_ also keeps the answer
    // to an earlier load from counting as this one's; ids start at 1, so no request matches 0.
    fileStarted_ = false;
    newestLoad_ = 0;
    newestLoadAnswered_ = false;
    if (video_->waitingForRenderer()) {
        pendingLoad_ = std::move(load);
        // Here 0 means that the load was put aside, not that libmpv accepted it; the result of the
        // later runLoad does not reach this caller.
        co_return 0;
    }
    pendingLoad_.reset();
    co_return co_await runLoad(std::move(load));
}

QCoro::Task<int> MpvEngine::runLoad(PendingLoad load)
{
    if (!mpv()) {
        co_return MPV_ERROR_UNINITIALIZED;
    }
    // loadfile <url> replace <per-file options>, given as nodes so no text needs quoting.
    QByteArray url = load.url.toUtf8();
    // These arrays own the text that the nodes below point to, so they must stay unchanged until
    // the command has been sent.
    QByteArray headers = headerList(load.headers);
    QByteArray start = load.startSeconds ? seconds(*load.startSeconds) : QByteArray();
    QByteArray loadfile(mpv::loadfile);
    QByteArray replace(mpv::replace);

    std::vector<char*> keys;
    std::vector<mpv_node> values;
    const auto addOption = [&](const char* key, QByteArray& value) {
        keys.push_back(const_cast<char*>(key));
        mpv_node node{};
        node.format = MPV_FORMAT_STRING;
        node.u.string = value.data();
        values.push_back(node);
    };
    // Sent even when there are no headers, so that an empty list replaces the engine's own value
    // for this file.
    addOption(mpv::httpHeaderFields, headers);
    if (load.startSeconds) {
        addOption(mpv::start, start);
    }
    for (auto& [name, value] : load.options) {
        addOption(name, value);
    }
    // Takes raw pointers into both vectors: adding an option after this line could move their
    // storage and leave the list dangling.
    mpv_node_list optionList{static_cast<int>(values.size()), values.data(), keys.data()};

    mpv_node args[4]{};
    for (auto [index, text] : {std::pair{0, &loadfile}, std::pair{1, &url}, std::pair{2, &replace}}) {
        args[index].format = MPV_FORMAT_STRING;
        args[index].u.string = text->data();
    }
    args[3].format = MPV_FORMAT_NODE_MAP;
    args[3].u.list = &optionList;
    mpv_node_list argList{4, args, nullptr};
    mpv_node command{};
    command.format = MPV_FORMAT_NODE_ARRAY;
    command.u.list = &argList;

    // The engine starts paused and pauses at the end of a file: a new stream plays at once.
    play();
    const uint64_t id = nextId_++;
    // Set before waiting, so that handle can recognise the answer to this load.
    newestLoad_ = id;
    const int error = (co_await await(id, mpv_command_node_async(mpv(), id, &command))).error;
    // A load the engine refused starts nothing; what plays on is reported as before.
    if (error < 0 && newestLoad_ == id) {
        // The id is compared because a newer load may have been asked for during the wait; the
        // refusal of an older one must not let reports through on its behalf.
        fileStarted_ = true;
    }
    co_return error;
}

QCoro::Task<int> MpvEngine::play()
{
    return setProperty(mpv::pause, QStringLiteral("no"));
}

QCoro::Task<int> MpvEngine::pause()
{
    return setProperty(mpv::pause, QStringLiteral("yes"));
}

QCoro::Task<int> MpvEngine::stop()
{
    // A load still waiting for the renderer never reached libmpv, so no start event will follow.
    // Dropping it therefore has to let file reports through again, or they would stay blocked
    // until another load.
    if (std::exchange(pendingLoad_, std::nullopt)) {
        fileStarted_ = true;
    }
    return command({QString::fromLatin1(mpv::stop)});
}

QCoro::Task<int> MpvEngine::seekTo(double position)
{
    return command({QString::fromLatin1(mpv::seek), QString::fromLatin1(seconds(position)),
                    QString::fromLatin1(mpv::absolute)});
}

QCoro::Task<int> MpvEngine::setVolume(int percent)
{
    return setProperty(mpv::volume, QString::number(percent));
}

QCoro::Task<int> MpvEngine::selectAudio(const QString& id)
{
    return setProperty(mpv::aid, id);
}

void MpvEngine::onVideoAttached(bool attached)
{
    if (!attached) {
        // The render context is gone; the video track waits for the next one.
        setProperty(mpv::vid, QStringLiteral("no"));
        return;
    }
    setProperty(mpv::vo, QString::fromLatin1(mpv::voLibmpv));
    // "auto" also tries decoders that fail to open here, and the failure is logged as a decoder
    // error, which would end the stream; "auto-safe" tries only those known to work.
    setProperty(mpv::hwdec, QStringLiteral("auto-safe"));
    // Comes after the output and the decoder choice, so that the track opens with both in place,
    // and before the waiting load, so that its file starts with video enabled.
    setProperty(mpv::vid, QStringLiteral("auto"));
    if (pendingLoad_) {
        // The slot is emptied before the load runs, so attaching another renderer later does not
        // load the same file again.
        runLoad(*std::exchange(pendingLoad_, std::nullopt));
    }
}

void MpvEngine::shutdown()
{
    // The destructor calls this too, so a second call after an explicit shutdown has to do
    // nothing.
    if (!core_) {
        return;
    }
    mpv_handle* h = mpv();
    // Comes first, so that the libmpv thread posts no more calls to an engine that is going away.
    mpv_set_wakeup_callback(h, nullptr, nullptr);
    for (const auto& [id, observer] : observers_) {
        mpv_unobserve_property(h, id);
    }
    observers_.clear();
    pendingLoad_.reset();
    const char* stopCommand[] = {mpv::stop, nullptr};
    // The renderer may keep the core alive after this engine lets go, so playback is stopped
    // explicitly. Nobody waits for the answer, hence id 0.
    mpv_command_async(h, 0, stopCommand);
    // Released before the waiters resume: a coroutine that makes another call then gets an error
    // at once instead of parking itself for a reply that will not come.
    core_.reset();
    // Whoever still waits for a reply gets an error now.
    auto waiting = std::exchange(waiters_, {});
    for (auto& [id, waiter] : waiting) {
        *waiter.reply = Reply{MPV_ERROR_UNINITIALIZED};
        waiter.handle.resume();
    }
}

void MpvEngine::drain()
{
    // Cleared before the events are read: a wakeup during the loop then posts another drain.
    // Clearing it afterwards could swallow that wakeup and leave an event unread.
    drainQueued_ = false;
    const QPointer<MpvEngine> self(this);
    // An observer or a resumed coroutine may delete the engine or shut it down, so both are
    // checked before each event.
    while (self && mpv()) {
        // A timeout of 0 returns at once. The event belongs to libmpv and holds only until the
        // next call, so what must last longer is copied out.
        const mpv_event* event = mpv_wait_event(mpv(), 0);
        if (event->event_id == MPV_EVENT_NONE) {
            break;
        }
        handle(*event);
    }
}

void MpvEngine::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto observer = observers_.find(event.reply_userdata);
        if (observer != observers_.end() && (observer->second.scope == Scope::engine || fileStarted_)) {
            // A copy: the callback may drop observers (shutdown) while it runs.
            const Observer callback = observer->second.callback;
            callback(*static_cast<const mpv_event_property*>(event.data));
        }
        break;
    }
    case MPV_EVENT_START_FILE:
        // Suppose load 7 was answered and load 9 is then asked for. A start that arrives before
        // the answer to 9 belongs to 7 and is ignored; the first one after that answer lets file
        // reports through.
        if (newestLoadAnswered_) {
            fileStarted_ = true;
        }
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        emit logMessage(QString::fromUtf8(message->prefix), QString::fromUtf8(message->level),
                        QString::fromUtf8(message->text).trimmed());
        break;
    }
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        Reply reply{event.error};
        // The data is read only after success and a format check; otherwise the value stays empty
        // and the caller sees just the error.
        if (event.error >= 0 && property->format == MPV_FORMAT_STRING) {
            reply.value = QString::fromUtf8(*static_cast<char**>(property->data));
        }
        finish(event.reply_userdata, std::move(reply));
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
        // The engine answers a load before it starts the file.
        if (event.reply_userdata == newestLoad_) {
            newestLoadAnswered_ = true;
        }
        finish(event.reply_userdata, Reply{event.error});
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        finish(event.reply_userdata, Reply{event.error});
        break;
    default:
        break;
    }
}

void MpvEngine::finish(uint64_t id, Reply reply)
{
    const auto found = waiters_.find(id);
    if (found == waiters_.end()) {
        return;
    }
    const Waiter waiter = found->second;
    // Removed before resuming, because the coroutine may send a new request at once and so change
    // waiters_.
    waiters_.erase(found);
    *waiter.reply = std::move(reply);
    // Must stay the last step: the resumed coroutine may destroy this engine.
    waiter.handle.resume();
}
