/*
 * Lets QUrl tell a local file address from any other text, which comes back unchanged.
 */
#include "core/local_path.h"

#include <QUrl>

QString localPathOf(const QString& pathOrFileAddress)
{
    const QUrl url(pathOrFileAddress);
    return url.isLocalFile() ? url.toLocalFile() : pathOrFileAddress;
}
