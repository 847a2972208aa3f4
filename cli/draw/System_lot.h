// Numbers by lot for what tavrix-draw itself draws: the order a draw hands
// the participants over in (Draw_order.h) and the seats within each group
// (Draw_result.h).
#pragma once

#include <cstdint>

// Numbers by lot for a draw's order and its seats: the system's random
// source (platform/Os.h, the one the libraries draw from), fetched 64 values
// at a time; std::random_device should that source ever fail.  (On some
// processors std::random_device alone costs microseconds a value, which a
// series of 20,000 orders would feel.)
class System_lot {
public:
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }
    result_type operator()();

private:
    uint32_t values_[64] = {};
    int left_ = 0;
};
