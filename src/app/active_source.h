#pragma once

#include "domain/source.h"

#include <optional>
#include <QObject>

class AppDatabase;
class StoreWriter;
class SourceList;

// Which source the live screen shows: a source id, 0 for all sources, or none when there is no
// source. Worked out again from the "active_source" setting whenever the sources change; the
// setting is read once, and this holder keeps what it writes there.
class ActiveSource : public QObject {
    Q_OBJECT

public:
    ActiveSource(AppDatabase& db, StoreWriter& writer, SourceList& sources, QObject* parent = nullptr);

    std::optional<qint64> id() const { return id_; }
    // The chosen source; none for all sources and for none.
    std::optional<Source> source() const;
    bool showingAllSources() const { return id_ == 0; }

    // Stores the choice, then makes it the value; 0 selects all sources.
    void select(qint64 id);

signals:
    void idChanged();
    // The chosen source's record is read again with every change of the sources.
    void sourceChanged();

private:
    void rebuild();
    void take(std::optional<qint64> id);

    StoreWriter& writer_;
    SourceList& sources_;
    std::optional<QString> setting_;
    std::optional<qint64> id_;
};
