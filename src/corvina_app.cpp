/*
 * Brings the program up, owns its long-lived parts and takes them down in order. start() shows an
 * empty window, opens the store, then builds the state, the player and the interface, each from
 * the ones before; if the folder or the store cannot be used, a failure view takes the interface's
 * place. Command lines that arrive while the program runs enter through handOver(), which queues
 * them until the state exists. Messages to the user go through context_, so those collected
 * earlier wait until it is there.
 */
#include "corvina_app.h"

#include "app/app_state.h"
#ifndef Q_OS_WIN
#include "app/media_controls.h"
#endif
#include "app/player_state.h"
#include "app/resolve_locale.h"
#include "app/startup.h"
#include "core/log.h"
#include "core/private_folder.h"
#include "core/worker.h"
#include "data/db/app_database.h"
#include "data/db/private_store.h"
#include "data/db/store_refused.h"
#include "data/import/import_files.h"
#include "features/app/app_theme.h"
#include "features/app/view_network.h"
#include "features/common/app_context.h"
#include "infrastructure/desktop/idle_inhibition.h"
#include "infrastructure/desktop/screen_saver_inhibitor.h"
#include "infrastructure/player/hls_play_address.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "infrastructure/player/player_folder.h"
#include "l10n/app_translator.h"
#include "l10n/bidi.h"

#include <cstdio>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QStandardPaths>
#include <QThreadPool>

namespace {

constexpr QSize windowSize{1280, 760};
constexpr QSize minimumWindowSize{800, 500};
const QColor background{0x07, 0x09, 0x0C};

// The data folder is this user's alone, as is everything in it.
QString dataFolder()
{
    return privateFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Platforms that draw for no one to see.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

CorvinaApp::CorvinaApp(MpvPlayerSettings playerSettings, BuildSettings build, QObject* parent)
    : QObject(parent)
    , playerSettings_(std::move(playerSettings))
    , build_(std::move(build))
    , translator_(std::make_unique<AppTranslator>())
    , viewNetwork_(std::make_unique<ViewNetwork>())
{
    applyAppTheme();
    // Installed once for the whole run: a change of language only gives this translator another
    // locale name.
    QCoreApplication::installTranslator(translator_.get());
}

CorvinaApp::~CorvinaApp()
{
    // The interface goes before what it binds to, the player before the state it plays from.
    window_.reset();
    context_.reset();
#ifndef Q_OS_WIN
    mediaControls_.reset();
#endif
    // It was built from the player, so it goes first. playAddress_, which the player was given by
    // reference, is not reset here and so outlives it.
    screenSaver_.reset();
    playerState_.reset();
    player_.reset();
    state_.reset();
    // Null when start() ended before the store was open.
    if (db_) {
        // The other connections have closed: nothing a failed write left in the log outlives the run.
        db_->truncateLog();
    }
}

// The arguments are taken by value because the coroutine reads them again after it has been
// suspended. The result is false without a window, a usable data folder or a store, and when the
// interface fails to load.
QCoro::Task<bool> CorvinaApp::start(QStringList arguments)
{
    if (!createWindow()) {
        co_return false;
    }
    const QString folder = dataFolder();
    const QString path = folder + QStringLiteral("/iptv.db");
    // Checked before the store is opened, so that the message names the folder as the cause and
    // not the data file.
    if (const QFileInfo info(folder); !info.isDir() || !info.isWritable()) {
        useCommandLineLanguage(arguments);
        showStartFailure(
            tr("The data folder %1 cannot be written to.").arg(isolate(QDir::toNativeSeparators(folder))),
            info.exists() && !info.isDir() ? tr("It is a file, not a folder.") : QString());
        co_return false;
    }
    keepStorePrivate(path);
    try {
        db_ = AppDatabase::open(path);
    } catch (const StoreRefused& refusal) {
        useCommandLineLanguage(arguments);
        const QString file = isolate(QDir::toNativeSeparators(path));
        if (refusal.reason() == StoreRefused::Reason::newerVersion) {
            showStartFailure(tr("The data file %1 was made by a newer version of Corvina.").arg(file),
                             tr("This version cannot use it, and has left it unchanged."));
        } else {
            showStartFailure(tr("The data file %1 is not a Corvina data file.").arg(file),
                             tr("It holds tables that Corvina does not know, and Corvina has left it "
                                "unchanged."));
        }
        co_return false;
    } catch (const AppError& error) {
        useCommandLineLanguage(arguments);
        showStartFailure(
            tr("The data file %1 cannot be opened.").arg(isolate(QDir::toNativeSeparators(path))),
            error.message());
        co_return false;
    }
    // What imports and playback stopped with an earlier run left behind goes now.
    QThreadPool::globalInstance()->start([] {
        // On a pool thread, so the start does not wait for the disk. The lambda captures nothing
        // and may outlast this object.
        removeStaleImportFiles(importFolder(), QDateTime::currentDateTime());
        removeStalePlaylistFiles(playerFolder(), QDateTime::currentDateTime());
    });
    const StartupOptions options = parseStartupOptions(arguments);
    // Stays true when reading the setting throws; storing the locales is then skipped too.
    bool effects = true;
    try {
        effects = effectsEnabled(options, *db_);
        storeLocales(options, *db_);
    } catch (const AppError& error) {
        // The program starts with what the store already holds.
        logLine(QStringLiteral("start-up settings not stored: ") + error.message());
    }
    try {
        // Sources an earlier run was stopped in the middle of adding: a first import that never
        // landed leaves no source behind. Their addresses may hold passwords.
        if (db_->removeUnfinishedSources() > 0) {
            // Needed only when something was removed. It gets the path and not db_, since it runs
            // on another thread.
            co_await runOnWorker(&AppDatabase::checkpoint, path);
        }
    } catch (const AppError& error) {
        logLine(QStringLiteral("unfinished sources not removed: ") + error.message());
    }
    QList<std::pair<QString, QString>> failedAdds; // location, failure: told once the window has content
    for (const QString& location : options.addSources) {
        // One location at a time, and before AppState is built, so the state starts on a store
        // that already holds the sources added here.
        if (const std::optional<QString> failure = co_await addSourceFromCommandLine(*db_, path, location)) {
            failedAdds.append({location, *failure});
        }
    }

    // No co_await may come between here and the creation of context_: handOver() takes a set
    // state_ to mean that everything is ready, and applyHandOver() uses playerState_ and context_
    // unchecked.
    state_ = std::make_unique<AppState>(*db_, path, build_);
    playAddress_ = std::make_unique<HlsPlayAddress>();
    player_ = std::make_unique<MpvPlayerController>(playerSettings_, *playAddress_);
    playerState_ = std::make_unique<PlayerState>(*state_, *player_);
    screenSaver_ = std::make_unique<ScreenSaverInhibitor>(*player_, IdleInhibition::create());
#ifndef Q_OS_WIN
    // An address from the media controls takes the same way as another process's command line,
    // with this process's working folder.
    mediaControls_ = std::make_unique<MediaControls>(
        *playerState_, state_->guide(), [this] { bringToFront(); },
        [this](const QString& location) { handOver({location}, QDir::currentPath()); });
#endif
    state_->autoRefresher();
    // Before setSource(), so the interface's first texts are already translated; the connection
    // below handles later changes.
    useInterfaceLanguage();
    connect(&state_->locale(), &LocaleNotifier::localeChanged, this, &CorvinaApp::useInterfaceLanguage);
    QQmlEngine& engine = *window_->engine();
    // Set before any QML loads, as the engine requires. The engine does not own the factory, which
    // outlives it because the destructor resets the window first.
    engine.setNetworkAccessManagerFactory(viewNetwork_.get());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    context_ = std::make_unique<AppContext>(engine, *state_, *playerState_, effects, options.autoplay);
    window_->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Corvina/App/IptvApp.qml")));
    playOpenedVideo(options.videos, QDir::currentPath());
    tellMissingFiles(arguments, QDir::currentPath());
    for (const auto& [location, failure] : failedAdds) {
        tellFailedAdd(location, failure, arguments, QDir::currentPath());
    }
    // These came in while start() was suspended. The exchange empties the member before the loop
    // walks the list.
    for (const auto& [handedOver, workingFolder] : std::exchange(pendingHandOvers_, {})) {
        applyHandOver(handedOver, workingFolder);
    }
    co_return window_->status() != QQuickView::Error;
}

void CorvinaApp::handOver(const QStringList& arguments, const QString& workingFolder)
{
    if (window_) {
        bringToFront();
    }
    // The window may be up long before the state is, so an early command line raises the window
    // now and takes effect at the end of start().
    if (!state_) {
        pendingHandOvers_.append({arguments, workingFolder});
        return;
    }
    applyHandOver(arguments, workingFolder);
}

// Callers drop the returned task, and the coroutine runs on after they return, so it holds copies
// of its arguments.
QCoro::Task<> CorvinaApp::applyHandOver(QStringList arguments, QString workingFolder)
{
    // Another process's command line gets the checks of this one's: only the options are read.
    const StartupOptions options = parseStartupOptions(arguments);
    for (const QString& locale : options.locales) {
        state_->locale().set(locale);
    }
    playOpenedVideo(options.videos, workingFolder);
    tellMissingFiles(arguments, workingFolder);
    const QPointer<CorvinaApp> self(this);
    for (const QString& location : options.addSources) {
        // The program goes on as after a failed start-up import.
        const std::optional<QString> failure =
            co_await state_->sourceActions().addFromCommandLine(location, workingFolder);
        // The object may have been destroyed during the wait; no member may be touched before this
        // check.
        if (!self) {
            co_return;
        }
        if (failure) {
            tellFailedAdd(location, *failure, arguments, workingFolder);
        }
    }
}

void CorvinaApp::playOpenedVideo(const QStringList& videos, const QString& workingFolder)
{
    // One player: of several files, the last one given is the one left playing.
    if (!videos.isEmpty()) {
        // A relative name counts from the sender's folder: "clip.mkv" sent from /media/films plays
        // /media/films/clip.mkv. An absolute path stays as it is.
        playerState_->nowPlaying().playFile(QDir(workingFolder).absoluteFilePath(videos.last()));
    }
}

void CorvinaApp::useCommandLineLanguage(const QStringList& arguments)
{
    // Serves the failures that come before the stored language can be read. The last locale given
    // wins; with none, resolveLocale() decides.
    const QStringList locales = parseStartupOptions(arguments).locales;
    translator_->setLocaleName(
        resolveLocale(locales.isEmpty() ? std::nullopt : std::optional(locales.last())));
}

void CorvinaApp::showStartFailure(const QString& failure, const QString& detail)
{
    // The console lays out no directions: the marks that keep a path whole in the window go.
    const QString plainFailure = QString(failure).remove(QChar(0x2068)).remove(QChar(0x2069));
    std::fprintf(stderr, "corvina: %s\n", plainFailure.toLocal8Bit().constData());
    if (!detail.isEmpty()) {
        std::fprintf(stderr, "corvina: %s\n", detail.toLocal8Bit().constData());
    }
    // With no visible screen, the lines on stderr are the whole report.
    if (!hasDisplay()) {
        return;
    }
    // Must precede setSource(), which creates the root object with these values.
    window_->setInitialProperties(
        {{QStringLiteral("failure"), failure},
         {QStringLiteral("detail"), detail},
         {QStringLiteral("rightToLeft"), translator_->localeName() == QLatin1String("he")}});
    window_->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window_->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Corvina/App/StartFailure.qml")));
    // True only if the failure view itself loaded, so there is really something on screen.
    showsFailure_ = window_->status() == QQuickView::Ready;
}

void CorvinaApp::tellMissingFiles(const QStringList& arguments, const QString& workingFolder)
{
    // Several names share one message, and an empty list tells nothing. Each name is isolated so
    // that a right-to-left sentence does not reorder it.
    const QStringList missing = missingFiles(arguments, workingFolder);
    if (missing.size() == 1) {
        context_->tell(tr("The file “%1” does not exist.").arg(isolate(missing.first())));
    } else if (missing.size() > 1) {
        QStringList names;
        for (const QString& name : missing) {
            names << isolate(name);
        }
        context_->tell(tr("These files do not exist: %1.").arg(names.join(QStringLiteral(", "))));
    }
}

void CorvinaApp::tellFailedAdd(const QString& location, const QString& failure, const QStringList& arguments,
                               const QString& workingFolder)
{
    // Callers run tellMissingFiles() first, so a location that failed because its file is missing
    // has been reported already.
    if (!missingFiles(arguments, workingFolder).contains(location)) {
        context_->tellImportFailed(failure);
    }
}

void CorvinaApp::bringToFront()
{
    // Raising does not restore a minimized window, so that comes first.
    if (window_->windowStates() & Qt::WindowMinimized) {
        window_->showNormal();
    }
    window_->raise();
    window_->requestActivate();
}

void CorvinaApp::useInterfaceLanguage()
{
    // The new name must be set first: retranslate() evaluates the texts again through the
    // translator.
    translator_->setLocaleName(state_->locale().locale());
    window_->engine()->retranslate();
}

bool CorvinaApp::createWindow()
{
    window_ = std::make_unique<QQuickView>();
    // The program draws its own header and window buttons.
    window_->setFlags(Qt::Window | Qt::FramelessWindowHint);
    window_->setResizeMode(QQuickView::SizeRootObjectToView);
    window_->setColor(background);
    window_->setTitle(QStringLiteral("Corvina"));
    window_->setIcon(QIcon(QStringLiteral(":/corvina/packaging/corvina.svg")));
    window_->setMinimumSize(minimumWindowSize);
    // The window opens on the screen with the pointer, or on the primary one when the pointer is
    // on none.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return false;
    }
    // Centred in the area that panels leave free: with 1920 by 1040 available from the origin, the
    // top left corner lands at 320, 140.
    QRect frame({}, windowSize);
    frame.moveCenter(screen->availableGeometry().center());
    window_->setScreen(screen);
    window_->setGeometry(frame);
    window_->show();
    window_->requestActivate();
    // After show() the platform window exists; a null handle means it could not be made.
    return window_->handle() != nullptr;
}
