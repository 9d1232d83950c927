#include "features/app/view_network.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

namespace {

constexpr qint64 cacheBytes = 100 * 1024 * 1024;

// Every answer is held whole until the image is decoded, so an address that answers with something
// else than a logo (a stream, a large file) is cut off here.
class CappedNetwork : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override
    {
        QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, outgoingData);
        // The network client stops reading once it holds more than the cap, whatever the pace of the
        // server, so the answer is cut off there rather than when progress is next reported.
        reply->setReadBufferSize(ViewNetwork::maxAnswerBytes + 1);
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > ViewNetwork::maxAnswerBytes || total > ViewNetwork::maxAnswerBytes) {
                reply->abort();
            }
        });
        return reply;
    }
};

} // namespace

QNetworkAccessManager* ViewNetwork::create(QObject* parent)
{
    auto* network = new CappedNetwork(parent);
    auto* cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/logos"));
    cache->setMaximumCacheSize(cacheBytes);
    network->setCache(cache);
    return network;
}
