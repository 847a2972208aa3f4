// The arrays that trace_child loads while a debugger listens, and the trace
// they must give, so the child and the test agree on both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<int16_t> Trace_roster()
{
    std::vector<int16_t> v(207);
    for (int j = 0; j < 207; ++j) v[j] = int16_t(j % 3 == 0 ? -j * 150 : j);
    v[5] = -1;
    v[6] = -32768;
    v[7] = 32767;
    return v;
}

inline std::vector<int16_t> Trace_dame()
{
    std::vector<int16_t> v(3601);
    for (int k = 0; k < 3601; ++k) v[k] = int16_t((k * 37) % 401 - 200);
    v[1] = 0;
    v[2] = -32768;
    return v;
}

inline std::vector<std::string> Expected_roster_trace(const std::vector<int16_t>& v, uint32_t elements)
{
    std::vector<std::string> t = {"\x8E\x9F\x8C\xB3\x81\x47" "1\n",
                                  "\x97\x76\x91\x66\x90\x94\x81\x47" + std::to_string(elements) + "\n"};
    for (int j = 0; j < 207; ++j) {
        t.push_back("[" + std::to_string(j) + "]" + std::to_string(v[j]));
        t.push_back("\n");
    }
    return t;
}

inline std::vector<std::string> Expected_dame_trace(const std::vector<int16_t>& v)
{
    std::vector<std::string> t;
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 18; ++c) t.push_back(std::to_string(v[18 * r + c + 1]) + " ");
        t.push_back("\n");
    }
    return t;
}

// Markers the child sends between the steps.
inline const char* const Trace_markers[] = {"<<sanka>>", "<<dame>>", "<<anser>>", "<<hand>>", "<<end>>"};
