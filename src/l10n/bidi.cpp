#include "l10n/bidi.h"

#include <algorithm>
#include <QList>

namespace {

bool isEmbeddingOrOverride(char16_t c)
{
    return c >= 0x202A && c <= 0x202E; // LRE, RLE, PDF, LRO, RLO
}

bool opensIsolate(char16_t c)
{
    return c >= 0x2066 && c <= 0x2068; // LRI, RLI, FSI
}

constexpr char16_t popIsolate = 0x2069;

// Where the Unicode bidirectional algorithm ends a paragraph, and with it every open isolate.
bool endsParagraph(char16_t c)
{
    return c == u'\n' || c == u'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

} // namespace

bool hasRtl(const QString& text)
{
    // The range lies within the basic plane, so surrogate halves never match.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0590 && c.unicode() <= 0x08FF; });
}

QString isolate(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

QString neutralizeDirection(const QString& text)
{
    const auto isControl = [](QChar c) {
        return isEmbeddingOrOverride(c.unicode()) || opensIsolate(c.unicode()) || c.unicode() == popIsolate;
    };
    if (std::none_of(text.cbegin(), text.cend(), isControl)) {
        return text;
    }
    // Which characters stay; the openers of isolates wait for their closer.
    QList<bool> kept(text.size(), true);
    QList<qsizetype> openIsolates;
    const auto dropOpen = [&] {
        for (const qsizetype opener : std::as_const(openIsolates)) {
            kept[opener] = false;
        }
        openIsolates.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (isEmbeddingOrOverride(c)) {
            kept[i] = false;
        } else if (opensIsolate(c)) {
            openIsolates.append(i);
        } else if (c == popIsolate) {
            if (openIsolates.isEmpty()) {
                kept[i] = false;
            } else {
                openIsolates.removeLast();
            }
        } else if (endsParagraph(c)) {
            dropOpen();
        }
    }
    dropOpen();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kept[i]) {
            result.append(text.at(i));
        }
    }
    return result;
}
