// Reading the manual's pages and what the tools make of them, for the tests
// of doc/: a whole file, text with its white space squeezed as a printed
// line wraps, and every first group of a pattern.
#pragma once

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

inline std::string Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Any run of white space becomes one space, as a printed line wraps.
inline std::string Squeezed(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        const bool space = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
        if (!space) out += ch;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

inline std::set<std::string> All(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}
