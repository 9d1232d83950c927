#pragma once

#include "domain/channel.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class ActiveSource;
class AppDatabase;
class DataVersion;

// The favourites: their identity texts within the active source (all sources for 0), the list of
// every source's favourites in favourite order, and each favourite's number in that list.
class Favorites : public QObject {
    Q_OBJECT

public:
    Favorites(AppDatabase& db, DataVersion& version, ActiveSource& activeSource, QObject* parent = nullptr);

    const QSet<QString>& keys() const { return keys_; }
    const QList<Channel>& list() const { return list_; }
    const QHash<QString, int>& numbers() const { return numbers_; }

signals:
    void keysChanged();
    void listChanged();

private:
    void readKeys();
    void readList();

    AppDatabase& db_;
    ActiveSource& activeSource_;
    QSet<QString> keys_;
    QList<Channel> list_;
    QHash<QString, int> numbers_;
};

bool isFavorite(const QSet<QString>& keys, const Channel& channel);
std::optional<int> favoriteNumber(const QHash<QString, int>& numbers, const Channel& channel);
