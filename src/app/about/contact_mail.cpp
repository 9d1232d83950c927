/*
 * Builds the mailto: address from parts that are encoded separately, so that an & or ? in the
 * subject or body cannot end its part early.
 */
#include "app/about/contact_mail.h"

namespace {

QString component(const QString& text, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

} // namespace

QUrl contactMail(const QString& address, const QString& subject, const QString& body)
{
    return QUrl(QStringLiteral("mailto:") + component(address, "@") + QStringLiteral("?subject=") +
                    component(subject) + QStringLiteral("&body=") + component(body),
                QUrl::StrictMode);
}
