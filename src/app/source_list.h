#pragma once

#include "domain/source.h"

#include <QList>
#include <QObject>

class AppDatabase;
class DataVersion;
class SettingSwitch;

// The sources in display order, read again at every data-version bump, and those shown while hidden
// items are not.
class SourceList : public QObject {
    Q_OBJECT
    // How many sources are stored, hidden ones included.
    Q_PROPERTY(int count READ count NOTIFY sourcesChanged)

public:
    SourceList(AppDatabase& db, DataVersion& version, SettingSwitch& showHidden, QObject* parent = nullptr);

    const QList<Source>& sources() const { return sources_; }
    const QList<Source>& visibleSources() const { return visible_; }
    int count() const { return int(sources_.size()); }

signals:
    // Every read is a new list, so both signal at every bump.
    void sourcesChanged();
    void visibleSourcesChanged();

private:
    void read();
    void filter();

    AppDatabase& db_;
    SettingSwitch& showHidden_;
    QList<Source> sources_;
    QList<Source> visible_;
};
