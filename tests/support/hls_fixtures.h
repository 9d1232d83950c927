#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// An HLS master of one variant after another, at least `bytes` long, written a megabyte at a time so
// that it is never held whole. Returns the path, or an empty text when the file cannot be written.
inline QString writeLargeMaster(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray block = "#EXTM3U\n";
    while (block.size() < (1 << 20)) {
        block += "#EXT-X-STREAM-INF:BANDWIDTH=" + QByteArray::number(block.size()) + "\nv.m3u8\n";
    }
    for (qint64 written = 0; written < bytes; written += block.size()) {
        if (file.write(block) != block.size()) {
            return {};
        }
    }
    return path;
}
