#pragma once

#include "data/db/app_database.h"

#include <chrono>
#include <optional>
#include <QHash>
#include <QObject>
#include <QString>

// Changes whenever stored resume positions change in a way the lists must show.
class PositionsVersion : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    using QObject::QObject;

    int value() const { return value_; }
    void bump();

signals:
    void changed();

private:
    int value_ = 0;
};

// Every stored resume position by media address, read again at every positions-version change.
class PlaybackPositions : public QObject {
    Q_OBJECT

public:
    PlaybackPositions(AppDatabase& db, PositionsVersion& version, QObject* parent = nullptr);

    const QHash<QString, PlaybackPosition>& positions() const { return positions_; }

signals:
    void positionsChanged();

private:
    void read();

    AppDatabase& db_;
    QHash<QString, PlaybackPosition> positions_;
};

// The resume position the last play applied; none when it started from the beginning.
class ResumeNotice : public QObject {
    Q_OBJECT
    // -1 for none.
    Q_PROPERTY(qint64 milliseconds READ milliseconds NOTIFY changed)

public:
    using QObject::QObject;

    std::optional<std::chrono::milliseconds> value() const { return value_; }
    qint64 milliseconds() const { return value_ ? value_->count() : -1; }
    void set(std::chrono::milliseconds position);
    Q_INVOKABLE void clear();

signals:
    void changed();

private:
    void take(std::optional<std::chrono::milliseconds> value);

    std::optional<std::chrono::milliseconds> value_;
};
