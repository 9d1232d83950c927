#include "infrastructure/player/mpv_core.h"

#include "core/app_error.h"

#include <clocale>

namespace {

mpv_handle* createCore()
{
    // libmpv reads and writes numbers in the C locale and refuses to start in any other.
    std::setlocale(LC_NUMERIC, "C");
    return mpv_create();
}

} // namespace

MpvCore::MpvCore()
    : handle_(createCore())
{
    if (!handle_) {
        throw AppError(QStringLiteral("The playback engine could not be created."));
    }
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(handle_);
}
