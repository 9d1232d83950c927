#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network the views load images through (channel logos): answers are kept in a disk cache, so
// a logo scrolled past again, or seen at the next start, is not fetched again.
class ViewNetwork : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
