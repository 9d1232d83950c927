#pragma once

#include "domain/failure_reason.h"

#include <QLocale>
#include <QString>

// A size past which a transfer or a file is refused, and what the user is told then.
struct SizeLimit {
    qint64 bytes = 0;
    QString message;
};

// How much an import takes at most, so that a wrong or hostile answer cannot fill the memory or
// the disk: sizes count the text after inflating, whatever the transfer or file was compressed with.
struct ImportLimits {
    qint64 playlistBytes = qint64(512) << 20;
    qint64 playlistEntries = 2'000'000;
    qint64 guideBytes = qint64(2) << 30; // one guide address

    SizeLimit playlistText() const
    {
        return {playlistBytes, failureMessage(FailureKind::PlaylistTooLarge, sizeText(playlistBytes))};
    }
    QString tooManyEntries() const
    {
        return failureMessage(FailureKind::TooManyEntries,
                              QLocale(QLocale::English, QLocale::UnitedStates).toString(playlistEntries));
    }
    SizeLimit guideText() const
    {
        return {guideBytes, failureMessage(FailureKind::GuideTooLarge, sizeText(guideBytes))};
    }

private:
    static QString sizeText(qint64 bytes)
    {
        constexpr qint64 megabyte = qint64(1) << 20;
        constexpr qint64 gigabyte = qint64(1) << 30;
        if (bytes >= gigabyte && bytes % gigabyte == 0) {
            return QStringLiteral("%1 GB").arg(bytes / gigabyte);
        }
        if (bytes >= megabyte && bytes % megabyte == 0) {
            return QStringLiteral("%1 MB").arg(bytes / megabyte);
        }
        return QStringLiteral("%1 bytes").arg(bytes);
    }
};
