#pragma once

#include "domain/player/player_snapshot.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How the picture fills every video view of the run: fit at start, changed only by set(), not
// stored.
class AspectModeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // fit, fill or stretch.
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)

public:
    // The one of the run, which QML knows as the singleton AspectModeProvider.
    static AspectModeProvider& instance();
    static AspectModeProvider* create(QQmlEngine*, QJSEngine*);

    AspectMode mode() const { return mode_; }
    QString modeName() const;

    void set(AspectMode mode);
    // By name; other names are ignored.
    Q_INVOKABLE void set(const QString& mode);

signals:
    void modeChanged();

private:
    // Private, so QML takes the one of the run from create() instead of making its own.
    AspectModeProvider() = default;

    AspectMode mode_ = AspectMode::fit;
};
