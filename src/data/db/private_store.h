#pragma once

#include <QString>

// The store holds playlist addresses with their passwords, so its files are this user's alone:
// others lose the rights an earlier version left them, while the owner keeps its own (a store made
// read-only stays so). A store not made yet is made empty with the rights 0600, which SQLite gives
// its journal files too. Call it before the store is first opened.
void keepStorePrivate(const QString& path);
