#pragma once

// Has the C library read the system time zone once instead of at every conversion to local time.
// Without TZ, glibc looks at /etc/localtime again for each conversion, which made turning a guide's
// times into local dates twenty times slower. A change of the system's zone then shows after a
// restart. Call it first in main, before any thread starts; TZ set by the user is kept.
void pinLocalTimeZone();
