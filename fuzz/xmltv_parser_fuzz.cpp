/*
 * Runs the XMLTV parser on fuzzer text handed over in small pieces and traps when a callback gets
 * a record that breaks a rule. The parser pulls pieces through the lambda given to parse, so
 * records emitted before a syntax error are checked too.
 */
#include "data/parsers/xmltv_parser.h"

#include <cstddef>
#include <cstdint>
#include <QString>

// The first byte picks the chunk size, so boundaries fall everywhere; whatever arrives, emitted
// records keep the parser's promises.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // Gives 1 to 16, so a byte of 37 means 6; zero would leave position standing still and the
    // reading endless.
    const qsizetype chunkSize = data[0] % 16 + 1;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QDateTime from = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime to = QDateTime::fromSecsSinceEpoch(4'000'000'000LL, Qt::UTC);
    XmltvParser parser(
        [](XmltvChannel channel) {
            if (channel.id.isEmpty()) {
                __builtin_trap();
            }
        },
        [&](XmltvProgramme programme) {
            // Stopping exactly at from or starting exactly at to already counts as outside.
            if (programme.title.isEmpty() || programme.stop <= programme.start || programme.stop <= from ||
                programme.start >= to) {
                __builtin_trap();
            }
        },
        from, to);
    qsizetype position = 0;
    try {
        parser.parse([&]() -> std::optional<QString> {
            if (position >= text.size()) {
                return std::nullopt;
            }
            const QString chunk = text.mid(position, chunkSize);
            position += chunkSize;
            return chunk;
        });
    } catch (const XmltvError&) {
        // A syntax error is an expected outcome.
    }
    return 0;
}
