// The text of a cell as the roster rules compare it: without the spaces a
// spreadsheet leaves around it, and column names without regard to ASCII
// case; and the small numbers in it.  Shared by the roster and the history
// file.
#pragma once

#include <cctype>
#include <string>

inline std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

inline std::string Lower(std::string s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole decimal number in 1..max (at most four digits), or 0.
inline int Small_number(const std::string& s, int max)
{
    if (s.empty() || s.size() > 4) return 0;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = 10 * v + (c - '0');
    }
    return v >= 1 && v <= max ? v : 0;
}
