#pragma once

#include "core/media.h"
#include "data/import/source_reader.h"

// The reader of a folder of videos: each video below it is an entry, named after its file and
// grouped by its sub-folder, with its path below the folder as its key.
class VideoFolderReader : public SourceReader {
public:
    explicit VideoFolderReader(QString folder);

    QCoro::Task<> prepare(const CancelToken& cancel) override;
    void read(const std::function<void(M3uEntry&&)>& deliver, const std::atomic_bool& cancelled) override;

private:
    QString folder_;
    QList<FolderVideo> videos_;
};
