/*
 * Collects the facts about the running program into one AppInfo and turns them into text.
 * loadAppInfo() fills in what is known at once, then waits first for the executable's time and
 * then for the engine versions. The functions that describe a system or format a line keep no
 * state between calls.
 */
#include "app/about/app_info.h"

#include "core/worker.h"
#include "domain/player/player_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// A file that cannot be read gives an invalid time, which becomes an empty optional here.
std::optional<QDateTime> executableTime(const QString& path)
{
    const QDateTime time = QFileInfo(path).lastModified();
    return time.isValid() ? std::optional(time) : std::nullopt;
}

} // namespace

// The coroutine keeps its own copy of `build`, but `player` is a reference used after the first
// wait, so the player must live until the task ends.
QCoro::Task<AppInfo> loadAppInfo(BuildSettings build, PlayerController& player)
{
    AppInfo info;
    info.version = build.version;
    info.buildNumber = build.buildNumber;
    info.os = runningSystemDescription();
    info.runtimeVersion = QString::fromLatin1(qVersion()).section(QLatin1Char(' '), 0, 0);
    const QString executable = QCoreApplication::applicationFilePath();
    // A function and its argument, not a lambda: GCC 12 destroys a lambda's captures twice when the
    // lambda is made inside a co_await expression.
    info.builtAt = co_await runOnWorker(executableTime, executable);
    const EngineVersions engine = co_await player.engineVersions();
    info.mpvVersion = engine.mpv;
    info.ffmpegVersion = engine.ffmpeg;
    co_return info;
}

QString describeOs(const QString& versionText)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    static const QRegularExpression buildPattern(QStringLiteral("Build (\\d+)"));
    const QRegularExpressionMatch nameMatch = quoted.match(versionText);
    QString name = nameMatch.hasMatch() ? nameMatch.captured(1) : QStringLiteral("Windows");
    const QRegularExpressionMatch buildMatch = buildPattern.match(versionText);
    // Without a build number there is nothing to correct the name by and nothing to append.
    if (!buildMatch.hasMatch()) {
        return name;
    }
    const QString build = buildMatch.captured(1);
    // Windows 11 still calls itself Windows 10.
    if (build.toLongLong() > 21999) {
        // Only the ten characters of "Windows 10" are replaced, so the edition stays: "Windows 10
        // Pro" with build 22631 gives Windows 11 Pro (Build 22631). A name without them is left
        // alone.
        const qsizetype at = name.indexOf(QStringLiteral("Windows 10"));
        if (at >= 0) {
            name.replace(at, 10, QStringLiteral("Windows 11"));
        }
    }
    return name + QStringLiteral(" (Build ") + build + QLatin1Char(')');
}

QString describeSystem(const QString& prettyName, const QString& kernelType, const QString& kernelVersion)
{
    QString kernelName = kernelType;
    // An empty name has no first character to raise.
    if (!kernelName.isEmpty()) {
        kernelName[0] = kernelName[0].toUpper();
    }
    // trimmed() drops the space that join() leaves when one of the two is empty.
    const QString kernel = QStringList{kernelName, kernelVersion}.join(QLatin1Char(' ')).trimmed();
    if (prettyName.isEmpty()) {
        return kernel;
    }
    return kernel.isEmpty() ? prettyName : prettyName + QStringLiteral(", ") + kernel;
}

QString runningSystemDescription()
{
#if defined(Q_OS_WIN)
    // Windows gives its product name and, as the kernel version, 10.0.<build>.
    const QString build = QSysInfo::kernelVersion().section(QLatin1Char('.'), 2, 2);
    // A kernel version with fewer than three parts leaves `build` empty; describeOs() then finds
    // no digits and returns the name alone.
    return describeOs(QLatin1Char('"') + QSysInfo::prettyProductName() + QStringLiteral("\" (Build ") +
                      build + QLatin1Char(')'));
#else
    return describeSystem(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
#endif
}

QString dateText(const QDateTime& time)
{
    return time.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString runtimeLine(const AppInfo& info)
{
    return QStringLiteral("Qt ") + info.runtimeVersion;
}

QString systemInfoText(const AppInfo& info, const QString& languageCode, int sourceCount)
{
    const QString unknown = QStringLiteral("?");
    // The two-argument arg() fills both places in one pass, so a %2 inside the version text would
    // stay as it is.
    QString first = QStringLiteral("Corvina %1 (%2)").arg(info.version, info.buildNumber);
    if (info.builtAt) {
        first += QStringLiteral(", built ") + dateText(*info.builtAt);
    }
    return QStringList{
        first,
        QStringLiteral("OS: ") + info.os,
        QStringLiteral("Engine: %1 / FFmpeg %2")
            .arg(info.mpvVersion.value_or(unknown), info.ffmpegVersion.value_or(unknown)),
        runtimeLine(info),
        QStringLiteral("Language: ") + languageCode,
        QStringLiteral("Sources: ") + QString::number(sourceCount),
    }
        .join(QLatin1Char('\n'));
}
