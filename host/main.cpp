// The corvina executable: one running instance per user, the arguments handed on, the window and its
// event loop. Everything else lives in the application library.
#include "main.h"

#include "infrastructure/player/mpv_video_item.h"
#include "single_instance.h"

#include <cstdio>
#include <QCoroTask>
#include <QGuiApplication>
#include <QTimer>

namespace {

const char usage[] = "Usage: corvina [options]\n"
                     "\n"
                     "  --autoplay              play the first channel of the list once it is shown\n"
                     "  --lite                  draw the interface without glow and shadow effects\n"
                     "  --locale=<code>         interface language (en or he), kept for later starts\n"
                     "  --add-source=<location> add a playlist address, file or folder, or make an\n"
                     "                          existing source with that location the active one\n"
                     "  --help                  show this text\n"
                     "  --version               show the version\n";

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromUtf8(argv[i]));
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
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

    SingleInstance instance(QStringLiteral("Corvina.SingleInstance"));
    if (!instance.acquire()) {
        instance.activateRunning();
        return 0;
    }

    MpvVideoItem::registerQmlType();
    CorvinaApp corvina;
    QObject::connect(&instance, &SingleInstance::activationRequested, &corvina, &CorvinaApp::bringToFront);
    // Started inside the event loop, so that a failure can end it with its exit code.
    QTimer::singleShot(0, &corvina, [&corvina, arguments]() -> QCoro::Task<> {
        if (!co_await corvina.start(arguments)) {
            QCoreApplication::exit(1);
        }
    });
    return app.exec();
}
