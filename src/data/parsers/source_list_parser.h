#pragma once

#include "domain/source_entry.h"

#include <optional>
#include <QList>
#include <QString>

// Reads the playlist addresses pasted or loaded into the bulk import: JSON, the body of a JSON object, or
// free text with one address per line. Returns each usable http(s) address once, in input order, named.
class SourceListParser {
public:
    SourceListParser() = delete;

    static QList<SourceEntry> parse(const QString& text);
    static QString nameFromUrl(const QString& address);
    // The name without a final ".m3u", ".m3u8" or ".txt" in any letter case.
    static QString withoutPlaylistExtension(QString name);

private:
    static std::optional<QList<SourceEntry>> tryJson(const QString& text);
    static QList<SourceEntry> parseLines(const QString& text);
    static QList<SourceEntry> dedupe(const QList<SourceEntry>& entries);
};
