#include "core/text.h"

#include "core/video_extensions.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QRegularExpression& drivePath()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return pattern;
}

// A file address, a drive path, an absolute path or a network path.
bool isLocal(const QString& address)
{
    return address.startsWith(QLatin1String("file:")) || drivePath().match(address).hasMatch() ||
           address.startsWith(QLatin1Char('/')) || address.startsWith(QLatin1String("\\\\"));
}

} // namespace

QString normalizeName(const QString& text)
{
    // One pass over the lower-cased text (the removed points have no case): drop Hebrew points and
    // cantillation marks, fold each run of white space (a stray byte-order mark counts as one) into
    // one blank, trim both ends. Called for every channel of every import, so no regular expressions.
    const QString lower = text.toLower();
    QString result;
    result.reserve(lower.size());
    bool pendingBlank = false;
    for (const QChar c : lower) {
        if (c.unicode() >= 0x0591 && c.unicode() <= 0x05C7) {
            continue;
        }
        if (c.isSpace() || c == u'\uFEFF') {
            pendingBlank = !result.isEmpty();
            continue;
        }
        if (pendingBlank) {
            result += QLatin1Char(' ');
            pendingBlank = false;
        }
        result += c;
    }
    return result;
}

bool isVodUrl(const QString& address)
{
    if (isLocal(address)) {
        return true;
    }
    if (!address.startsWith(QLatin1String("http"))) {
        return false;
    }
    const QUrl url(address);
    const QString path = url.isValid() ? url.path() : QString();
    const QString lastComponent = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1).toLower();
    // MPEG-TS over http is how live channels arrive, never a file to resume.
    if (extension == QLatin1String("ts")) {
        return false;
    }
    return isVideoExtension(extension);
}
