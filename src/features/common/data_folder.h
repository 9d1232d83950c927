#pragma once

#include "app/app_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The folder that holds the store: sources, favourites, settings and the guide.
QString dataFolder(const QString& databasePath);

// Opens `folder` in the system's file manager through its file address, never through a shell, so
// that spaces and quotes in the path are just part of the name. False when nothing opened it.
bool openDataFolder(const QString& folder);

// The data folder for the views: its path, and opening it.
class DataFolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ NOTIFY stateChanged)
    Q_PROPERTY(QString path READ path NOTIFY stateChanged)

public:
    using QObject::QObject;

    QString path() const;
    Q_INVOKABLE bool open() const;

signals:
    void stateChanged();

private:
    QPointer<AppState> state_;
};
