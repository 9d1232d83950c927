#pragma once

#include <QByteArray>

// The smallest playlist worth importing: two channels, "One" and "Two".
inline const QByteArray twoChannelPlaylist = "#EXTM3U\n"
                                             "#EXTINF:-1,One\n"
                                             "http://stream.test/1\n"
                                             "#EXTINF:-1,Two\n"
                                             "http://stream.test/2\n";
