#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <QUrl>

// The text helpers views call: direction, initials, durations and times in the interface language.
class TextTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first character as a reader sees it (a whole grapheme cluster) in capitals; "?" for none.
    Q_INVOKABLE static QString initialOf(const QString& name);
    Q_INVOKABLE static QString isolate(const QString& text);
    Q_INVOKABLE static bool hasRtl(const QString& text);
    Q_INVOKABLE static QString formatDelay(qint64 milliseconds);
    // Times in the conventions of the interface language (localeName "en" or "he").
    Q_INVOKABLE static QString programmeTimes(const QDateTime& start, const QDateTime& stop,
                                              const QString& localeName);
    Q_INVOKABLE static QString monthDay(const QDateTime& time, const QString& localeName);
    // The numeric date and the time, as in the "Updated …" chips.
    Q_INVOKABLE static QString dateTime(const QDateTime& time, const QString& localeName);
    // The patterns of video file names, for the file chooser's filter.
    Q_INVOKABLE static QString videoFileFilter();
    // The local path of a file address; empty for anything else.
    Q_INVOKABLE static QString localPath(const QUrl& url);
    // The kind ("fileNotFound", "httpStatus", …, "other") and the value of an import or guide
    // failure message, for FailureText to say it in the interface language.
    Q_INVOKABLE static QStringList failureReason(const QString& message);
    // The text with the secrets of its addresses masked, as every message shows them.
    Q_INVOKABLE static QString maskSecrets(const QString& text);
    // Puts the text on the system clipboard.
    Q_INVOKABLE static void copyText(const QString& text);
};
