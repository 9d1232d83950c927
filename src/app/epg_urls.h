#pragma once

#include "domain/source.h"

#include <QList>
#include <QObject>
#include <QStringList>

class AppDatabase;
class StoreWriter;

// The guide addresses the user typed, in the order added, kept in the "epg_urls" setting.
class EpgUrls : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)

public:
    explicit EpgUrls(AppDatabase& db, StoreWriter& writer, QObject* parent = nullptr);

    const QStringList& urls() const { return urls_; }

    // Trimmed; an empty or known address changes nothing.
    Q_INVOKABLE void add(const QString& url);
    // The guide data of the address stays until the next refresh.
    Q_INVOKABLE void remove(const QString& url);

signals:
    void urlsChanged();

private:
    void save(QStringList urls);

    StoreWriter& writer_;
    QStringList urls_;
};

// The guide addresses the playlists announce, in source order, without repeats. Only addresses
// beginning with "http" count.
QStringList playlistEpgUrls(const QList<Source>& sources);
// Everything a guide refresh imports: the playlists' addresses, then the user's, each once.
QStringList allEpgUrls(const QStringList& playlistUrls, const QStringList& userUrls);
