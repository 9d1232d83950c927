/*
 * Gives the player's libmpv names as compile-time strings, so that a mistyped name at a point of
 * use fails to compile instead of coming back as an engine error at run time. The arrays are
 * inline, so every source that includes them shares one definition. The same name may serve in
 * several roles: some are set as options before the core starts, some are set again or given per
 * file while it runs, and some are observed as properties.
 */
#pragma once

// Every libmpv option, property and command name the player uses, in one place.
namespace mpv {

// Properties observed for monitoring.
inline constexpr char timePos[] = "time-pos";
inline constexpr char pausedForCache[] = "paused-for-cache";
inline constexpr char coreIdle[] = "core-idle";
// With keep-open set, a finished file stays loaded, so its end shows as this flag turning true.
inline constexpr char eofReached[] = "eof-reached";
inline constexpr char duration[] = "duration";
inline constexpr char videoParams[] = "video-params";
inline constexpr char trackList[] = "track-list";
inline constexpr char currentAudioId[] = "current-tracks/audio/id";

// Playback statistics, read on request.
inline constexpr char frameDropCount[] = "frame-drop-count";
inline constexpr char decoderFrameDropCount[] = "decoder-frame-drop-count";
inline constexpr char voDelayedFrameCount[] = "vo-delayed-frame-count";
inline constexpr char mistimedFrameCount[] = "mistimed-frame-count";

// Options and properties that are set.
inline constexpr char idle[] = "idle";
// Set as an option at the start and also observed: its value tells an engine idle on purpose from
// one that waits for data.
inline constexpr char pause[] = "pause";
inline constexpr char keepOpen[] = "keep-open";
inline constexpr char audioDisplay[] = "audio-display";
inline constexpr char networkTimeout[] = "network-timeout";
inline constexpr char scale[] = "scale";
inline constexpr char dscale[] = "dscale";
inline constexpr char dither[] = "dither";
inline constexpr char correctDownscaling[] = "correct-downscaling";
inline constexpr char linearDownscaling[] = "linear-downscaling";
inline constexpr char sigmoidUpscaling[] = "sigmoid-upscaling";
inline constexpr char hdrComputePeak[] = "hdr-compute-peak";
inline constexpr char hrSeekFramedrop[] = "hr-seek-framedrop";
inline constexpr char cache[] = "cache";
inline constexpr char cacheOnDisk[] = "cache-on-disk";
inline constexpr char hrSeek[] = "hr-seek";
inline constexpr char subsFallback[] = "subs-fallback";
inline constexpr char subsWithMatchingAudio[] = "subs-with-matching-audio";
inline constexpr char osc[] = "osc";
inline constexpr char osdLevel[] = "osd-level";
inline constexpr char title[] = "title";
inline constexpr char demuxerMaxBytes[] = "demuxer-max-bytes";
inline constexpr char demuxerMaxBackBytes[] = "demuxer-max-back-bytes";
inline constexpr char vo[] = "vo";
inline constexpr char ao[] = "ao";
inline constexpr char vid[] = "vid";
inline constexpr char hwdec[] = "hwdec";
inline constexpr char demuxer[] = "demuxer";
inline constexpr char demuxerLavfList[] = "demuxer-lavf-list";
// Set once for the whole engine and again for single files. A per-file value replaces the whole
// list instead of adding to it.
inline constexpr char demuxerLavfO[] = "demuxer-lavf-o";
inline constexpr char subAss[] = "sub-ass";
inline constexpr char subVisibility[] = "sub-visibility";
inline constexpr char secondarySubVisibility[] = "secondary-sub-visibility";
inline constexpr char ytdl[] = "ytdl";
inline constexpr char loadUnsafePlaylists[] = "load-unsafe-playlists";
inline constexpr char streamLavfO[] = "stream-lavf-o";
inline constexpr char demuxerCacheDir[] = "demuxer-cache-dir";
// An alternative name for demuxerCacheDir, not a second setting; startOptions passes both in one
// entry.
inline constexpr char cacheDir[] = "cache-dir";
inline constexpr char cacheSecs[] = "cache-secs";
inline constexpr char subAuto[] = "sub-auto";
inline constexpr char subFilePaths[] = "sub-file-paths";
inline constexpr char subFont[] = "sub-font";
// Takes a track id, "auto" or "no", and is observed under the same name to learn which track is
// selected.
inline constexpr char sid[] = "sid";
inline constexpr char aid[] = "aid";
inline constexpr char subDelay[] = "sub-delay";
inline constexpr char subScale[] = "sub-scale";
inline constexpr char subPos[] = "sub-pos";
inline constexpr char slang[] = "slang";
inline constexpr char subCodepage[] = "sub-codepage";
inline constexpr char volume[] = "volume";
inline constexpr char mpvVersion[] = "mpv-version";
inline constexpr char ffmpegVersion[] = "ffmpeg-version";

// Per-file options of loadfile.
inline constexpr char httpHeaderFields[] = "http-header-fields";
inline constexpr char start[] = "start";

// Commands and their arguments.
inline constexpr char loadfile[] = "loadfile";
inline constexpr char replace[] = "replace";
inline constexpr char stop[] = "stop";
inline constexpr char seek[] = "seek";
inline constexpr char absolute[] = "absolute";
// Makes the number given to seek an offset from the current position; a negative one goes back.
inline constexpr char relative[] = "relative";
inline constexpr char subAdd[] = "sub-add";
// As a flag of sub-add, switches to the new track at once.
inline constexpr char select[] = "select";

// The video output the render API draws through.
inline constexpr char voLibmpv[] = "libmpv";

} // namespace mpv
