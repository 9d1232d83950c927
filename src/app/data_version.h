#pragma once

#include <QFlags>
#include <QObject>

// What a change of the store touched. Each holder reads again only for the topics it shows.
enum class DataTopic : unsigned {
    // Sources themselves and everything an import, a removal or a refresh rewrites.
    sources = 1U << 0U,
    // A channel's or a group's own choices: name, hidden, failed, guide link, group order.
    channels = 1U << 1U,
    favorites = 1U << 2U,
    // The programme guide and its addresses.
    guide = 1U << 3U,
};
Q_DECLARE_FLAGS(DataTopics, DataTopic)
Q_DECLARE_OPERATORS_FOR_FLAGS(DataTopics)

constexpr DataTopics everyTopic{DataTopic::sources, DataTopic::channels, DataTopic::favorites,
                                DataTopic::guide};

// Counts the changes made to the store from the UI side, and says what each touched. Every holder
// that reads the store listens to it.
class DataVersion : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    using QObject::QObject;

    int value() const { return value_; }
    // Adds one and returns the value before.
    int bump(DataTopics topics = everyTopic);

signals:
    void changed(DataTopics topics);

private:
    int value_ = 0;
};
