#pragma once

#include "infrastructure/player/mpv_video_item.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The one video view of the window, shown in the player surface that claimed it last. The player
// core has a single render context, and giving it up while a file plays drops the video (a file
// without sound even ends); moving the view from surface to surface keeps the context, so a page
// that opens over the preview shows the picture at once and hands it back when it closes.
class VideoViewHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    ~VideoViewHost() override;

    // The view moves into `holder` and fills it, showing `video` (the player's video output).
    Q_INVOKABLE void claim(QQuickItem* holder, QObject* video);
    // The view goes back to the surface that held it before; with none left, it leaves the window.
    Q_INVOKABLE void release(QQuickItem* holder);
    // Every surface within a page that is about to close lets go, while the page is still in the
    // window: a page taken out of the window takes the view's drawing resources with it.
    Q_INVOKABLE void releaseWithin(QQuickItem* page);

private:
    void place();

    QPointer<MpvVideoItem> view_;
    QList<QPointer<QQuickItem>> holders_;
    QMetaObject::Connection widthFollow_;
    QMetaObject::Connection heightFollow_;
};
