#include "core/web_address.h"
#include "data/parsers/hls_media_playlist.h"
#include "data/parsers/variant_selector.h"

#include <cstddef>
#include <cstdint>
#include <QString>
#include <QUrl>

// Whatever arrives: every variant address of this master from the web is absolute and on the web
// (one naming an unreadable host or port stays invalid), the chosen variant is one of them and no taller than
// 1080 lines when such a variant exists, and the reduced master is a complete playlist ending in its address.
// Read as a media playlist, it leads only to the web.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QUrl base(QStringLiteral("http://h/live/master.m3u8?token=t"));
    if (const std::optional<HlsMediaPlaylist> copy = readMediaPlaylist(text, base)) {
        for (const QString& line : copy->text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1Char('#')) && !isWebAddress(QUrl(line))) {
                __builtin_trap();
            }
        }
    }
    const QList<HlsVariant> variants = HlsVariantSelector::parse(text, base);
    const auto fits = [](const HlsVariant& variant) { return !variant.height || *variant.height <= 1080; };
    bool anyFits = false;
    for (const HlsVariant& variant : variants) {
        const bool web =
            variant.uri.scheme() == QLatin1String("http") || variant.uri.scheme() == QLatin1String("https");
        if (variant.uri.isRelative() || !web || (variant.uri.isValid() && variant.uri.toString().isEmpty()) ||
            variant.bandwidth < 0 || (variant.height && *variant.height < 0) ||
            !variant.streamInf.startsWith(QLatin1String("#EXT-X-STREAM-INF"))) {
            __builtin_trap();
        }
        anyFits = anyFits || fits(variant);
    }
    if (!variants.isEmpty() && !HlsVariantSelector::isMaster(text)) {
        __builtin_trap();
    }
    if (HlsVariantSelector::hasRenditions(text) && !text.contains(QLatin1String("#EXT-X-MEDIA:"))) {
        __builtin_trap();
    }

    const std::optional<HlsVariant> chosen = HlsVariantSelector::select(variants);
    if (chosen.has_value() == variants.isEmpty()) {
        __builtin_trap();
    }
    if (!chosen) {
        return 0;
    }
    if (!variants.contains(*chosen) || (anyFits && !fits(*chosen))) {
        __builtin_trap();
    }
    const QString reduced = HlsVariantSelector::reducedMaster(text, base, *chosen);
    const QString ending = QLatin1Char('\n') + chosen->uri.toString(QUrl::FullyEncoded) + QLatin1Char('\n');
    if (!reduced.startsWith(QLatin1String("#EXTM3U\n")) || !reduced.endsWith(ending)) {
        __builtin_trap();
    }
    return 0;
}
