// What tavrix-draw says when its command line is wrong, in its own words
// rather than the option parser's ("file is required", "--csv excludes
// --json", "The following argument was not expected: ...").
#pragma once

#include <string>

namespace CLI {
class ParseError;
}

// One line, without "tavrix-draw: error: " in front or a line end.
std::string Option_error_words(const CLI::ParseError& e);
