#pragma once

#include "app/player_state.h"
#include "features/player/window_host.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QtQml/qqmlregistration.h>
#include <QWindow>

// Turns the application window into the mini player and back: a small always-on-top 16:9 window in
// the bottom-right corner of the screen that holds the window's centre, and afterwards the former
// bounds and maximized state, given back exactly once.
class MiniWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(PlayerState* player MEMBER player_ NOTIFY playerChanged)
    // Closing has begun: the page may go.
    Q_PROPERTY(bool closing READ closing NOTIFY closed)

public:
    static constexpr QSize size{480, 270};
    static constexpr int margin = 24;
    static constexpr QSize minimumSize{320, 180};
    static constexpr double aspectRatio = 16.0 / 9.0;
    static constexpr QSize normalMinimumSize{800, 500};
    // Window managers take a moment to leave full-screen mode before new bounds hold.
    static constexpr std::chrono::milliseconds fullScreenExit{150};

    explicit MiniWindow(QObject* parent = nullptr);
    ~MiniWindow() override;

    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    // Tests drive a window of their own making.
    void setHost(std::unique_ptr<WindowHost> host);

    bool closing() const { return closing_; }

    // Shrinks the window; waits first for it to leave full-screen mode.
    Q_INVOKABLE void shrink();
    // Gives the window back; with stop, playback stops first (its position saved). Only the first
    // call acts; closed() follows it.
    Q_INVOKABLE void close(bool stop = false);

signals:
    void windowChanged();
    void playerChanged();
    void closed();

private:
    void shrinkNow();

    QPointer<QWindow> window_;
    QPointer<PlayerState> player_;
    std::unique_ptr<WindowHost> host_;
    std::optional<QRect> bounds_;
    bool maximized_ = false;
    bool closing_ = false;
};
