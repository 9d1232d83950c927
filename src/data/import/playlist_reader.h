#pragma once

#include "data/import/import_limits.h"
#include "data/import/source_reader.h"
#include "data/net/file_download.h"
#include "domain/source.h"

#include <QUrl>

class QNetworkAccessManager;

// The reader of an M3U playlist, at an address or in a file: an address is downloaded to a file of
// the import's own first, a file is read where it is. Relative entries resolve against where the
// list came from.
class PlaylistReader : public SourceReader {
public:
    PlaylistReader(Source source, QNetworkAccessManager& http, DownloadTimeouts timeouts,
                   ImportLimits limits);

    QCoro::Task<> prepare(const CancelToken& cancel) override;
    void read(const std::function<void(M3uEntry&&)>& deliver, const std::atomic_bool& cancelled) override;
    qint64 skipped() const override { return skipped_; }
    std::optional<QString> guideAddress() const override { return guideAddress_; }
    QStringList files() const override;

    // Playlist lines longer than this are not playlist lines; they count as one skipped line.
    static constexpr qsizetype maxLineLength = 1 << 20;

private:
    QCoro::Task<> download(const CancelToken& cancel);

    Source source_;
    QNetworkAccessManager& http_;
    DownloadTimeouts timeouts_;
    ImportLimits limits_;
    QString downloaded_; // the file an address was downloaded to
    QUrl fetchedFrom_;   // where, after redirects
    qint64 skipped_ = 0;
    std::optional<QString> guideAddress_;
};
