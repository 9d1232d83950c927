#pragma once

#include "app/build_settings.h"

#include <optional>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

class PlayerController;

// What the About dialog and the system details say about the running program.
struct AppInfo {
    QString version;
    QString buildNumber;
    // When the executable was last written; none when that cannot be read.
    std::optional<QDateTime> builtAt;
    std::optional<QString> mpvVersion;
    std::optional<QString> ffmpegVersion;
    QString os;
    // The version of Qt the program runs on.
    QString runtimeVersion;
};

// Gathers the above: the executable's time is read on a worker, the engine versions are asked of
// the player.
QCoro::Task<AppInfo> loadAppInfo(BuildSettings build, PlayerController& player);

// The system from the version text Windows reports, such as "Windows 10 Pro" 10.0 (Build 22631):
// the quoted product name ("Windows" when there is none), corrected to Windows 11 from build 22000
// on, with the build number.
QString describeOs(const QString& versionText);
// Any other system: its own name and its kernel, such as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
QString describeSystem(const QString& prettyName, const QString& kernelType, const QString& kernelVersion);
// The running system, described by one of the two.
QString runningSystemDescription();

// The date as 2025-03-07.
QString dateText(const QDateTime& time);
// The runtime line of the system details, such as "Qt 6.4.2".
QString runtimeLine(const AppInfo& info);
// Six lines for a report: program, system, engine, runtime, interface language and the number of
// sources.
QString systemInfoText(const AppInfo& info, const QString& languageCode, int sourceCount);
