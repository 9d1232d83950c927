/*
 * Masks credentials by running two regular expressions over a text one after the other, and writes
 * debug lines under one logging category. Each pattern is compiled on first use and then shared.
 * Writing a line does not mask it, so a caller passes addresses through maskUrl first.
 */
#include "core/log.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcCorvina, "corvina")

namespace {

const QRegularExpression& xtreamPath()
{
    static const QRegularExpression pattern(QStringLiteral("/(live|movie|series|timeshift)/[^/]+/[^/]+/"));
    return pattern;
}

const QRegularExpression& credQuery()
{
    static const QRegularExpression pattern(QStringLiteral("(username|password|token|auth)=[^&\\s]+"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

QString maskUrl(const QString& text)
{
    QString masked = text;
    masked.replace(xtreamPath(), QStringLiteral("/\\1/***/***/"));
    masked.replace(credQuery(), QStringLiteral("\\1=***"));
    return masked;
}

void logLine([[maybe_unused]] const QString& line)
{
#ifndef NDEBUG
    qCDebug(lcCorvina).noquote() << line;
#endif
}
