#pragma once

#include "domain/channel_filter.h"

#include <QObject>

class ActiveSource;

// What the channel list shows. Back to all channels whenever another source becomes active.
class ChannelFilterNotifier : public QObject {
    Q_OBJECT

public:
    explicit ChannelFilterNotifier(ActiveSource& activeSource, QObject* parent = nullptr);

    const ChannelFilter& filter() const { return filter_; }

    // The show operations keep the search text; the list supplies the two flags itself.
    void showAll();
    void showRecent();
    void showFavorites();
    void showCategory(qint64 categoryId);
    void showSource(qint64 sourceId);
    void search(const QString& text);

signals:
    // Every operation makes a new filter.
    void filterChanged();

private:
    void show(ChannelListKind kind, std::optional<qint64> categoryId = std::nullopt,
              std::optional<qint64> sourceId = std::nullopt);
    void replace(ChannelFilter filter);

    ChannelFilter filter_;
};
