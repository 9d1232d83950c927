#pragma once

#include <QByteArray>

// The smallest playlist worth importing: two channels, "One" and "Two".
inline const QByteArray twoChannelPlaylist = "#EXTM3U\n"
                                             "#EXTINF:-1,One\n"
                                             "http://stream.test/1\n"
                                             "#EXTINF:-1,Two\n"
                                             "http://stream.test/2\n";

// Channels "Channel 1" to "Channel <count>" with those numbers, odd ones in the group "News" and
// even ones in "Sport", each on a loopback address where nothing answers: the playlist's entries
// without its header line.
inline QByteArray numberedChannels(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        const QByteArray number = QByteArray::number(i);
        text += "#EXTINF:-1 tvg-chno=\"" + number + "\" group-title=\"" + (i % 2 ? "News" : "Sport") +
                "\",Channel " + number + "\nhttp://127.0.0.1:9/live/" + number + ".ts\n";
    }
    return text;
}
