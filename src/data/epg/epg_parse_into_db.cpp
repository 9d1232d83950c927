// The worker steps of a guide refresh: parse every downloaded guide into staging tables, then
// replace the stored guide from them.

#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"
#include "data/db/store_connection.h"
#include "data/epg/epg_importer.h"
#include "data/epg/guide_text_source.h"
#include "data/parsers/xmltv_parser.h"
#include "domain/failure_reason.h"

#include <QDateTime>

namespace {

constexpr qint64 windowBackSeconds = 6 * 3600;
constexpr qint64 windowAheadSeconds = 8 * 24 * 3600;

} // namespace

std::shared_ptr<EpgImporter::Staged> EpgImporter::stage(const QString& databasePath,
                                                        const DownloadedFiles& files, const SizeLimit& limit)
{
    auto staged = std::make_shared<Staged>(openStoreConnection(databasePath, LockWait::whileHeld));
    SqliteConnection& db = staged->db;
    // Most of the guide's indexes stay in memory while the final copy writes them, and the import's
    // memory stays within what a large guide may take.
    db.exec(QStringLiteral("PRAGMA cache_size = -49152"));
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

    SqliteTransaction staging(db, SqliteTransaction::Mode::deferred);
    for (const auto& [url, path] : files) {
        EpgUrlResult result{url, 0, 0, std::nullopt};
        XmltvParser parser(
            [&](XmltvChannel channel) {
                insertChannel.bind(1, channel.id);
                insertChannel.bind(2, channel.names.join(QLatin1Char('\n')));
                insertChannel.bind(3, channel.icon);
                insertChannel.run();
                insertChannel.reset();
                ++result.channels;
            },
            [&](XmltvProgramme programme) {
                insertProgramme.bind(1, programme.channel);
                insertProgramme.bind(2, programme.start.toMSecsSinceEpoch());
                insertProgramme.bind(3, programme.stop.toMSecsSinceEpoch());
                insertProgramme.bind(4, programme.title);
                insertProgramme.bind(5, programme.subTitle);
                insertProgramme.bind(6, programme.desc);
                insertProgramme.bind(7, programme.category);
                insertProgramme.run();
                insertProgramme.reset();
                ++result.programmes;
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
    staging.commit();
    return staged;
}

void EpgImporter::replaceGuide(const std::shared_ptr<Staged>& staged)
{
    SqliteConnection& db = staged->db;
    SqliteTransaction write(db);
    db.exec(QStringLiteral(
        "DELETE FROM epg_programmes;"
        "DELETE FROM epg_channels;"
        "INSERT OR REPLACE INTO epg_channels(epg_id, names, icon)"
        " SELECT epg_id, names, icon FROM temp.parsed_channels ORDER BY rowid;"
        "INSERT INTO epg_programmes(epg_id, start, stop, title, sub_title, descr, category)"
        " SELECT epg_id, start, stop, title, sub_title, descr, category FROM temp.parsed_programmes "
        "ORDER BY rowid"));
    write.commit();
}
