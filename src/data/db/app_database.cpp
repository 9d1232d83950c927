#include "data/db/app_database.h"

std::unique_ptr<AppDatabase> AppDatabase::open(const QString& path)
{
    auto connection = SqliteConnection::open(path);
    connection.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    connection.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    std::unique_ptr<AppDatabase> database(new AppDatabase(std::move(connection)));
    database->migrate();
    return database;
}
