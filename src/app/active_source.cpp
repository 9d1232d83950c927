/*
 * Works out which source is active from the stored setting and the current list. select() and the
 * list's sourcesChanged both end in take(), which changes id_ and emits only when the value
 * differs.
 */
#include "app/active_source.h"

#include "app/source_list.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"

namespace {

const QString settingKey = QStringLiteral("active_source");

} // namespace

ActiveSource::ActiveSource(AppDatabase& db, StoreWriter& writer, SourceList& sources, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , sources_(sources)
    , setting_(db.getSetting(settingKey))
{
    rebuild();
    connect(&sources, &SourceList::sourcesChanged, this, &ActiveSource::rebuild);
}

std::optional<Source> ActiveSource::source() const
{
    for (const Source& source : sources_.sources()) {
        if (id_ && *id_ != 0 && source.id == *id_) {
            return source;
        }
    }
    return std::nullopt;
}

void ActiveSource::select(qint64 id)
{
    setting_ = QString::number(id);
    writer_.saveSetting(settingKey, setting_);
    take(id);
}

// A stored id that is missing from the list falls back to the first source without changing
// setting_: with "5" stored and sources 2 and 3, the id is 2, and 5 is chosen again once it
// returns.
void ActiveSource::rebuild()
{
    const QList<Source>& sources = sources_.sources();
    bool ok = false;
    const qint64 stored = setting_ ? setting_->toLongLong(&ok) : 0;
    std::optional<qint64> id;
    if (ok && stored == 0 && !sources.isEmpty()) {
        id = 0;
    } else if (ok && std::any_of(sources.begin(), sources.end(),
                                 [&](const Source& source) { return source.id == stored; })) {
        id = stored;
    } else if (!sources.isEmpty()) {
        id = sources.first().id;
    }
    take(id);
    // Sent even when the id stays, as the source's record may have changed.
    emit sourceChanged();
}

void ActiveSource::take(std::optional<qint64> id)
{
    if (id == id_) {
        return;
    }
    id_ = id;
    emit idChanged();
    emit sourceChanged();
}
