#pragma once

#include <QString>

// The path of a local file address ("file:///home/me/list.m3u"); any other text, such as a path, as
// it is. File choosers and drops hand over addresses, the store keeps paths.
QString localPathOf(const QString& pathOrFileAddress);
