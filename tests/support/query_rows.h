#pragma once

#include "data/db/sqlite_connection.h"

#include <QStringList>

// The rows of a query as "a,b,c" texts, NULL written as "NULL": easy to compare in a test.
QStringList queryRows(SqliteConnection& db, const QString& sql);
