#pragma once

#include <QObject>
#include <QString>

class AppDatabase;
class StoreWriter;

// An on/off choice kept in a setting: "1" is on, anything else (nothing stored included) is off.
// The setting is read once, when the switch is made. Serves show-hidden, hide-failed and lite mode.
class SettingSwitch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY changed)

public:
    SettingSwitch(AppDatabase& db, StoreWriter& writer, QString key, QObject* parent = nullptr);

    bool value() const { return value_; }
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void set(bool value);

signals:
    void changed();

private:
    StoreWriter& writer_;
    QString key_;
    bool value_;
};
