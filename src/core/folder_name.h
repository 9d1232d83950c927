#pragma once

#include <QString>

// The name of a folder source: the last non-empty piece of its path, with either kind of separator.
QString folderName(const QString& path);
