#pragma once

#include "core/local_time_zone.h"
#include "infrastructure/player/mpv_video_item.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

// Runs `body` as the program's interface runs: nothing of the user's is touched, as data, settings
// and the cache live in a folder of the run's own, and the scene graph draws as the program's does.
template <typename Body>
int runInterface(int argc, char** argv, Body body)
{
    pinLocalTimeZone();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    useOpenGlSceneGraph();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvina"));
    QGuiApplication::setDesktopFileName(QStringLiteral("corvina"));
    return body();
}

// The main of a test of the whole interface.
template <typename Test>
int interfaceTestMain(int argc, char** argv)
{
    return runInterface(argc, argv, [&] {
        Test test;
        return QTest::qExec(&test, argc, argv);
    });
}
