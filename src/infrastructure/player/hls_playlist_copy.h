#pragma once

#include "data/parsers/hls_media_playlist.h"
#include "infrastructure/player/playlist_failure.h"

#include <memory>
#include <optional>
#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QTemporaryFile;

// One HLS media playlist from the web, kept as a file of this user's that the engine reads in its
// place. The engine would read a playlist of any size and follow it anywhere; this copy is read by us
// within the size limit, and holds only absolute web addresses. A live playlist is read again as
// RFC 8216 asks of a client: a target duration after it changed, half of one after it did not. The
// file goes with the object.
class HlsPlaylistCopy : public QObject {
    Q_OBJECT

public:
    HlsPlaylistCopy(QNetworkAccessManager& http, QNetworkRequest request);
    ~HlsPlaylistCopy() override;

    // The first reading and the file; nothing when the copy is in place, else why it is not.
    QCoro::Task<std::optional<PlaylistFailure>> load();
    QString fileName() const;
    // Reads it no more: its stream failed. The file stays until the object goes.
    void stop();

signals:
    // A later reading found the playlist past the size limit or no longer a media playlist of the
    // web. One that failed otherwise leaves the copy as it was and is tried again: the engine, finding
    // nothing new, ends the stream, and the player reconnects.
    void unfit(PlayerFailureReason reason);

private:
    struct Reading {
        std::optional<HlsMediaPlaylist> playlist{};
        std::optional<PlaylistFailure> failure{};
    };
    QCoro::Task<Reading> read();
    QCoro::Task<> refresh();
    bool write(const QString& text);
    std::chrono::milliseconds halfTarget() const;

    QNetworkAccessManager& http_;
    QNetworkRequest request_;
    std::unique_ptr<QTemporaryFile> file_;
    QString text_;
    std::chrono::seconds targetDuration_{};
    QTimer timer_;
    bool stopped_ = false;
};
