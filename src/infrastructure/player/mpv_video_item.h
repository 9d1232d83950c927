#pragma once

#include "infrastructure/player/mpv_video_output.h"

#include <QPointer>
#include <QQuickFramebufferObject>

// The video view for Qt Quick: shows what the player's video output plays. Bind `video` to the
// player controller's `video`. Drawing goes through libmpv's OpenGL render API on the scene-graph
// thread, so the scene graph must use OpenGL (useOpenGlSceneGraph).
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    Q_PROPERTY(QObject* video READ video WRITE setVideo NOTIFY videoChanged)

public:
    explicit MpvVideoItem(QQuickItem* parent = nullptr);
    ~MpvVideoItem() override;

    QObject* video() const { return output_; }
    void setVideo(QObject* video);

    // For the renderer, while the UI thread waits for it to synchronise.
    MpvVideoOutput* output() const { return output_; }

    Renderer* createRenderer() const override;

signals:
    void videoChanged();

private:
    QPointer<MpvVideoOutput> output_;
};

// Selects the OpenGL scene-graph backend; call before the first window is created.
void useOpenGlSceneGraph();
