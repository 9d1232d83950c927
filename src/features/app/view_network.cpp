#include "features/app/view_network.h"

#include "core/private_folder.h"

#include <algorithm>
#include <cstring>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

constexpr qint64 cacheBytes = 100 * 1024 * 1024;
constexpr qint64 readAhead = 256 * 1024;

struct Timeouts {
    std::chrono::milliseconds firstByte;
    std::chrono::milliseconds wholeAnswer;
};

// The views' side of an answer: it takes every byte from the network's reply as it arrives and
// cuts the answer off once more than maxAnswerBytes have come, however fast the server sends and
// whether the reader takes the bytes at once or only when the answer is complete; and it ends an
// answer whose head or whole takes longer than the time-outs.
class CappedReply : public QNetworkReply {
public:
    CappedReply(QNetworkReply* network, Timeouts timeouts, QObject* parent)
        : QNetworkReply(parent)
        , network_(network)
    {
        // The first time-out ends with the head of the answer, the second with its end.
        armTimeout(firstByteTimer_, timeouts.firstByte);
        armTimeout(wholeAnswerTimer_, timeouts.wholeAnswer);
        setOperation(network_->operation());
        setRequest(network_->request());
        setUrl(network_->url());
        // The network's thread reads ahead of what was taken only this far, so a fast server queues
        // no more than this behind a busy interface thread.
        network_->setReadBufferSize(readAhead);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        connect(network_, &QNetworkReply::metaDataChanged, this, [this] {
            firstByteTimer_.stop();
            takeMetaData();
            if (network_->header(QNetworkRequest::ContentLengthHeader).toLongLong() >
                ViewNetwork::maxAnswerBytes) {
                network_->abort();
                return;
            }
            emit metaDataChanged();
        });
        connect(network_, &QNetworkReply::readyRead, this, &CappedReply::takeArrived);
        connect(network_, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(network_, &QNetworkReply::errorOccurred, this, [this](NetworkError code) {
            if (timedOut_) {
                code = TimeoutError;
            }
            setError(code, network_->errorString());
            emit errorOccurred(code);
        });
        connect(network_, &QNetworkReply::finished, this, [this] {
            firstByteTimer_.stop();
            wholeAnswerTimer_.stop();
            takeArrived();
            takeMetaData();
            setFinished(true);
            emit finished();
        });
    }

    // The network's reply stays a child of the network, which deletes every reply among its
    // children when it goes.
    ~CappedReply() override
    {
        if (network_) {
            network_->deleteLater();
        }
    }

    void abort() override { network_->abort(); }

    qint64 bytesAvailable() const override
    {
        return qint64(answer_.size()) - readUpTo_ + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(answer_.size()) - readUpTo_);
        std::memcpy(data, answer_.constData() + readUpTo_, size_t(count));
        readUpTo_ += count;
        if (readUpTo_ == answer_.size()) {
            answer_.clear();
            readUpTo_ = 0;
        }
        return count;
    }

private:
    void armTimeout(QTimer& timer, std::chrono::milliseconds timeout)
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [this] {
            if (network_) {
                timedOut_ = true;
                network_->abort();
            }
        });
        timer.start(timeout);
    }

    void takeArrived()
    {
        if (!network_->isOpen() || network_->bytesAvailable() == 0) {
            return;
        }
        const QByteArray arrived = network_->readAll();
        received_ += arrived.size();
        if (received_ > ViewNetwork::maxAnswerBytes) {
            network_->abort();
            return;
        }
        answer_ += arrived;
        emit readyRead();
    }

    void takeMetaData()
    {
        setUrl(network_->url()); // where redirects led
        for (const auto& [name, value] : network_->rawHeaderPairs()) {
            setRawHeader(name, value);
        }
        for (const auto attribute :
             {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
              QNetworkRequest::RedirectionTargetAttribute, QNetworkRequest::ConnectionEncryptedAttribute,
              QNetworkRequest::SourceIsFromCacheAttribute, QNetworkRequest::Http2WasUsedAttribute,
              QNetworkRequest::OriginalContentLengthAttribute}) {
            setAttribute(attribute, network_->attribute(attribute));
        }
    }

    QPointer<QNetworkReply> network_;
    QTimer firstByteTimer_;
    QTimer wholeAnswerTimer_;
    bool timedOut_ = false;
    QByteArray answer_;
    qint64 readUpTo_ = 0;
    qint64 received_ = 0;
};

// Every answer is held whole until the image is decoded, so an address that answers with something
// else than a logo (a stream, a large file) is cut off here.
class CappedNetwork : public QNetworkAccessManager {
public:
    CappedNetwork(Timeouts timeouts, QObject* parent)
        : QNetworkAccessManager(parent)
        , timeouts_(timeouts)
    {}

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override
    {
        return new CappedReply(QNetworkAccessManager::createRequest(operation, request, outgoingData),
                               timeouts_, this);
    }

private:
    const Timeouts timeouts_;
};

} // namespace

ViewNetwork::ViewNetwork(std::chrono::milliseconds firstByteTimeout,
                         std::chrono::milliseconds wholeAnswerTimeout)
    : firstByteTimeout_(firstByteTimeout)
    , wholeAnswerTimeout_(wholeAnswerTimeout)
{}

QNetworkAccessManager* ViewNetwork::create(QObject* parent)
{
    auto* network = new CappedNetwork({firstByteTimeout_, wholeAnswerTimeout_}, parent);
    auto* cache = new QNetworkDiskCache(network);
    // Which logos were fetched tells what the user watches.
    cache->setCacheDirectory(privateCacheFolder(QStringLiteral("logos")));
    cache->setMaximumCacheSize(cacheBytes);
    network->setCache(cache);
    return network;
}
