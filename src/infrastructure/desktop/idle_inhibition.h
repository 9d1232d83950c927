#pragma once

#include <memory>

// The desktop's own way of keeping the screen on and the machine awake. hold() asks for it and
// release() gives it back; neither waits for the desktop's answer. Destroyed while holding, it gives
// back what it holds before it is gone.
class IdleInhibition {
public:
    // This platform's: the session bus on Linux, the thread's execution state on Windows.
    static std::unique_ptr<IdleInhibition> create();

    virtual ~IdleInhibition() = default;
    virtual void hold() = 0;
    virtual void release() = 0;
};
