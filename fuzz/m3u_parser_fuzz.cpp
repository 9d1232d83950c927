#include "data/parsers/m3u_parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <QString>

namespace {

// The importer's limit is a megabyte; this one lies within the inputs the fuzzer makes.
constexpr qsizetype maxLineLength = 512;

// Whatever arrives, every entry has a name and an address with an accepted scheme, a list from
// the web never names a local file, and no header field taken from an address can break the request
// into more fields (the store keeps them as "Name: Value" lines).
void parseFrom(const QString& text, const PlaylistOrigin& origin)
{
    M3uParser parser(origin);
    const auto check = [&origin](const M3uEntry& entry) {
        const QString scheme = entry.url.section(QLatin1String("://"), 0, 0).toLower();
        static const QStringList accepted = {"http", "https", "rtmp", "rtmps", "rtsp",
                                             "udp",  "rtp",   "mms",  "file"};
        if (entry.name.isEmpty() || !accepted.contains(scheme) || entry.url != entry.url.trimmed() ||
            (origin.address && scheme == QLatin1String("file"))) {
            __builtin_trap();
        }
        for (const auto& [name, value] : entry.otherHeaders) {
            const auto control = [](QChar c) { return c < u' ' || c == u'\x7f'; };
            if (name.isEmpty() || name.contains(QLatin1Char(':')) ||
                std::any_of(name.begin(), name.end(), control) || value.isEmpty() ||
                std::any_of(value.begin(), value.end(), control)) {
                __builtin_trap();
            }
        }
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            // The importer's reader hands over a line past its limit as too long, never its text.
            if (i - start > maxLineLength) {
                parser.skipLine();
            } else if (const auto entry = parser.addLine(text.mid(start, i - start))) {
                check(*entry);
            }
            start = i + 1;
        }
    }
    parser.close();
    if (parser.skipped() < 0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    parseFrom(text, {});
    parseFrom(text, {.address = QUrl(QStringLiteral("http://lists.test/iptv/list.m3u"))});
    parseFrom(text, {.folder = QStringLiteral("/home/me/lists")});
    return 0;
}
