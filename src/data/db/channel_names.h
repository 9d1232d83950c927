#pragma once

#include "data/db/sqlite_connection.h"

#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <string>
#include <vector>

// The channels of one scope (a source, or the whole store) with their normalised names, held in
// memory while the user types a search: each keystroke then looks through these instead of scanning
// the store again, a few milliseconds instead of a scan of every name. About 50 bytes a channel.
// Read once for the scope; a new import of it makes it stale.
class ChannelNames {
public:
    // What the list's order and its filters need of a channel.
    struct Row {
        qint64 id = 0;
        qint64 sourceId = 0;
        std::optional<qint64> categoryId;
        qint64 sortOrder = 0;
    };

    // The channels of the source, or of every source, as the store holds them now.
    static std::shared_ptr<const ChannelNames> read(SqliteConnection& db, std::optional<qint64> sourceId);

    std::optional<qint64> sourceId() const { return sourceId_; }
    // Hands over every channel whose normalised name holds the normalised text, in the store's order.
    void forEachHolding(const QString& normalizedText, const std::function<void(const Row&)>& found) const;

private:
    std::optional<qint64> sourceId_;
    std::vector<Row> rows_;
    std::string names_;             // every name in UTF-8, one after the other
    std::vector<std::size_t> ends_; // where each row's name ends in names_
};
