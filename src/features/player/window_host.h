#pragma once

#include "features/player/aspect_ratio_keeper.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

// What the mini player asks of the application window.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual bool fullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool maximized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual QRect bounds() const = 0;
    virtual void setBounds(const QRect& bounds) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setAlwaysOnTop(bool onTop) = 0;
    // 0 lets the window take any shape.
    virtual void setAspectRatio(double ratio) = 0;
    // The visible area of the screen that holds the point.
    virtual QRect workArea(QPoint point) const = 0;
};

// The program's window. Always-on-top is a request to the window manager, which may ignore it.
class QuickWindowHost : public WindowHost {
public:
    explicit QuickWindowHost(QWindow* window);

    bool fullScreen() const override;
    void leaveFullScreen() override;
    bool maximized() const override;
    void maximize() override;
    void unmaximize() override;
    QRect bounds() const override;
    void setBounds(const QRect& bounds) override;
    void setMinimumSize(QSize size) override;
    void setAlwaysOnTop(bool onTop) override;
    void setAspectRatio(double ratio) override;
    QRect workArea(QPoint point) const override;

private:
    QPointer<QWindow> window_;
    AspectRatioKeeper aspect_;
};
