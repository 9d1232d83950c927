// Times a cold start of the corvina executable on a store of 500k channels (by default), as the user
// sees it on the X display the benchmark runs in: from launching the process to its window being
// exposed, and to the first frame that shows the interface loaded over the store. Every run is a new
// process; the medians of a few runs are printed. Then where the idle program's resident memory goes,
// over this store and over one of a few channels. The store, the program and its libraries stay in the
// file cache between runs (dropping it needs root), hence "warm_cache" in the figure names.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "bench_support.h"
#include "data/db/app_database.h"
#include "generated_store.h"
#include "process_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <poll.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>
#include <string>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

constexpr int runs = 5;
// The smallest store generated: a user with a playlist of a few channels.
constexpr qint64 fewChannels = 10;
constexpr qint64 startTimeoutMs = 60'000;
constexpr int closeTimeoutMs = 10'000;
const QByteArray windowTitle = "Corvina";

struct StartTimes {
    double exposedMs = 0;
    double interfaceFrameMs = 0;
};

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// xcb hands out replies and events that the caller frees.
template <typename T>
using XcbPointer = std::unique_ptr<T, FreeDeleter>;

// A connection of its own to the X display, which sees the program's window appear and each of its
// frames arrive, from outside the program. One serves every run: the server resets when its last
// client leaves, and refuses connections meanwhile.
class WindowWatch {
public:
    WindowWatch()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            throw std::runtime_error("cannot connect to the X display");
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) {
            xcb_disconnect(connection_);
            throw std::runtime_error("the X display has no DAMAGE extension");
        }
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension is usable only once its version has been asked for.
        std::free(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        netWmName_ = atom("_NET_WM_NAME");
        wmProtocols_ = atom("WM_PROTOCOLS");
        wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
        // In place before the program starts, so that no window of it goes unseen.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        XcbPointer<xcb_generic_error_t> error(
            xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root,
                                                                                XCB_CW_EVENT_MASK, &events)));
        if (error) {
            xcb_disconnect(connection_);
            throw std::runtime_error("cannot watch the windows of the X display");
        }
    }

    ~WindowWatch() { xcb_disconnect(connection_); }

    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Follows the started program until its window has shown the interface, with times read off
    // `clock`. Throws when the program ends first or takes longer than the time-out.
    StartTimes watch(const QElapsedTimer& clock, QProcess& program)
    {
        window_ = XCB_NONE;
        std::optional<double> exposed;
        std::optional<double> interfaceFrame;
        while (!interfaceFrame) {
            checkStillStarting(clock, program);
            XcbPointer<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
            if (!event) {
                pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&display, 1, 50);
                continue;
            }
            const double now = clock.nsecsElapsed() / 1e6;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // A window manager maps a top-level window inside a frame of its own, and the root then
                // sees only the frame mapped: the window itself tells.
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &events);
                xcb_flush(connection_);
            } else if (type == XCB_MAP_NOTIFY && !exposed) {
                const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (titleOf(mapped->window) == windowTitle) {
                    // Without a window manager (as under xvfb-run) the server exposes a top-level
                    // window as it maps it.
                    exposed = now;
                    window_ = mapped->window;
                    watchFrames();
                    // A frame drawn before the damage was watched would go unseen otherwise.
                    if (showsInterface()) {
                        interfaceFrame = clock.nsecsElapsed() / 1e6;
                    }
                }
            } else if (type == damageNotify_ && exposed &&
                       reinterpret_cast<const xcb_damage_notify_event_t*>(event.get())->damage == damage_) {
                // Cleared before the look, so that a later frame sends a new notice. The server copies
                // the window when it gets the request, right behind the clearing; the copy then takes
                // a while to arrive but shows the window as it was at that moment.
                xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
                if (showsInterface()) {
                    interfaceFrame = now;
                }
            }
        }
        return {*exposed, *interfaceFrame};
    }

    // Asks the window to close, as a window manager's close button does.
    void close()
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, false, std::strlen(name), name), nullptr));
        if (!reply) {
            throw std::runtime_error(std::string("cannot look up the X atom ") + name);
        }
        return reply->atom;
    }

    QByteArray titleOf(xcb_window_t window)
    {
        XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, false, window, netWmName_, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr));
        if (!reply) {
            return {};
        }
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    void watchFrames()
    {
        damage_ = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }

    // Until the interface is drawn the window holds one colour: the empty window's background, or
    // nothing yet. The display's pixels are 32 bits wide (depth 24 or 32).
    bool showsInterface()
    {
        XcbPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr));
        if (!geometry) {
            return false;
        }
        XcbPointer<xcb_get_image_reply_t> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0,
                                              geometry->width, geometry->height, ~0u),
                                nullptr));
        if (!image) {
            return false;
        }
        const uint8_t* pixels = xcb_get_image_data(image.get());
        const int length = xcb_get_image_data_length(image.get());
        for (int offset = 4; offset + 4 <= length; offset += 4) {
            if (std::memcmp(pixels + offset, pixels, 4) != 0) {
                return true;
            }
        }
        return false;
    }

    void checkStillStarting(const QElapsedTimer& clock, QProcess& program)
    {
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("lost the connection to the X display");
        }
        if (program.waitForFinished(0)) {
            throw std::runtime_error("corvina ended before it showed its interface");
        }
        if (clock.elapsed() > startTimeoutMs) {
            throw std::runtime_error("corvina did not show its interface within a minute");
        }
    }

    xcb_connection_t* connection_;
    uint8_t damageNotify_ = 0;
    xcb_atom_t netWmName_ = XCB_NONE;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
};

// How long the program is left alone after its interface frame before its memory is read.
constexpr int settleMs = 3'000;
constexpr size_t mappingsShown = 12;

// The idle program's resident memory: the totals, then the largest mappings by name.
void printIdleMemory(const QByteArray& label, qint64 pid)
{
    printFigure("idle_" + label + "_resident_mb", rollupMb(pid, "Rss"), "MB");
    printFigure("idle_" + label + "_anonymous_mb", rollupMb(pid, "Anonymous"), "MB");
    printFigure("idle_" + label + "_proportional_mb", rollupMb(pid, "Pss"), "MB");
    const std::vector<MappingUse> uses = residentByMapping(pid);
    for (size_t i = 0; i < std::min(uses.size(), mappingsShown); ++i) {
        printFigure("idle_" + label + "_mapping_" + QByteArray::fromStdString(uses[i].name) + "_mb",
                    uses[i].residentMb, "MB");
    }
}

// One start of the program, from launching it to its interface frame, then a close by the window.
// With a memory label, the idle program's memory is read and printed before the close.
StartTimes startOnce(WindowWatch& display, const QString& executable, const QProcessEnvironment& environment,
                     const QByteArray& memoryLabel = {})
{
    QProcess program;
    program.setProgram(executable);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    program.start();
    if (!program.waitForStarted()) {
        throw std::runtime_error("cannot start " + executable.toStdString() + ": " +
                                 program.errorString().toStdString());
    }
    const StartTimes times = display.watch(clock, program);
    if (!memoryLabel.isEmpty()) {
        QThread::msleep(settleMs);
        printIdleMemory(memoryLabel, program.processId());
    }
    display.close();
    if (!program.waitForFinished(closeTimeoutMs) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0) {
        throw std::runtime_error("corvina did not end cleanly when its window was closed");
    }
    return times;
}

// The program must have read the generated store and not made an empty one of its own elsewhere.
void checkStoreUsed(const QString& folder, const QString& store)
{
    QDirIterator stores(folder, {QStringLiteral("iptv.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (stores.hasNext()) {
        if (QFileInfo(stores.next()) != QFileInfo(store)) {
            throw std::runtime_error("corvina made a store of its own at " + stores.filePath().toStdString() +
                                     " instead of reading " + store.toStdString());
        }
    }
}

void makeStore(const QString& store, qint64 channels)
{
    generateStore(store, channels);
    // The generated playlist addresses lead nowhere: automatic refresh is off, as a user may have it,
    // so that no run reaches out for them.
    AppDatabase::open(store)->setSetting(QStringLiteral("auto_refresh_hours"), QStringLiteral("0"));
}

void run(qint64 channels)
{
    const QString executable = QCoreApplication::applicationDirPath() + QStringLiteral("/../host/corvina");
    if (!QFileInfo(executable).isExecutable()) {
        throw std::runtime_error("no corvina executable at " + executable.toStdString());
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    // The program's own folders, apart from the user's: its data (the store sits in the folder named
    // after the program), settings, caches, and the single-instance lock.
    const QString data = folder.filePath(QStringLiteral("data"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    const QString store = data + QStringLiteral("/Corvina/iptv.db");
    if (!QDir().mkpath(QFileInfo(store).path()) ||
        !QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw std::runtime_error("cannot create the program's folders");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    makeStore(store, channels);

    std::fprintf(stderr, "starting corvina %d times\n", runs);
    std::vector<double> exposedMs;
    std::vector<double> interfaceFrameMs;
    WindowWatch display;
    for (int i = 0; i < runs; ++i) {
        const StartTimes times = startOnce(display, executable, environment);
        exposedMs.push_back(times.exposedMs);
        interfaceFrameMs.push_back(times.interfaceFrameMs);
    }
    checkStoreUsed(folder.path(), store);
    printFigure("startup_store_channels", double(channels), "channels", 0);
    printFigure("startup_window_exposed_warm_cache_ms", median(exposedMs), "ms");
    printFigure("startup_interface_frame_warm_cache_ms", median(interfaceFrameMs), "ms");

    // The idle live screen over this store, then over a store of a few channels.
    std::fprintf(stderr, "reading the idle program's memory\n");
    startOnce(display, executable, environment, QByteArray::number(channels) + "_channels");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(store + QLatin1String(suffix));
    }
    makeStore(store, fewChannels);
    startOnce(display, executable, environment, QByteArray::number(fewChannels) + "_channels");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<qint64> channels = channelsFromCommandLine(
        app, QStringLiteral("Times the start of corvina on a generated store, on the X display it runs in."));
    if (!channels) {
        return 2;
    }
    try {
        run(*channels);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
