#include "features/common/text_tools.h"

#include "core/video_extensions.h"
#include "features/player/format_delay.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

#include <QTextBoundaryFinder>

QString TextTools::initialOf(const QString& name)
{
    if (name.isEmpty()) {
        return QStringLiteral("?");
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end < 0 ? name.size() : end).toUpper();
}

QString TextTools::isolate(const QString& text)
{
    return ::isolate(text);
}

bool TextTools::hasRtl(const QString& text)
{
    return ::hasRtl(text);
}

QString TextTools::formatDelay(qint64 milliseconds)
{
    return ::formatDelay(std::chrono::milliseconds(milliseconds));
}

QString TextTools::programmeTimes(const QDateTime& start, const QDateTime& stop, const QString& localeName)
{
    return ::programmeTimes(start, stop, localeName);
}

QString TextTools::monthDay(const QDateTime& time, const QString& localeName)
{
    return formatMonthDay(time, localeName);
}

QString TextTools::dateTime(const QDateTime& time, const QString& localeName)
{
    return formatDateTime(time, localeName);
}

QString TextTools::videoFileFilter()
{
    QStringList patterns;
    for (const QString& extension : videoExtensions()) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    return patterns.join(QLatin1Char(' '));
}

QString TextTools::localPath(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
