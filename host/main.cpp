// The corvina executable: one running instance per user, the arguments handed on, the window and its
// event loop. Everything else lives in the application library.
#include "core/local_time_zone.h"
#include "corvina_app.h"
#include "infrastructure/player/mpv_video_item.h" // useOpenGlSceneGraph
#include "single_instance.h"

#include <cstdio>
#include <QCoroTask>
#include <QGuiApplication>
#include <QTimer>

#ifdef Q_OS_WIN
#include "windows_title_bar.h"

#include <memory>
#include <QQuickView>
#include <windows.h>
// Needs windows.h before it.
#include <shellapi.h>
#endif

namespace {

const char usage[] = "Usage: corvina [options] [playlist or video...]\n"
                     "\n"
                     "  playlist or video       a playlist file, folder or address is added as with\n"
                     "                          --add-source=; a video file plays\n"
                     "  --autoplay              play the first channel of the list once it is shown\n"
                     "  --lite                  draw the interface without glow and shadow effects\n"
                     "  --locale=<code>         interface language (en or he), kept for later starts\n"
                     "  --add-source=<location> add a playlist address, file or folder, or make an\n"
                     "                          existing source with that location the active one\n"
                     "  --help                  show this text\n"
                     "  --version               show the version\n";

#ifdef Q_OS_WIN
// argv is in the ANSI code page, which cannot hold every character; the wide command line can.
QStringList argumentsOf(int, char**)
{
    QStringList arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        const QString argument = QString::fromWCharArray(words[i]);
        // Text with an unpaired surrogate has no UTF-8 form.
        arguments.append(argument.isValidUtf16() ? argument : QString());
    }
    LocalFree(words);
    return arguments;
}
#else
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromUtf8(argv[i]));
    }
    return arguments;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    const QStringList arguments = argumentsOf(argc, argv);
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        std::printf("Corvina %s\n", CORVINA_VERSION);
        return 0;
    }

    useOpenGlSceneGraph();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvina"));
    QGuiApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    // The desktop's launcher and task bar match the window to the installed corvina.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvina"));

    SingleInstance instance(QStringLiteral("Corvina.SingleInstance"));
    if (!instance.acquire()) {
        instance.activateRunning(arguments);
        return 0;
    }

    CorvinaApp corvina;
    QObject::connect(&instance, &SingleInstance::activationRequested, &corvina, &CorvinaApp::handOver);
#ifdef Q_OS_WIN
    std::unique_ptr<WindowsTitleBar> titleBar;
#endif
    // Started inside the event loop, so that a failure can end it with its exit code.
    QTimer::singleShot(0, &corvina, [&]() -> QCoro::Task<> {
        // The start runs at once up to its first wait, and has made and shown the window before it.
        QCoro::Task<bool> started = corvina.start(arguments);
#ifdef Q_OS_WIN
        if (corvina.window() && corvina.window()->handle()) {
            titleBar = std::make_unique<WindowsTitleBar>(*corvina.window());
        }
#endif
        if (!co_await started) {
            QCoreApplication::exit(1);
        }
    });
    return app.exec();
}
