/*
 * Lowers the effective user id around a callback if it is 0, and otherwise calls it directly.
 */
#include "unprivileged.h"

#include <stdexcept>
#include <unistd.h>

void runUnprivileged(const std::function<void()>& fn)
{
    const uid_t user = geteuid();
    if (user != 0) {
        fn();
        return;
    }
    constexpr uid_t nobody = 65534;
    if (seteuid(nobody) != 0) {
        throw std::runtime_error("cannot switch to an unprivileged user");
    }
    // Puts the id back even when fn throws.
    struct Restore {
        uid_t user;
        ~Restore() { [[maybe_unused]] const int ignored = seteuid(user); }
    } restore{user};
    fn();
}
