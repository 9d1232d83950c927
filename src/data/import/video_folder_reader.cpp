/*
 * Lists a folder's videos once, on a worker, and later replays that list as playlist entries.
 * prepare() fills videos_ and rejects a missing folder or an empty result; read() only walks the
 * stored list, so without prepare() it delivers nothing.
 */
#include "data/import/video_folder_reader.h"

#include "core/worker.h"
#include "domain/failure_reason.h"
#include "domain/import_result.h"

#include <QFileInfo>

namespace {

QList<FolderVideo> videosOf(const QString& folder)
{
    return folderVideos(folder, findVideos(folder));
}

} // namespace

VideoFolderReader::VideoFolderReader(QString folder)
    : folder_(std::move(folder))
{}

QCoro::Task<> VideoFolderReader::prepare(const CancelToken& cancel)
{
    if (!QFileInfo(folder_).isDir()) {
        throw ImportException(failureMessage(FailureKind::FolderNotFound, folder_));
    }
    // A large tree takes a while to walk.
    videos_ = co_await runOnWorker(videosOf, folder_);
    // The walk is not given the token, so a cancel made meanwhile takes effect here, ahead of the
    // complaint about an empty folder.
    if (cancel.isCancelled()) {
        throw ImportCancelled();
    }
    if (videos_.isEmpty()) {
        throw ImportException(failureMessage(FailureKind::NoVideoFiles, folder_));
    }
}

void VideoFolderReader::read(const std::function<void(M3uEntry&&)>& deliver,
                             const std::atomic_bool& cancelled)
{
    for (const FolderVideo& video : videos_) {
        if (cancelled) {
            throw ImportCancelled();
        }
        M3uEntry entry;
        entry.name = video.name.isEmpty() ? video.uri : video.name;
        entry.url = video.uri;
        entry.tvgId = video.key;
        entry.group = video.group;
        deliver(std::move(entry));
    }
}
