#pragma once

class SqliteConnection;

// Begins a transaction and rolls it back when left without commit(), so an error
// never leaves the connection inside an open transaction.
class SqliteTransaction {
public:
    enum class Mode { deferred, immediate };

    explicit SqliteTransaction(SqliteConnection& connection, Mode mode = Mode::deferred);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};
