// Checks of an option's value that say what is wrong in the program's own
// words ("--budget: 1000 is not a number of seconds from 0 to 600"), where
// CLI11's own ranges speak of "Value 1000 not in range 0.000000 to ...".
// Only the files that set up the options include it (CLI11 is heavy).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string>

// A whole number from lo to hi; `what` names what it counts ("rounds").
inline CLI::Validator Whole_number_check(long lo, long hi, const std::string& what)
{
    return CLI::Validator(
        [=](const std::string& text) {
            char* end = nullptr;
            const long v = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
            if (!text.empty() && end && *end == '\0' && v >= lo && v <= hi) return std::string();
            return "\"" + text + "\" is not a number of " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi);
        },
        "");
}

// Seconds from 0 to hi, fractions allowed ("0.5").
inline CLI::Validator Seconds_check(double hi)
{
    return CLI::Validator(
        [=](const std::string& text) {
            char* end = nullptr;
            const double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
            if (!text.empty() && end && *end == '\0' && v >= 0 && v <= hi) return std::string();
            return "\"" + text + "\" is not a number of seconds from 0 to " + std::to_string(long(hi)) + " (for example 0.5 or 120)";
        },
        "");
}
