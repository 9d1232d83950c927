#pragma once

#include <QString>

// The address of the maker's web service this build talks to (version manifest, check-in and web
// site), without a trailing "/"; empty when the build has none, and then the program never checks.
QString updateServiceBase();

// The version of the running program, such as "0.1.0".
QString runningVersion();
