/*
 * Keeps the claiming surfaces as a stack, newest last, and place() puts the view into the last
 * one. Claiming moves a surface to the top; releasing takes entries out, which changes nothing on
 * screen unless the top one goes.
 */
#include "features/player/video_view_host.h"

VideoViewHost::~VideoViewHost()
{
    // The view's parent is a surface or nothing, not this host, so it is deleted here. The pointer
    // is null if a surface took the view with it.
    delete view_.data();
}

void VideoViewHost::claim(QQuickItem* holder, QObject* video)
{
    if (!holder) {
        return;
    }
    // Taken out first, so that a surface claiming twice has one entry and moves to the top.
    holders_.removeAll(holder);
    holders_.append(holder);
    if (!view_) {
        view_ = new MpvVideoItem;
        view_->setObjectName(QStringLiteral("videoView"));
    }
    view_->setVideo(video);
    place();
}

void VideoViewHost::release(QQuickItem* holder)
{
    holders_.removeAll(holder);
    // Destroyed surfaces leave null entries, and a null one at the end would take the view out of
    // the window.
    holders_.removeAll(nullptr);
    place();
}

void VideoViewHost::releaseWithin(QQuickItem* page)
{
    holders_.removeIf([page](const QPointer<QQuickItem>& holder) {
        for (QQuickItem* item = holder; item; item = item->parentItem()) {
            if (item == page) {
                return true;
            }
        }
        return !holder;
    });
    place();
}

void VideoViewHost::place()
{
    // The surface that held the view before must no longer set its size.
    QObject::disconnect(widthFollow_);
    QObject::disconnect(heightFollow_);
    if (!view_) {
        return;
    }
    QQuickItem* holder = holders_.isEmpty() ? nullptr : holders_.last().data();
    // Also the object parent, so that the view is found under the surface that shows it; it is
    // always taken back before the surface goes.
    view_->setParent(holder);
    // Without a holder the view leaves the scene but stays alive for the next claim.
    view_->setParentItem(holder);
    if (!holder) {
        return;
    }
    view_->setPosition({0, 0});
    view_->setSize(holder->size());
    QQuickItem* view = view_;
    widthFollow_ =
        connect(holder, &QQuickItem::widthChanged, view, [view, holder] { view->setWidth(holder->width()); });
    heightFollow_ = connect(holder, &QQuickItem::heightChanged, view,
                            [view, holder] { view->setHeight(holder->height()); });
}
