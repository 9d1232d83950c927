#pragma once

#include <QString>

// Makes the folder, with any missing parents, and leaves it open to this user alone (0700), also
// when it was there before with wider rights. Returns the path. The folder stays as it is when it
// cannot be made or changed; writing into it then fails and says why.
QString privateFolder(const QString& path);

// The folder `name` in the program's per-user cache folder, made as privateFolder() makes it, and the
// cache folder itself too: what an earlier version left open below it is then closed to others.
QString privateCacheFolder(const QString& name);
