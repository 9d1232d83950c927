#include "core/web_address.h"

#include <QUrl>

bool isWebAddress(const QString& text)
{
    // QUrl lower-cases the scheme, so "HTTP://" passes as well.
    const QUrl url(text.trimmed());
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty();
}
