#include "cli/draw/System_lot.h"

#include <random>

#include "platform/Os.h"

System_lot::result_type System_lot::operator()()
{
    if (left_ == 0) {
        if (!Os_random(values_, 64)) {
            std::random_device device;
            for (uint32_t& v : values_) v = device();
        }
        left_ = 64;
    }
    return values_[--left_];
}
