// Writing a file so that a reader never finds it half-written: the text
// goes to a temporary file beside it, which is then renamed over it.
#pragma once

#include <string>

// False with a reason when the file could not be written; the old file,
// if any, is then left as it was.
bool Replace_file(const std::string& path, const std::string& text, std::string* why);
