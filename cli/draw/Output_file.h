// --output FILE: the output goes to a temporary file beside FILE, which is
// renamed over FILE only once all of it is written.  A run that fails, or
// is stopped, leaves FILE as it was: never half-written, never emptied.
#pragma once

#include <string>
#include <string_view>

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

    // Writes `bytes` to the temporary file and renames it over the target.
    bool commit(std::string_view bytes);

private:
    std::string target_, temp_, why_;
    bool open_ = false;
};
