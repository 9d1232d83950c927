#pragma once

#include "infrastructure/player/mpv_core.h"
#include "infrastructure/player/mpv_video_output.h"

#include <memory>
#include <mpv/render.h>
#include <QPointer>
#include <QQuickFramebufferObject>

class MpvVideoItem;

// Draws an MpvVideoItem on the scene-graph thread. Creates the one render context of the core the
// first time it renders into a framebuffer of real size (while another view holds it, each new frame
// tries again), and frees it on the same thread before it lets go of the core, so the core always
// outlives its render context.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvVideoRenderer(MpvVideoItem* item);
    ~MpvVideoRenderer() override;
    MpvVideoRenderer(const MpvVideoRenderer&) = delete;
    MpvVideoRenderer& operator=(const MpvVideoRenderer&) = delete;

protected:
    void synchronize(QQuickFramebufferObject* item) override;
    void render() override;

private:
    static void onUpdate(void* renderer);
    void createContext();
    void freeContext();

    const QPointer<MpvVideoItem> item_;
    QPointer<MpvVideoOutput> output_;
    std::shared_ptr<MpvCore> core_;
    mpv_render_context* context_ = nullptr;
};
