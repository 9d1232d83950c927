#pragma once

// The process-wide part of the theme: the bundled type faces, registered under the names the views
// use ("Plex", "PlexHebrew", "PlexMono"; the views pick "PlexHebrew" for the Hebrew interface), and
// the dark palette the standard controls draw with (tooltips, selections, text fields).
void applyAppTheme();
