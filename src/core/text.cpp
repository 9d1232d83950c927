#include "core/text.h"

#include "core/video_extensions.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QRegularExpression& niqqud()
{
    static const QRegularExpression pattern(QStringLiteral("[\\x{0591}-\\x{05C7}]"));
    return pattern;
}

const QRegularExpression& spaces()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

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
    QString result = text;
    result.remove(niqqud());
    result = result.toLower();
    result.replace(spaces(), QStringLiteral(" "));
    return result.trimmed();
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
