#pragma once

#include "event_timeout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

// The corvina executable with its own runtime, data and temporary folders, so it never meets a real one.
class Host {
public:
    Host()
    {
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
        environment_.insert(QStringLiteral("TMPDIR"), temp_.path());
        environment_.insert(QStringLiteral("XDG_CACHE_HOME"), cache_.path());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }

    void start(QProcess& process, const QStringList& arguments) const
    {
        process.setProcessEnvironment(environment_);
        if (unprivileged_) {
            // Rights on files bind root to nothing: the program runs as a user they bind.
            process.setChildProcessModifier([] {
                if (setgid(nobody) != 0 || setuid(nobody) != 0) {
                    _exit(126);
                }
            });
        }
        process.start(QStringLiteral(CORVINA_HOST), arguments);
    }

    QProcessEnvironment& environment() { return environment_; }
    // From now on the program runs as the unprivileged user "nobody" when the tests run as root, and
    // its folders are that user's. Call it after the folders hold what the test puts there.
    void runUnprivileged()
    {
        if (geteuid() != 0) {
            return;
        }
        unprivileged_ = true;
        for (const QTemporaryDir* dir : {&runtime_, &data_, &temp_, &cache_}) {
            giveAway(dir->path());
        }
    }

    QString runtimeFolder() const { return runtime_.path(); }
    QString tempFolder() const { return temp_.path(); }
    QString dataFolder() const { return data_.path() + QStringLiteral("/Corvina"); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/iptv.db"); }
    QString cacheFolder() const { return cache_.filePath(QStringLiteral("Corvina")); }
    QString importFile(const QString& name) const
    {
        return cache_.filePath(QStringLiteral("Corvina/imports/") + name);
    }

private:
    static constexpr uid_t nobody = 65534;

    static void giveAway(const QString& path)
    {
        [[maybe_unused]] const int ignored = lchown(QFile::encodeName(path).constData(), nobody, nobody);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            for (const QString& name :
                 QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                giveAway(path + QLatin1Char('/') + name);
            }
        }
    }

    QTemporaryDir runtime_;
    QTemporaryDir data_;
    QTemporaryDir temp_;
    QTemporaryDir cache_;
    QProcessEnvironment environment_;
    bool unprivileged_ = false;
};

// Whether the process has ended, waiting for it as long as it takes a loaded machine. It may already
// have ended while the test ran the event loop, where waitForFinished alone reports failure.
inline bool ended(QProcess& process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(eventTimeout);
}
