/*
 * Builds a network manager that keeps its answers in a size-limited disk cache under the program's
 * cache location.
 */
#include "features/app/view_network.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

constexpr qint64 cacheBytes = 100 * 1024 * 1024;

} // namespace

QNetworkAccessManager* ViewNetwork::create(QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    // The manager owns the cache, and parent owns the manager, so both end with parent.
    auto* cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/logos"));
    cache->setMaximumCacheSize(cacheBytes);
    network->setCache(cache);
    return network;
}
