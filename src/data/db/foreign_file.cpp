// What a file must be before the program writes to it: a store of this schema or an older one, or a
// new, empty file.

#include "data/db/app_database.h"
#include "data/db/database_error.h"
#include "data/db/store_refused.h"

#include <QHash>
#include <QSet>

namespace {

using Tables = QHash<QString, QSet<QString>>; // the columns of each table

// The tables of a file and their columns, SQLite's own tables left out. The shadow tables of the
// full-text index are tables as well.
Tables tablesOf(SqliteConnection& db)
{
    auto statement =
        db.prepare(QStringLiteral("SELECT t.name, c.name FROM sqlite_schema t, pragma_table_info(t.name) c "
                                  "WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    Tables tables;
    while (statement.step()) {
        tables[statement.text(0)].insert(statement.text(1));
    }
    return tables;
}

StoreRefused notOurs()
{
    return StoreRefused(StoreRefused::Reason::notOurs,
                        QStringLiteral("The data file holds tables that Corvina does not make."));
}

} // namespace

void AppDatabase::refuseForeignFile(SqliteConnection& connection)
{
    const qint64 version = connection.queryInt64(QStringLiteral("PRAGMA user_version"));
    if (version > schemaVersion) {
        throw StoreRefused(
            StoreRefused::Reason::newerVersion,
            QStringLiteral("The data file was made by a newer version of Corvina (schema %1; this version "
                           "knows up to %2).")
                .arg(version)
                .arg(schemaVersion));
    }
    if (version < 0) {
        throw notOurs();
    }
    if (version > 0) {
        return;
    }
    // Version 0: a new file, or one an early build left half upgraded. Anything in it that this
    // schema does not have, or a table of ours with columns we never made, is another program's.
    if (connection.queryInt64(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type IN ('view', 'trigger')")) > 0) {
        throw notOurs();
    }
    Tables found;
    try {
        found = tablesOf(connection);
    } catch (const DatabaseError& error) {
        // A virtual table of a module this SQLite lacks is none of ours.
        if (error.busy()) {
            throw;
        }
        throw notOurs();
    }
    if (found.isEmpty()) {
        return;
    }
    static const Tables ours = [] {
        AppDatabase reference(SqliteConnection::open(QStringLiteral(":memory:")));
        reference.migrate();
        return tablesOf(reference.db_);
    }();
    for (auto table = found.cbegin(); table != found.cend(); ++table) {
        const auto own = ours.constFind(table.key());
        if (own == ours.cend() || !own->contains(table.value())) {
            throw notOurs();
        }
    }
}
