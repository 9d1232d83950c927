#include "infrastructure/player/mpv_video_renderer.h"

#include "core/log.h"
#include "infrastructure/player/mpv_video_item.h"

#include <mpv/render_gl.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <qpa/qplatformnativeinterface.h>
#include <QThread>
#include <utility>

namespace {

void* getProcAddress(void*, const char* name)
{
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void*>(gl->getProcAddress(name)) : nullptr;
}

// Runs `call` on the UI thread if the output still exists by then. The application object receives
// the call because it outlives every view, while the output may be deleted at any moment.
void tellOutput(const QPointer<MpvVideoOutput>& output, void (MpvVideoOutput::*call)())
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [output, call] {
            if (output) {
                (output.data()->*call)();
            }
        },
        Qt::QueuedConnection);
}

bool onUiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

MpvVideoRenderer::MpvVideoRenderer(MpvVideoItem* item)
    : item_(item)
{}

MpvVideoRenderer::~MpvVideoRenderer()
{
    freeContext();
    // core_ is released after this, possibly destroying the core here, now that nothing draws it.
}

void MpvVideoRenderer::synchronize(QQuickFramebufferObject* item)
{
    MpvVideoOutput* output = static_cast<MpvVideoItem*>(item)->output();
    if (output == output_) {
        return;
    }
    // The render context belongs to the old output's core.
    freeContext();
    output_ = output;
    core_ = output ? output->core() : nullptr;
}

void MpvVideoRenderer::render()
{
    QOpenGLFramebufferObject* target = framebufferObject();
    if (!context_ && core_ && !target->size().isEmpty()) {
        createContext();
    }
    if (!context_) {
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
    // In the basic render loop this is the UI thread, which must not wait for a frame's display time.
    int waitForDisplayTime = onUiThread() ? 0 : 1;
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &waitForDisplayTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context_, params);
}

void MpvVideoRenderer::createContext()
{
    mpv_opengl_init_params glInit{&getProcAddress, nullptr};
    QList<mpv_render_param> params{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
    };
#if QT_CONFIG(xcb)
    // Hardware decoding on X11 hands its pictures to OpenGL through the display connection.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        params.append({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
    }
#endif
    // On Wayland likewise through the compositor connection. Qt 6.4 gives it only through the
    // platform's native interface (QNativeInterface::QWaylandApplication came with 6.5).
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        if (void* display =
                QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")) {
            params.append({MPV_RENDER_PARAM_WL_DISPLAY, display});
        }
    }
    params.append({MPV_RENDER_PARAM_INVALID, nullptr});
    if (mpv_render_context_create(&context_, core_->handle(), params.data()) < 0) {
        // Another view may hold the core's only render context; this view tries again once the
        // output reports it free.
        context_ = nullptr;
        logLine(QStringLiteral("video: no render context"));
        return;
    }
    mpv_render_context_set_update_callback(context_, &MpvVideoRenderer::onUpdate, this);
    tellOutput(output_, &MpvVideoOutput::renderContextCreated);
}

void MpvVideoRenderer::freeContext()
{
    if (!context_) {
        return;
    }
    // Cleared first: no repaint is posted once freeing has begun.
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    mpv_render_context_free(std::exchange(context_, nullptr));
    tellOutput(output_, &MpvVideoOutput::renderContextFreed);
}

void MpvVideoRenderer::onUpdate(void* renderer)
{
    // Runs on a libmpv thread: only post a repaint, never call libmpv from here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [item = static_cast<MpvVideoRenderer*>(renderer)->item_] {
            if (item) {
                item->update();
            }
        },
        Qt::QueuedConnection);
}
