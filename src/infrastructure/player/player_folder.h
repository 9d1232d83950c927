#pragma once

#include <chrono>
#include <memory>
#include <QDateTime>
#include <QString>

class QTemporaryFile;

// The player's disk cache and its playlist files hold stream addresses with their tokens: they live in
// a folder of this user's alone in the per-user cache folder, never in the temporary folder others
// share.
QString playerFolder();

// A new, empty playlist file there, of this user's alone and under a name no one can foresee, so never
// an existing file or a link someone left there; closed, and removed when the object goes. None (the
// reason logged) when it cannot be made.
std::unique_ptr<QTemporaryFile> newPlaylistFile();

// Removes the playlist files of the folder last written more than maxAge before now: a stopped run
// left them. A running player writes a live playlist's file again within a minute, and reads the
// others only as their stream opens. Reads the disk: call it off the interface thread.
void removeStalePlaylistFiles(const QString& folder, const QDateTime& now,
                              std::chrono::hours maxAge = std::chrono::hours(24));
