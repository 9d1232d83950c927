#include "windows_title_bar.h"

#include <dwmapi.h>
#include <QCoreApplication>
#include <QWindow>

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, which older Windows SDKs do not name.
constexpr DWORD immersiveDarkMode = 20;

const wchar_t personalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t appsUseLightTheme[] = L"AppsUseLightTheme";

} // namespace

WindowsTitleBar::WindowsTitleBar(QWindow& window)
    : window_(reinterpret_cast<HWND>(window.winId()))
{
    apply();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsTitleBar::~WindowsTitleBar()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowsTitleBar::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Messages sent to a window arrive through its window procedure, as the generic kind.
    if (eventType == "windows_generic_MSG") {
        const MSG* windowMessage = static_cast<const MSG*>(message);
        if (windowMessage->hwnd == window_ && windowMessage->message == WM_DWMCOLORIZATIONCOLORCHANGED) {
            apply();
        }
    }
    return false;
}

void WindowsTitleBar::apply() const
{
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    if (RegGetValueW(HKEY_CURRENT_USER, personalizeKey, appsUseLightTheme, RRF_RT_REG_DWORD, nullptr,
                     &lightTheme, &size) != ERROR_SUCCESS) {
        // Without the setting the title bar keeps whatever it has.
        return;
    }
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window_, immersiveDarkMode, &dark, sizeof(dark));
}
