// The corvina executable: one running instance per user, the arguments handed on, the window and its
// event loop. Everything else lives in the application library.
#include "app/command_line_check.h"
#include "app/resolve_locale.h"
#include "core/local_time_zone.h"
#include "corvina_app.h"
#include "infrastructure/player/mpv_video_item.h" // useOpenGlSceneGraph
#include "single_instance.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QCoroTask>
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#ifdef Q_OS_WIN
#include "windows_title_bar.h"

#include <windows.h>
// Needs windows.h before it.
#include <shellapi.h>
#else
#include "termination_signals.h"
#endif

namespace {

// %1: the interface languages.
const char usage[] = "Usage: corvina [options] [--] [playlist or video...]\n"
                     "\n"
                     "  playlist or video       a playlist file, folder or address is added as with\n"
                     "                          --add-source=; a video file plays\n"
                     "  --autoplay              play the first channel of the list once it is shown\n"
                     "  --lite                  draw the interface without glow and shadow effects\n"
                     "  --locale=<code>         interface language (%1), kept for later starts\n"
                     "  --add-source=<location> add a playlist address, file or folder, or make an\n"
                     "                          existing source with that location the active one\n"
                     "  --help                  show this text\n"
                     "  --version               show the version\n"
                     "  --                      what follows is a file or address, even when it\n"
                     "                          begins with '-'\n"
                     "\n"
                     "When Corvina runs already, a start hands its command line to the running one.\n"
                     "\n"
                     "Exit status: 0 once the window is closed, or once the running Corvina has the\n"
                     "command line; 1 when Corvina cannot start (no display, its data folder or data\n"
                     "file cannot be used, the running Corvina does not answer); 2 for an unknown\n"
                     "option or a bad value.\n";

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

// Qt ends the process when no platform plugin starts, mostly for want of a display: it is said in
// one line instead, with the reasons the plugins gave.
QStringList displayProblems;
QtMessageHandler qtMessages = nullptr;

void watchDisplayOpening(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        QString reason = displayProblems.isEmpty() ? message.section(u'\n', 0, 0)
                                                   : displayProblems.join(QStringLiteral("; "));
#ifndef Q_OS_WIN
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            reason += QStringLiteral(" (DISPLAY and WAYLAND_DISPLAY are not set)");
        }
#endif
        std::fprintf(stderr, "corvina: cannot open a display: %s\n", reason.toLocal8Bit().constData());
        std::_Exit(1);
    }
    // What a platform plugin says about its display, without the loader's word that it failed.
    const QByteArray category(context.category ? context.category : "");
    if (category.startsWith("qt.qpa.") && category != "qt.qpa.plugin" &&
        !displayProblems.contains(message.trimmed())) {
        displayProblems.append(message.trimmed());
    }
    qtMessages(type, context, message);
}

std::unique_ptr<QGuiApplication> openDisplay(int& argc, char** argv)
{
    qtMessages = qInstallMessageHandler(watchDisplayOpening);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(qtMessages);
    return app;
}

} // namespace

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    const QStringList arguments = argumentsOf(argc, argv);
    // Before anything else: a mistyped option must not look like a start that worked.
    const CommandLineCheck check = checkCommandLine(arguments);
    switch (check.verdict) {
    case CommandLineCheck::Verdict::help:
        std::fputs(
            QString::fromLatin1(usage).arg(supportedLocales().join(QStringLiteral(" or "))).toLocal8Bit(),
            stdout);
        return 0;
    case CommandLineCheck::Verdict::version:
        std::printf("Corvina %s\n", CORVINA_VERSION);
        return 0;
    case CommandLineCheck::Verdict::invalid:
        std::fputs(check.message.toLocal8Bit().constData(), stderr);
        return 2;
    case CommandLineCheck::Verdict::run:
        break;
    }

    useOpenGlSceneGraph();
    const std::unique_ptr<QGuiApplication> app = openDisplay(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvina"));
    QGuiApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    // The desktop's launcher and task bar match the window to the installed corvina.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvina"));

    SingleInstance instance(QStringLiteral("Corvina.SingleInstance"));
    switch (instance.start(arguments)) {
    case SingleInstance::Start::first:
        break;
    case SingleInstance::Start::handedOver:
        return 0;
    case SingleInstance::Start::noAnswer:
        std::fputs("corvina: Corvina runs already but does not answer; the command line was not handed "
                   "over\n",
                   stderr);
        return 1;
    case SingleInstance::Start::noFolder:
        std::fprintf(stderr, "corvina: %s\n", instance.problem().toLocal8Bit().constData());
        return 1;
    }

    CorvinaApp corvina;
    QObject::connect(&instance, &SingleInstance::activationRequested, &corvina, &CorvinaApp::handOver);
#ifdef Q_OS_WIN
    std::unique_ptr<WindowsTitleBar> titleBar;
#else
    // A log-out, Ctrl+C or a closed terminal ends the program as its close button does: the window
    // closes, and what closing the program gives back and saves is given back and saved.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &corvina, [&corvina] {
        if (corvina.window() && corvina.window()->isVisible()) {
            corvina.window()->close();
        } else {
            QCoreApplication::quit();
        }
    });
#endif
    bool failed = false;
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
            failed = true;
            // A failure the window tells ends when the window is closed.
            if (!corvina.showsFailure()) {
                QCoreApplication::exit(1);
            }
        }
    });
    const int code = QGuiApplication::exec();
    // The window is closed: what is left (writes that wait for the store, the player's end) must
    // not keep a new start from being the program.
    instance.release();
    return failed ? 1 : code;
}
