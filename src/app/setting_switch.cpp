/*
 * Keeps an on/off setting in memory, signalling real changes only.
 */
#include "app/setting_switch.h"

#include "data/db/app_database.h"
#include "data/db/store_writer.h"

SettingSwitch::SettingSwitch(AppDatabase& db, StoreWriter& writer, QString key, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , key_(std::move(key))
    , value_(db.getSetting(key_) == QStringLiteral("1"))
{}

void SettingSwitch::toggle()
{
    set(!value_);
}

void SettingSwitch::set(bool value)
{
    const bool changed = value != value_;
    value_ = value;
    if (changed) {
        emit this->changed();
    }
    // Saved even when the value is unchanged, so set(false) on a setting never stored still writes
    // "0".
    writer_.saveSetting(key_, value ? QStringLiteral("1") : QStringLiteral("0"));
}
