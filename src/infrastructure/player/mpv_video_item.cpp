#include "infrastructure/player/mpv_video_item.h"

#include "infrastructure/player/mpv_video_renderer.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

MpvVideoItem::MpvVideoItem(QQuickItem* parent)
    : QQuickFramebufferObject(parent)
{}

MpvVideoItem::~MpvVideoItem()
{
    if (output_) {
        output_->releaseVideo();
    }
}

void MpvVideoItem::setVideo(QObject* video)
{
    auto* output = qobject_cast<MpvVideoOutput*>(video);
    if (output == output_) {
        return;
    }
    if (output) {
        output->requestVideo();
        // The output has one render context at a time; when another view lets it go, this view
        // draws again to take it over.
        connect(output, &MpvVideoOutput::attachedChanged, this, [this](bool attached) {
            if (!attached) {
                update();
            }
        });
    }
    if (output_) {
        disconnect(output_, nullptr, this, nullptr);
        output_->releaseVideo();
    }
    output_ = output;
    emit videoChanged();
    update();
}

QQuickFramebufferObject::Renderer* MpvVideoItem::createRenderer() const
{
    return new MpvVideoRenderer(const_cast<MpvVideoItem*>(this));
}

void useOpenGlSceneGraph()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}
