#pragma once

#include <QStringList>

// What the program opens when the desktop hands it something: a local video file plays, a playlist
// (a file, a folder or a web address) becomes a source. The desktop's media controls are told these.

// The address schemes: local files and web addresses.
const QStringList& openableUriSchemes();
// The MIME types of the video files and the playlists: those the desktop entry declares.
const QStringList& openableMimeTypes();
