#pragma once

#include <memory>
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
    // `name` tells apart guards that must not meet (tests use their own).
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first start, which keeps the guard from now on.
    bool acquire();
    // For a later start: hands the arguments and the working folder they were typed in to the
    // running instance and brings it to the front. False when none answered.
    bool activateRunning(const QStringList& arguments);

signals:
    // Another start asked this instance to come to the front and take over its arguments. They come
    // from another process: read them as a command line is read, never as anything more.
    void activationRequested(const QStringList& arguments, const QString& workingFolder);

private:
    QString name_;
#ifdef Q_OS_WIN
    class CopyDataFilter;

    HANDLE mutex_ = nullptr;
    std::unique_ptr<QAbstractNativeEventFilter> filter_;
#else
    QString socketPath() const;

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
#endif
};
