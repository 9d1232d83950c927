/*
 * Writes a failure kind and its value as an English message, and reads such a message back into
 * kind and value. Both directions walk the same table, so a changed wording changes writing and
 * reading together. A time is held as a decimal count of milliseconds in the value but appears
 * with a unit in the message. Text that fits no form becomes kind Other with the whole message as
 * its value, which failureMessage returns unchanged.
 */
#include "domain/failure_reason.h"

#include <optional>
#include <QRegularExpression>

namespace {

struct Form {
    FailureKind kind;
    const char* english; // %1 stands for the value
};

// Reading takes the first form that fits, so a new wording must not also fit an earlier entry. A
// kind without an entry is written as its bare value.
constexpr Form forms[] = {
    {FailureKind::FileNotFound, "File not found: %1"},
    {FailureKind::FolderNotFound, "Folder not found: %1"},
    {FailureKind::NoVideoFiles, "No video files found in %1"},
    {FailureKind::NoChannels, "No channels found in playlist"},
    {FailureKind::PlaylistTooLarge, "The playlist is larger than %1"},
    {FailureKind::TooManyEntries, "The playlist has more than %1 entries"},
    {FailureKind::GuideTooLarge, "The guide is larger than %1"},
    {FailureKind::HttpStatus, "HTTP %1"},
    {FailureKind::TooSlow, "The server is sending too slowly"},
    {FailureKind::DownloadTooLong, "Timed out: the download took longer than %1"},
    {FailureKind::NoAnswer, "Timed out: no answer from the server within %1"},
    {FailureKind::NoData, "Timed out: no data from the server for %1"},
    {FailureKind::TooManyRedirects, "The server redirected too many times"},
    {FailureKind::DownloadCut, "The download was cut off before its end"},
    {FailureKind::GzipStart, "Cannot start gzip decompression"},
    {FailureKind::GzipCut, "Unexpected end of gzip data"},
    {FailureKind::GzipBad, "Bad gzip data: %1"},
    {FailureKind::Cancelled, "Cancelled"},
    {FailureKind::SourceGone, "This source no longer exists."},
    {FailureKind::NotLoaded, "not loaded"},
    {FailureKind::Parse, "parse: %1"},
};

bool isTime(FailureKind kind)
{
    return kind == FailureKind::DownloadTooLong || kind == FailureKind::NoAnswer ||
           kind == FailureKind::NoData;
}

// A time in whole seconds when it is one, in milliseconds otherwise.
QString timeText(qint64 milliseconds)
{
    // 1500 stays "1500 ms", while 30000 becomes "30 seconds"; no fraction is rounded away, so
    // timeValue gets the same number back.
    if (milliseconds % 1000 != 0) {
        return QStringLiteral("%1 ms").arg(milliseconds);
    }
    const qint64 seconds = milliseconds / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

std::optional<qint64> timeValue(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d+) (ms|seconds?)$"));
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const qint64 number = match.captured(1).toLongLong();
    return match.captured(2) == u"ms" ? number : number * 1000;
}

} // namespace

QString failureMessage(FailureKind kind, const QString& value)
{
    if (kind == FailureKind::Other) {
        return value;
    }
    for (const Form& form : forms) {
        if (form.kind != kind) {
            continue;
        }
        const QString english = QString::fromLatin1(form.english);
        if (!english.contains(u"%1")) {
            return english;
        }
        // For a time kind, a value that is not a number converts to 0 and reads "0 seconds".
        return english.arg(isTime(kind) ? timeText(value.toLongLong()) : value);
    }
    return value;
}

FailureReason failureReason(const QString& message)
{
    for (const Form& form : forms) {
        const QString english = QString::fromLatin1(form.english);
        const qsizetype at = english.indexOf(u"%1");
        if (at < 0) {
            if (message == english) {
                return {form.kind, {}};
            }
            continue;
        }
        const QStringView before = QStringView(english).left(at);
        const QStringView after = QStringView(english).mid(at + 2);
        // The size check demands at least one character of value and keeps the two fixed parts
        // from overlapping: "HTTP " alone is not an HttpStatus, "HTTP 404" gives "404".
        if (message.size() <= before.size() + after.size() || !message.startsWith(before) ||
            !message.endsWith(after)) {
            continue;
        }
        const QString value = message.mid(before.size(), message.size() - before.size() - after.size());
        if (!isTime(form.kind)) {
            return {form.kind, value};
        }
        // An unreadable time such as "5 minutes" does not end the search; with no other form
        // fitting, the message ends as Other.
        if (const std::optional<qint64> milliseconds = timeValue(value)) {
            return {form.kind, QString::number(*milliseconds)};
        }
    }
    return {FailureKind::Other, message};
}
