/*
 * Counts the views that want video and tracks whether a render context exists, storing each change
 * before announcing it so that slots read the new state.
 */
#include "infrastructure/player/mpv_video_output.h"

MpvVideoOutput::MpvVideoOutput(std::shared_ptr<MpvCore> core, QObject* parent)
    : QObject(parent)
    , core_(std::move(core))
{}

void MpvVideoOutput::requestVideo()
{
    ++wanted_;
}

void MpvVideoOutput::releaseVideo()
{
    --wanted_;
}

void MpvVideoOutput::renderContextCreated()
{
    attached_ = true;
    emit attachedChanged(true);
}

void MpvVideoOutput::renderContextFreed()
{
    attached_ = false;
    emit attachedChanged(false);
}
