#pragma once

#include <QAbstractNativeEventFilter>
#include <windows.h>

class QWindow;

// Keeps the title bar of a top-level window in the Windows apps theme, dark or light: set now and
// again whenever Windows reports a change of the colourisation colour, which a theme switch brings.
class WindowsTitleBar : public QAbstractNativeEventFilter {
public:
    // `window` must have its native window already. The theme follows it for the life of this object,
    // which ends before the application object's.
    explicit WindowsTitleBar(QWindow& window);
    ~WindowsTitleBar() override;

    WindowsTitleBar(const WindowsTitleBar&) = delete;
    WindowsTitleBar& operator=(const WindowsTitleBar&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply() const;

    HWND window_;
};
