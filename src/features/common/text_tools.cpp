/*
 * Turns names, times, file addresses and failure messages into text ready to show, and puts text
 * on the clipboard. Much of it forwards to free functions that do the real work, while the first
 * letter, the file filter, the local path and the failure kind are worked out here. The methods
 * share no state, so they can be called in any order.
 */
#include "features/common/text_tools.h"

#include "core/secret_mask.h"
#include "core/video_extensions.h"
#include "domain/failure_reason.h"
#include "features/common/format_delay.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

QString TextTools::initialOf(const QString& name)
{
    if (name.isEmpty()) {
        return QStringLiteral("?");
    }
    // Cuts at a grapheme boundary, not after one QChar, so a surrogate pair or a letter with
    // combining marks stays whole. Upper-casing comes after the cut and may lengthen the result:
    // "ß" becomes "SS".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end < 0 ? name.size() : end).toUpper();
}

QString TextTools::isolate(const QString& text)
{
    // The leading :: is essential: without it the name finds this member first and the call
    // recurses without end.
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
        // The extension must come without its dot: "mkv" and "mp4" give "*.mkv *.mp4".
        patterns.append(QStringLiteral("*.") + extension);
    }
    return patterns.join(QLatin1Char(' '));
}

QString TextTools::localPath(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Returns two strings, the kind's name and then its value: the message for HTTP status 404 gives
// "httpStatus" and "404". Text that matches no known message gives "other" and the text itself.
QStringList TextTools::failureReason(const QString& message)
{
    const FailureReason reason = ::failureReason(message);
    const char* kind = [&] {
        // Without a default label the compiler can warn when a new kind has no case; until it gets
        // one, that kind falls through to "other" below.
        switch (reason.kind) {
        case FailureKind::Other:
            return "other";
        case FailureKind::FileNotFound:
            return "fileNotFound";
        case FailureKind::FolderNotFound:
            return "folderNotFound";
        case FailureKind::NoVideoFiles:
            return "noVideoFiles";
        case FailureKind::NoChannels:
            return "noChannels";
        case FailureKind::PlaylistTooLarge:
            return "playlistTooLarge";
        case FailureKind::TooManyEntries:
            return "tooManyEntries";
        case FailureKind::GuideTooLarge:
            return "guideTooLarge";
        case FailureKind::HttpStatus:
            return "httpStatus";
        case FailureKind::TooSlow:
            return "tooSlow";
        case FailureKind::DownloadTooLong:
            return "downloadTooLong";
        case FailureKind::NoAnswer:
            return "noAnswer";
        case FailureKind::NoData:
            return "noData";
        case FailureKind::TooManyRedirects:
            return "tooManyRedirects";
        case FailureKind::DownloadCut:
            return "downloadCut";
        case FailureKind::GzipStart:
            return "gzipStart";
        case FailureKind::GzipCut:
            return "gzipCut";
        case FailureKind::GzipBad:
            return "gzipBad";
        case FailureKind::Cancelled:
            return "cancelled";
        case FailureKind::SourceGone:
            return "sourceGone";
        case FailureKind::NotLoaded:
            return "notLoaded";
        case FailureKind::Parse:
            return "parse";
        }
        return "other";
    }();
    return {QString::fromLatin1(kind), reason.value};
}

QString TextTools::maskSecrets(const QString& text)
{
    return ::maskSecrets(text);
}

void TextTools::copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
