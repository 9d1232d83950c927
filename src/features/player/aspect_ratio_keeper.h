#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWindow>

// The size nearest to `size` with the given width-to-height ratio and at least `minimum`: the side
// that changed more from `previous` leads, the other follows.
QSize keepAspect(QSize previous, QSize size, double ratio, QSize minimum);

// Keeps a window at a fixed width-to-height ratio while the user resizes it: the window system
// offers no such lock to Qt, so each resize it reports is answered with the nearest size that keeps
// the ratio. A ratio of 0 lets the window be any shape again.
class AspectRatioKeeper : public QObject {
    Q_OBJECT

public:
    explicit AspectRatioKeeper(QWindow* window, QObject* parent = nullptr);

    double aspectRatio() const { return ratio_; }
    void setAspectRatio(double ratio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QSize previous);

    QPointer<QWindow> window_;
    double ratio_ = 0;
};
