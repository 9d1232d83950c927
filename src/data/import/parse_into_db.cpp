// The worker step of a playlist import: parse the playlist file and replace the source's groups and
// channels in one transaction.

#include "core/app_error.h"
#include "core/text.h"
#include "data/db/channel_inserter.h"
#include "data/db/sqlite_transaction.h"
#include "data/import/line_reader.h"
#include "data/import/playlist_importer.h"
#include "data/parsers/m3u_parser.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

namespace {

void deleteChannelsOf(SqliteConnection& db, qint64 sourceId)
{
    for (const char* sql :
         {"DELETE FROM channels_fts WHERE rowid IN (SELECT id FROM channels WHERE source_id = ?)",
          "DELETE FROM channels WHERE source_id = ?", "DELETE FROM categories WHERE source_id = ?"}) {
        auto statement = db.prepare(QString::fromLatin1(sql));
        statement.bind(1, sourceId);
        statement.run();
    }
}

NewChannel toNewChannel(const M3uEntry& entry, qint64 sourceId, std::optional<qint64> categoryId,
                        qint64 position)
{
    NewChannel channel;
    channel.sourceId = sourceId;
    channel.categoryId = categoryId;
    channel.nameNorm = normalizeName(entry.name);
    channel.ckey = entry.tvgId.value_or(QString()) + QLatin1Char('|') + channel.nameNorm;
    channel.tvgId = entry.tvgId;
    channel.name = entry.name;
    channel.logo = entry.logo;
    channel.number = entry.number;
    channel.url = entry.url;
    channel.userAgent = entry.userAgent;
    channel.referer = entry.referer;
    channel.catchup = entry.catchup;
    channel.catchupDays = entry.catchupDays;
    channel.catchupSource = entry.catchupSource;
    channel.sortOrder = position;
    return channel;
}

} // namespace

PlaylistImporter::ParseOutcome PlaylistImporter::parseIntoDb(const QString& databasePath, qint64 sourceId,
                                                             const QString& playlistPath)
{
    auto db = SqliteConnection::open(databasePath);
    db.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    M3uParser parser;
    QHash<QString, qint64> categories;

    SqliteTransaction transaction(db, SqliteTransaction::Mode::immediate);
    deleteChannelsOf(db, sourceId);
    ChannelInserter inserter(db);

    QFile file(playlistPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(file.errorString());
    }
    LineReader reader(file, maxLineLength);
    qint64 stored = 0;
    while (const auto line = reader.next()) {
        if (line->tooLong) {
            parser.skipLine();
            continue;
        }
        const auto entry = parser.addLine(line->text);
        if (!entry) {
            continue;
        }
        std::optional<qint64> categoryId;
        if (entry->group) {
            auto it = categories.find(*entry->group);
            if (it == categories.end()) {
                it = categories.insert(*entry->group,
                                       inserter.insertCategory(sourceId, *entry->group, categories.size()));
            }
            categoryId = *it;
        }
        inserter.insertChannel(toNewChannel(*entry, sourceId, categoryId, stored));
        ++stored;
    }
    parser.close();

    if (stored == 0) {
        return {0, parser.skipped(), parser.epgUrl()}; // rolled back: the previous channels stay
    }
    auto update = db.prepare(QStringLiteral("UPDATE sources SET channel_count = ?, last_refreshed_at = ?, "
                                            "epg_url = COALESCE(?, epg_url) WHERE id = ?"));
    update.bind(1, stored);
    update.bind(2, QDateTime::currentMSecsSinceEpoch());
    update.bind(3, parser.epgUrl());
    update.bind(4, sourceId);
    update.run();
    // Fresh statistics let SQLite skip-scan idx_channels_cat for channels.category_id. Without them,
    // deleting a group makes its ON DELETE SET NULL action read every channel of the store, and a
    // re-import or removal of a source with hundreds of groups beside a large one takes many seconds.
    db.exec(QStringLiteral("ANALYZE channels"));
    transaction.commit();
    return {stored, parser.skipped(), parser.epgUrl()};
}
