#pragma once

#include <exception>
#include <QString>

// The one error type of the program: every failure that reaches a caller carries the text to show.
class AppError : public std::exception {
public:
    explicit AppError(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8())
    {}

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
