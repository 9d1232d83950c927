#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network the views load images through (channel logos): answers are kept in a disk cache, so
// a logo scrolled past again, or seen at the next start, is not fetched again. An answer longer
// than maxAnswerBytes is cut off: no logo is that large, and the views hold each answer whole.
class ViewNetwork : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 maxAnswerBytes = 8 << 20;

    QNetworkAccessManager* create(QObject* parent) override;
};
