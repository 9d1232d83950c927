#include "core/web_address.h"

bool isWebAddress(const QString& text)
{
    return isWebAddress(QUrl(text.trimmed()));
}

bool isWebAddress(const QUrl& url)
{
    // QUrl lower-cases the scheme, so "HTTP://" passes as well.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty();
}
