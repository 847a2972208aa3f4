// The OS random source on Linux: getrandom(2), which blocks only until the
// kernel's pool was first seeded and never returns weak values.
#include <sys/random.h>

#include <cerrno>
#include <cstddef>

#include "platform/Os.h"

bool Os_random(uint32_t* out, uint32_t count)
{
    auto* p = reinterpret_cast<unsigned char*>(out);
    size_t left = size_t(count) * sizeof(uint32_t);
    while (left > 0) {
        const ssize_t got = getrandom(p, left, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += got;
        left -= size_t(got);
    }
    return true;
}
