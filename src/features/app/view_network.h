#pragma once

#include <chrono>
#include <QQmlNetworkAccessManagerFactory>

// The network the views load images through (channel logos): answers are kept in a disk cache, so
// a logo scrolled past again, or seen at the next start, is not fetched again. An answer longer
// than maxAnswerBytes is cut off: no logo is that large, and the views hold each answer whole.
// A server that keeps a request waiting does not keep its connection: without the head of the
// answer after firstByteTimeout, or without the whole answer after wholeAnswerTimeout, the request
// ends with QNetworkReply::TimeoutError.
class ViewNetwork : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 maxAnswerBytes = 8 << 20;
    static constexpr std::chrono::milliseconds defaultFirstByteTimeout = std::chrono::seconds(15);
    static constexpr std::chrono::milliseconds defaultWholeAnswerTimeout = std::chrono::seconds(30);

    explicit ViewNetwork(std::chrono::milliseconds firstByteTimeout = defaultFirstByteTimeout,
                         std::chrono::milliseconds wholeAnswerTimeout = defaultWholeAnswerTimeout);

    QNetworkAccessManager* create(QObject* parent) override;

private:
    const std::chrono::milliseconds firstByteTimeout_;
    const std::chrono::milliseconds wholeAnswerTimeout_;
};
