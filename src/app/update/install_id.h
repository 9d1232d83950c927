#pragma once

#include <QString>

// A new random install identifier: a version-4 UUID from the system's secure random source, as
// 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
QString newInstallId();
