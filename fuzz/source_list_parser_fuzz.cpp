/*
 * Feeds fuzzer bytes, decoded as UTF-8, to the source list parser and traps on the first entry
 * that breaks a rule, which the fuzzer reports as a crash.
 */
#include "data/parsers/source_list_parser.h"

#include <cstddef>
#include <cstdint>
#include <QSet>
#include <QString>

// Whatever arrives, every entry is a named http(s) address that appears only once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QSet<QString> urls;
    for (const SourceEntry& entry : SourceListParser::parse(text)) {
        const bool web = entry.url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                         entry.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        // Looked up before the insert below, or every entry would match itself.
        if (!web || urls.contains(entry.url) || entry.name.isEmpty()) {
            __builtin_trap();
        }
        urls.insert(entry.url);
    }
    return 0;
}
