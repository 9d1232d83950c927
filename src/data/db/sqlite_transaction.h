#pragma once

class SqliteConnection;

// Begins a transaction and rolls it back when left without commit(), so an error
// never leaves the connection inside an open transaction.
class SqliteTransaction {
public:
    // immediate: the write lock is taken, waiting for it, at the start. A deferred transaction that
    // reads before it writes cannot wait for a writer that commits in between and fails instead,
    // so deferred serves only work that reads the store (and writes temporary tables at most).
    enum class Mode { deferred, immediate };

    explicit SqliteTransaction(SqliteConnection& connection, Mode mode = Mode::immediate);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};
