#pragma once

#include <QString>
#include <QUrl>

// The mailto: address that starts a message to `address` with the subject and body filled in, each
// percent-encoded as a component of the address (spaces as %20, line feeds as %0A).
QUrl contactMail(const QString& address, const QString& subject, const QString& body);
