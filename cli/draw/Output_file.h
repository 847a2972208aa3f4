// --output, --html and --save: the file is written whole to a temporary
// file beside it (created exclusively, so that two runs never share one),
// flushed to the disk, and only then renamed over the old one (Os_file.h).
// A run that fails, is stopped, or loses its power leaves the file either
// as it was or as it was meant to be: never half-written, never emptied.
#pragma once

#include <string>
#include <string_view>

#include "cli/draw/Os_file.h"

class Replacing_file {
public:
    // Creates the temporary file at once, so that an output that cannot be
    // written is known before anything is drawn.
    explicit Replacing_file(const std::string& target);
    ~Replacing_file();  // removes the temporary file unless committed
    Replacing_file(const Replacing_file&) = delete;
    Replacing_file& operator=(const Replacing_file&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }  // when !ok()

    // Writes `bytes` to the temporary file, flushes it and renames it over
    // the target.
    bool commit(std::string_view bytes);

private:
    std::string target_, why_;
    Os_temp_file temp_;
};
