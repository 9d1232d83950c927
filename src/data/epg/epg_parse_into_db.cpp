// The worker steps of a guide refresh: parse every downloaded guide into staging tables, then
// replace the stored guide from them.

#include "core/pipeline.h"
#include "data/db/database_error.h"
#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"
#include "data/db/store_connection.h"
#include "data/epg/epg_importer.h"
#include "data/epg/guide_text_source.h"
#include "data/parsers/xmltv_parser.h"
#include "domain/failure_reason.h"

#include <QDateTime>
#include <QStringList>
#include <utility>
#include <vector>

namespace {

// The guide window around the current time. At 12:00 UTC on the 10th it reaches from 06:00 that
// day to 12:00 UTC on the 18th.
constexpr qint64 windowBackSeconds = 6 * 3600;
constexpr qint64 windowAheadSeconds = 8 * 24 * 3600;

// What the parsing stage hands to the writing stage at a time, each kind in document order.
struct ParsedBatch {
    std::vector<XmltvChannel> channels;
    std::vector<XmltvProgramme> programmes;
};

constexpr std::size_t batchRecords = 256;
constexpr std::size_t batchesInFlight = 8;

} // namespace

std::shared_ptr<EpgImporter::Staged> EpgImporter::stage(const QString& databasePath,
                                                        const DownloadedFiles& files, const SizeLimit& limit)
{
    auto staged = std::make_shared<Staged>(openStoreConnection(databasePath, LockWait::whileHeld));
    SqliteConnection& db = staged->db;
    // The final copy appends rows and builds each index with one sort, neither of which needs much of
    // a cache; the sorts spill to temporary files beyond it. So the import's memory stays small
    // whatever the size of the guide.
    db.exec(QStringLiteral("PRAGMA cache_size = -16384"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime from = now.addSecs(-windowBackSeconds);
    const QDateTime to = now.addSecs(windowAheadSeconds);

    // What the guides yield waits in temporary tables of this connection rather than in memory, and
    // the stored guide is locked only for the final copy. The first guide, and within it the first
    // element, wins for a channel id.
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE parsed_channels(epg_id TEXT PRIMARY KEY, names TEXT NOT NULL, icon TEXT);"
        "CREATE TEMP TABLE parsed_programmes(epg_id TEXT NOT NULL, start INTEGER NOT NULL, stop INTEGER NOT "
        "NULL,"
        " title TEXT NOT NULL, sub_title TEXT, descr TEXT, category TEXT)"));
    auto insertChannel = db.prepare(
        QStringLiteral("INSERT OR IGNORE INTO temp.parsed_channels(epg_id, names, icon) VALUES(?, ?, ?)"));
    auto insertProgramme = db.prepare(QStringLiteral(
        "INSERT INTO temp.parsed_programmes(epg_id, start, stop, title, sub_title, descr, category) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)"));

    // Inflating, decoding and parsing the guides take longer than writing what they yield, so they
    // run on a thread of their own beside this one, which writes.
    const auto parse = [&](const std::function<void(ParsedBatch)>& deliver) {
        ParsedBatch batch;
        const auto handOut = [&] {
            if (batch.channels.size() + batch.programmes.size() >= batchRecords) {
                deliver(std::exchange(batch, {}));
            }
        };
        for (const auto& [url, path] : files) {
            EpgUrlResult result{url, 0, 0, std::nullopt};
            XmltvParser parser(
                [&](XmltvChannel channel) {
                    batch.channels.push_back(std::move(channel));
                    ++result.channels;
                    handOut();
                },
                [&](XmltvProgramme programme) {
                    batch.programmes.push_back(std::move(programme));
                    ++result.programmes;
                    handOut();
                },
                from, to);
            try {
                GuideTextSource text(path, limit);
                parser.parse([&] { return text.next(); });
            } catch (const XmltvError& error) {
                result.error = failureMessage(FailureKind::Parse, error.message());
            } catch (const FileContentError& error) {
                result.error = failureMessage(FailureKind::Parse, error.message());
            }
            staged->parsedAnything = staged->parsedAnything || result.channels > 0 || result.programmes > 0;
            staged->results.append(result);
        }
        deliver(std::move(batch));
    };
    SqliteTransaction staging(db, SqliteTransaction::Mode::deferred);
    runPipeline<ParsedBatch>(batchesInFlight, parse, [&](ParsedBatch batch) {
        for (const XmltvChannel& channel : batch.channels) {
            insertChannel.bind(1, channel.id);
            insertChannel.bind(2, channel.names.join(QLatin1Char('\n')));
            insertChannel.bind(3, channel.icon);
            insertChannel.run();
            insertChannel.reset();
        }
        for (const XmltvProgramme& programme : batch.programmes) {
            insertProgramme.bind(1, programme.channel);
            insertProgramme.bind(2, programme.start.toMSecsSinceEpoch());
            insertProgramme.bind(3, programme.stop.toMSecsSinceEpoch());
            insertProgramme.bind(4, programme.title);
            insertProgramme.bind(5, programme.subTitle);
            insertProgramme.bind(6, programme.desc);
            insertProgramme.bind(7, programme.category);
            insertProgramme.run();
            insertProgramme.reset();
        }
    });
    staging.commit();
    return staged;
}

void EpgImporter::replaceGuide(const std::shared_ptr<Staged>& staged)
{
    try {
        writeGuide(staged->db);
    } catch (const DatabaseError&) {
        // Rolled back, but what the write put in the log (up to the whole disk) stays there until
        // it is emptied.
        truncateWriteAheadLog(staged->db);
        throw;
    }
}

void EpgImporter::writeGuide(SqliteConnection& db)
{
    SqliteTransaction write(db);
    // The programmes' indexes are built again over the new rows: one sort each, several times faster
    // than a million inserts into them in the guide's order. Readers keep the old guide and its
    // indexes until the commit.
    QStringList names;
    QStringList indexes;
    {
        auto definitions = db.prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'epg_programmes'"
            " AND sql IS NOT NULL"));
        while (definitions.step()) {
            names.append(definitions.text(0));
            indexes.append(definitions.text(1));
        }
    }
    for (const QString& name : names) {
        db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
    }
    db.exec(QStringLiteral(
        "DELETE FROM epg_programmes;"
        "DELETE FROM epg_channels;"
        "INSERT OR REPLACE INTO epg_channels(epg_id, names, icon)"
        " SELECT epg_id, names, icon FROM temp.parsed_channels ORDER BY rowid;"
        "INSERT INTO epg_programmes(epg_id, start, stop, title, sub_title, descr, category)"
        " SELECT epg_id, start, stop, title, sub_title, descr, category FROM temp.parsed_programmes "
        "ORDER BY rowid"));
    for (const QString& index : indexes) {
        db.exec(index);
    }
    write.commit();
}
