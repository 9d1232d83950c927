#pragma once

#include <optional>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

class ActiveSource;
class DataVersion;
class SettingSwitch;

// How many channels the active source lists with the two switches applied (all sources for 0, none
// without a source), or without an active source given, all sources together. Counted on a worker
// with its own connection: at scale the count takes longer than a frame.
class AllChannelsCount : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 count READ count NOTIFY countChanged)

public:
    AllChannelsCount(QString databasePath, DataVersion& version, ActiveSource* activeSource,
                     SettingSwitch& showHidden, SettingSwitch& hideFailed, QObject* parent = nullptr);

    qint64 count() const { return count_; }
    // Counts again now; a newer count overtakes this one.
    QCoro::Task<> recount();

signals:
    void countChanged();

private:
    void take(qint64 count);

    QString databasePath_;
    ActiveSource* activeSource_;
    SettingSwitch& showHidden_;
    SettingSwitch& hideFailed_;
    // Changes that arrive together (a bump that also changes the active source) count once.
    QTimer recountSoon_;
    qint64 count_ = 0;
    quint64 generation_ = 0;
};
