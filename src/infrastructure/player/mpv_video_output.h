#pragma once

#include "infrastructure/player/mpv_core.h"

#include <memory>
#include <QObject>

// The link between the engine and the video views. A view that wants video registers; its renderer
// creates the one render context of the core on the render thread and reports it here. Loading waits
// while a view wants video and no render context exists yet, because the video output cannot start
// without one.
class MpvVideoOutput : public QObject {
    Q_OBJECT

public:
    explicit MpvVideoOutput(std::shared_ptr<MpvCore> core, QObject* parent = nullptr);

    // For the renderer: keeps the core alive until the render context is freed.
    std::shared_ptr<MpvCore> core() const { return core_; }

    // UI thread only.
    void requestVideo();
    void releaseVideo();
    void renderContextCreated();
    void renderContextFreed();

    bool attached() const { return attached_; }
    bool waitingForRenderer() const { return wanted_ > 0 && !attached_; }

signals:
    void attachedChanged(bool attached);

private:
    std::shared_ptr<MpvCore> core_;
    int wanted_ = 0;
    bool attached_ = false;
};
