#pragma once

#include <memory>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <windows.h>
#else
#include <QLocalServer>
#include <QLockFile>
#endif

// One running Corvina per user. The first start holds the guard; a later start hands its command
// line to the first, which comes to the front, and then ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start {
        first,      // this start holds the guard from now on
        handedOver, // the running instance has said it has the arguments
        noAnswer,   // an instance holds the guard but did not take the arguments in time
        noFolder,   // there is no folder of this user's own for the guard; problem() says why
    };

    // `name` tells apart guards that must not meet (tests use their own).
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this start took the guard, which it keeps from now on; also when the instance that
    // held it ended without giving it back.
    bool acquire();
    // Takes the guard, or else hands the arguments and the working folder they were typed in to the
    // instance that holds it and brings it to the front. An instance that has just taken the guard
    // may not listen yet: the start tries again until it answers, a few seconds at most.
    Start start(const QStringList& arguments);
    // Gives the guard up for good, so that a later start becomes the instance at once: for a program
    // whose window has closed and that only finishes its work before it ends. Hand-overs not yet
    // answered are dropped unanswered, so their starts go on by themselves.
    void release();
    // For noFolder: what is wrong, as a sentence for the console.
    QString problem() const { return problem_; }

signals:
    // Another start asked this instance to come to the front and take over its arguments. They come
    // from another process: read them as a command line is read, never as anything more.
    void activationRequested(const QStringList& arguments, const QString& workingFolder);

private:
    // True when the running instance said, before the deadline, that it has the arguments.
    bool activateRunning(const QStringList& arguments, const QDeadlineTimer& deadline);

    QString name_;
    QString problem_;
#ifdef Q_OS_WIN
    class CopyDataFilter;

    HANDLE mutex_ = nullptr;
    std::unique_ptr<QAbstractNativeEventFilter> filter_;
#else
    QString socketPath() const;

    // Where the lock and the socket are; empty when there is no folder of this user's own.
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
#endif
};
