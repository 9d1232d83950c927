#include "data/db/app_database.h"

std::unique_ptr<AppDatabase> AppDatabase::open(const QString& path)
{
    auto connection = SqliteConnection::open(path);
    // The wait first: switching the journal takes a lock that connections opening at once share.
    connection.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    connection.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    std::unique_ptr<AppDatabase> database(new AppDatabase(std::move(connection)));
    database->migrate();
    return database;
}
