// Idle inhibition on Windows: the execution state of the UI thread, which asks for the display and
// the system to stay on while it is set.
#include "infrastructure/desktop/idle_inhibition.h"

#include <windows.h>

namespace {

class WindowsIdleInhibition : public IdleInhibition {
public:
    ~WindowsIdleInhibition() override { release(); }

    void hold() override
    {
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }
    void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};

} // namespace

std::unique_ptr<IdleInhibition> IdleInhibition::create()
{
    return std::make_unique<WindowsIdleInhibition>();
}
