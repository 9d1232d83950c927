#pragma once

#include <QObject>

// Counts the changes made to the store from the UI side. Every holder that reads the store listens
// to it: one bump makes all of them read again.
class DataVersion : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    using QObject::QObject;

    int value() const { return value_; }
    // Adds one and returns the value before.
    int bump();

signals:
    void changed();

private:
    int value_ = 0;
};
