#pragma once

#include "domain/category.h"

#include <QList>
#include <QObject>

class ActiveSource;
class AppDatabase;
class DataVersion;
class SettingSwitch;

// The groups of the active source (none for all sources or no source), and those shown while
// hidden items are not.
class CategoryList : public QObject {
    Q_OBJECT

public:
    CategoryList(AppDatabase& db, DataVersion& version, ActiveSource& activeSource, SettingSwitch& showHidden,
                 QObject* parent = nullptr);

    const QList<Category>& categories() const { return categories_; }
    const QList<Category>& visibleCategories() const { return visible_; }

signals:
    void categoriesChanged();
    void visibleCategoriesChanged();

private:
    void read();
    void filter();

    AppDatabase& db_;
    ActiveSource& activeSource_;
    SettingSwitch& showHidden_;
    QList<Category> categories_;
    QList<Category> visible_;
};
