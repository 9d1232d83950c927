#include "data/import/source_readers.h"

#include "data/import/playlist_reader.h"
#include "data/import/video_folder_reader.h"

std::unique_ptr<SourceReader> sourceReaderFor(const Source& source, QNetworkAccessManager& http,
                                              DownloadTimeouts timeouts, const ImportLimits& limits)
{
    switch (source.type) {
    case SourceType::url:
    case SourceType::file:
        return std::make_unique<PlaylistReader>(source, http, timeouts, limits);
    case SourceType::folder:
        return std::make_unique<VideoFolderReader>(source.location);
    }
    Q_UNREACHABLE();
    return nullptr;
}

bool refreshedOnSchedule(SourceType type)
{
    // A playlist file is the user's own and changes when they change it; what an address serves or a
    // folder holds changes by itself.
    return type != SourceType::file;
}
