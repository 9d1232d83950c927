#pragma once

#include <mpv/client.h>

// Owns one libmpv core. Held through shared pointers by the engine and by the video renderer, so
// the core is destroyed only after the render context that draws it has been freed.
class MpvCore {
public:
    MpvCore();
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    mpv_handle* handle() const { return handle_; }

private:
    mpv_handle* handle_;
};
