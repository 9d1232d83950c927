#pragma once

#include "domain/player/play_address.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

// The play-address step for web HLS: a master is read by us, within the size limit, and reduced to
// the variant a desktop window needs, so that the engine never reads a master itself. Local playlists
// are the user's own and are played as they are; a web address that does not end in .m3u8 is opened
// as it is until it answers with a playlist (StreamRequest::hlsPlaylist). What a master resolved to
// is kept for the run: opening the stream again, or reconnecting, does not read it again.
class HlsPlayAddress : public QObject, public PlayAddress {
    Q_OBJECT

public:
    using QObject::QObject;

    QCoro::Task<PlayTarget> resolve(StreamRequest request) override;

private:
    QNetworkAccessManager http_;
    QHash<QString, PlayTarget> resolved_;
};
