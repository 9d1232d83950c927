#pragma once

#include "app/player_state.h"

#include <chrono>
#include <optional>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The remote-control keys of a playing screen: typed digits play that favourite after a short
// pause (or at Enter), Space and the play/pause key pause and resume, and the screen's own letter
// keys run their actions. Keeps the badge text.
class RemoteKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerState* state MEMBER state_ NOTIFY stateChanged)
    // The screen's letter keys: an object from a letter's key code (Qt.Key_F) to a function. The
    // letter is the one at the key's place on a US keyboard, whatever the layout in use.
    Q_PROPERTY(QJSValue keyMap READ keyMap WRITE setKeyMap NOTIFY keyMapChanged)
    // The digits typed, followed by "_" while fewer than three; else a short message; else empty.
    Q_PROPERTY(QString badge READ badge NOTIFY badgeChanged)
    Q_PROPERTY(bool digitsPending READ digitsPending NOTIFY badgeChanged)

public:
    static constexpr std::chrono::milliseconds commitDelay{1500};
    static constexpr std::chrono::milliseconds messageTime{2000};

    explicit RemoteKeys(QObject* parent = nullptr);

    // Tests shorten the waits.
    void setDelays(std::chrono::milliseconds commit, std::chrono::milliseconds message);

    QJSValue keyMap() const { return keyMap_; }
    void setKeyMap(const QJSValue& keyMap);

    QString badge() const;
    bool digitsPending() const { return !digits_.isEmpty(); }

    // A key press that reached the screen; true when it was handled here. Repeats of a held key
    // and keys typed into a text field (focus) are never handled. A scan code of 0 (a synthetic
    // event) places letter keys by their key code.
    Q_INVOKABLE bool press(int key, quint32 nativeScanCode, bool autoRepeat, QQuickItem* focus = nullptr);

signals:
    void stateChanged();
    void keyMapChanged();
    void badgeChanged();

private:
    void typeDigit(QChar digit);
    void commit();
    bool runMapped(int key, quint32 nativeScanCode);

    QPointer<PlayerState> state_;
    QJSValue keyMap_;
    QString digits_;
    std::optional<QString> message_;
    QTimer commitTimer_;
    QTimer messageTimer_;
};
