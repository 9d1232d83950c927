#pragma once

#include <memory>
#include <QObject>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QLocalServer>
#include <QLockFile>
#endif

// One running Corvina per user. The first start holds the guard; a later start asks the first to
// come to the front and then ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name` tells apart guards that must not meet (tests use their own).
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first start, which keeps the guard from now on.
    bool acquire();
    // For a later start: brings the running instance to the front. False when none answered.
    bool activateRunning();

signals:
    // Another start asked this instance to come to the front.
    void activationRequested();

private:
    QString name_;
#ifdef Q_OS_WIN
    HANDLE mutex_ = nullptr;
#else
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
#endif
};
