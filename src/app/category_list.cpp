/*
 * Keeps two lists, the active source's groups and the visible part of them. Changes of sources,
 * channels or the active source query the store and then filter; the hidden switch only filters
 * what is already in memory.
 */
#include "app/category_list.h"

#include "app/active_source.h"
#include "app/data_version.h"
#include "app/setting_switch.h"
#include "core/guarded.h"
#include "data/db/app_database.h"

CategoryList::CategoryList(AppDatabase& db, DataVersion& version, ActiveSource& activeSource,
                           SettingSwitch& showHidden, QObject* parent)
    : QObject(parent)
    , db_(db)
    , activeSource_(activeSource)
    , showHidden_(showHidden)
{
    read();
    connect(&version, &DataVersion::changed, this, [this](DataTopics topics) {
        if (topics.testAnyFlags(DataTopic::sources | DataTopic::channels)) {
            read();
        }
    });
    connect(&activeSource, &ActiveSource::idChanged, this, &CategoryList::read);
    connect(&showHidden, &SettingSwitch::changed, this, &CategoryList::filter);
}

void CategoryList::read()
{
    const std::optional<qint64> id = activeSource_.id();
    // Id 0 means all sources; like no active source, it gives an empty list without a query.
    categories_ = id && *id != 0 ? guarded("groups", categories_, [&] { return db_.categories(*id); })
                                 : QList<Category>{};
    // Sent before filter() runs, so a directly connected listener still finds the previous visible
    // list here.
    emit categoriesChanged();
    filter();
}

void CategoryList::filter()
{
    visible_.clear();
    for (const Category& category : categories_) {
        if (showHidden_.value() || !category.hidden) {
            visible_.append(category);
        }
    }
    emit visibleCategoriesChanged();
}
