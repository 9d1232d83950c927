/*
 * Keeps two lists: all sources as last read, and the part of them to show. A change to the sources
 * topic reads the store again and then filters; a change to the switch only filters the copy
 * already in memory.
 */
#include "app/source_list.h"

#include "app/data_version.h"
#include "app/setting_switch.h"
#include "core/guarded.h"
#include "data/db/app_database.h"

SourceList::SourceList(AppDatabase& db, DataVersion& version, SettingSwitch& showHidden, QObject* parent)
    : QObject(parent)
    , db_(db)
    , showHidden_(showHidden)
{
    // Read without guarded, unlike in read(), so an exception from the store leaves the
    // constructor.
    sources_ = db_.sources();
    filter();
    connect(&version, &DataVersion::changed, this, [this](DataTopics topics) {
        if (topics.testFlag(DataTopic::sources)) {
            read();
        }
    });
    connect(&showHidden, &SettingSwitch::changed, this, &SourceList::filter);
}

void SourceList::read()
{
    sources_ = guarded("sources", sources_, [this] { return db_.sources(); });
    emit sourcesChanged();
    // visible_ holds copies, so it has to be rebuilt after each read.
    filter();
}

void SourceList::filter()
{
    visible_.clear();
    for (const Source& source : sources_) {
        if (showHidden_.value() || !source.hidden) {
            visible_.append(source);
        }
    }
    emit visibleSourcesChanged();
}
