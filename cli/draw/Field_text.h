// The text of a CSV field as the tool compares it: without the spaces a
// spreadsheet leaves around it, and column names without regard to ASCII
// case.  Shared by the roster and the history file.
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
