#pragma once

#include <functional>

// Runs fn with the effective user "nobody" when the tests run as root, so that file permissions
// apply as they do for a user; as any other user it just runs fn. Paths fn touches must be
// reachable by everyone.
void runUnprivileged(const std::function<void()>& fn);
