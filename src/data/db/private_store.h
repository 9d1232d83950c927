#pragma once

#include <QString>

// The store holds playlist addresses with their passwords, so its files are this user's alone
// (0600), also those an earlier version left readable to everyone. A store not made yet is made
// empty with those rights, which SQLite gives its journal files too. Call it before the store is
// first opened.
void keepStorePrivate(const QString& path);
