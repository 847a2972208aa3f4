// A roster and dame lists described the way a test talks about them
// ("pin 4 to group 1", "1 avoids 2"), held as the host's 16-bit arrays.
#pragma once

#include <cstdint>
#include <initializer_list>

struct Roster_spec {
    int16_t roster[207] = {};
    int16_t dame[3601] = {};  // position 0 unused, as in the host's array

    Roster_spec& groups(int four, int three, int count)
    {
        roster[203] = int16_t(four);
        roster[204] = int16_t(three);
        roster[205] = int16_t(count);
        return *this;
    }
    Roster_spec& seat_total(int n) { roster[202] = int16_t(n); return *this; }
    Roster_spec& tries(int hundreds) { roster[201] = int16_t(hundreds); return *this; }
    Roster_spec& mark(int p, int m) { roster[p] = int16_t(m); return *this; }
    Roster_spec& lot(std::initializer_list<int> ps)
    {
        for (int p : ps) roster[p] = 1;
        return *this;
    }
    Roster_spec& lot_range(int first, int last)
    {
        for (int p = first; p <= last; ++p) roster[p] = 1;
        return *this;
    }
    Roster_spec& pin(int p, int group, int units = 0) { return mark(p, group * 10 + units); }
    // Puts q into the next empty entry of p's dame list.
    Roster_spec& avoid(int p, int q)
    {
        for (int c = 0; c < 18; ++c) {
            int16_t& e = dame[18 * (p - 1) + c + 1];
            if (e == 0) { e = int16_t(q); break; }
        }
        return *this;
    }
    Roster_spec& dame_entry(int p, int c, int value)
    {
        dame[18 * (p - 1) + c + 1] = int16_t(value);
        return *this;
    }
    // Marked participants (mark 1 or a pin), the count a full seating needs.
    int marked() const
    {
        int n = 0;
        for (int p = 1; p <= 200; ++p) n += roster[p] >= 1 && (roster[p] == 1 || roster[p] >= 10);
        return n;
    }
};
