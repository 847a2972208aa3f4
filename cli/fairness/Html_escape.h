// Text put into an HTML page, in an element or a quoted attribute, so that a
// participant's name can never become markup.  Both pages the tool writes
// (the fairness report and the printable schedule) use it.
#pragma once

#include <string>

inline std::string Html_escape(const std::string& s)
{
    std::string out;
    for (char ch : s) switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    return out;
}
