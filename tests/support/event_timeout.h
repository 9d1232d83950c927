#pragma once

// How long a test waits for an event before it calls the event missing. Waiting ends as soon as the
// event comes, so the ceiling costs nothing when it does; it is set for the slowest machine the suite
// runs on (the sanitized build pinned to one busy core), so that only a missing event fails a test.
constexpr int eventTimeout = 30'000;
