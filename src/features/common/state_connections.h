#pragma once

#include <initializer_list>
#include <QList>
#include <QObject>
#include <utility>

// The connections a view helper holds to the state it follows. Assigning a new set, or clearing,
// drops the old ones; so does the helper's end.
class StateConnections {
public:
    StateConnections() = default;
    StateConnections(const StateConnections&) = delete;
    StateConnections& operator=(const StateConnections&) = delete;
    ~StateConnections() { clear(); }

    StateConnections& operator=(std::initializer_list<QMetaObject::Connection> connections)
    {
        clear();
        connections_ = connections;
        return *this;
    }
    void append(QMetaObject::Connection connection) { connections_.append(std::move(connection)); }
    void clear()
    {
        for (const QMetaObject::Connection& connection : std::exchange(connections_, {})) {
            QObject::disconnect(connection);
        }
    }

private:
    QList<QMetaObject::Connection> connections_;
};
