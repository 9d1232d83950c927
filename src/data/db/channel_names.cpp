/*
 * Keeps the names of a scope in one long string, with the end of each name stored in step with its
 * row. Row i owns the bytes from ends_[i - 1], or 0 for the first row, up to ends_[i].
 */
#include "data/db/channel_names.h"

#include <string_view>

std::shared_ptr<const ChannelNames> ChannelNames::read(SqliteConnection& db, std::optional<qint64> sourceId)
{
    auto names = std::make_shared<ChannelNames>();
    names->sourceId_ = sourceId;
    auto statement = db.prepare(
        sourceId ? QStringLiteral("SELECT id, source_id, category_id, sort_order, name_norm FROM channels "
                                  "WHERE source_id = ?")
                 : QStringLiteral("SELECT id, source_id, category_id, sort_order, name_norm FROM channels"));
    if (sourceId) {
        statement.bind(1, *sourceId);
    }
    while (statement.step()) {
        names->rows_.push_back(
            {statement.int64(0), statement.int64(1), statement.optionalInt64(2), statement.int64(3)});
        names->names_ += statement.text(4).toStdString();
        names->ends_.push_back(names->names_.size());
    }
    names->rows_.shrink_to_fit();
    names->names_.shrink_to_fit();
    names->ends_.shrink_to_fit();
    return names;
}

void ChannelNames::forEachHolding(const QString& normalizedText,
                                  const std::function<void(const Row&)>& found) const
{
    // A substring of valid UTF-8 is found at character boundaries only, so the bytes compare as the
    // store's instr() compares characters.
    const std::string text = normalizedText.toStdString();
    const std::string_view all(names_);
    std::size_t start = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Cutting out one name at a time keeps a match from running across two: bbc and cnn are
        // stored as bbccnn with ends 3 and 6, and cc is found in neither. Empty text is found in
        // every name.
        if (all.substr(start, ends_[i] - start).find(text) != std::string_view::npos) {
            found(rows_[i]);
        }
        start = ends_[i];
    }
}
