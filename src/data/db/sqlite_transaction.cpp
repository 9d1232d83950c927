#include "data/db/sqlite_transaction.h"

#include "data/db/database_error.h"
#include "data/db/sqlite_connection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Mode mode)
    : connection_(connection)
{
    connection_.exec(mode == Mode::immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (open_) {
        try {
            connection_.exec(QStringLiteral("ROLLBACK"));
        } catch (const DatabaseError&) {
            // SQLite has already rolled back on its own after some errors; nothing is left to undo.
        }
    }
}

void SqliteTransaction::commit()
{
    connection_.exec(QStringLiteral("COMMIT"));
    open_ = false;
}
