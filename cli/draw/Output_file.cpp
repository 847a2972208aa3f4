#include "cli/draw/Output_file.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "cli/draw/Os_text.h"

namespace fs = std::filesystem;

namespace {

// A name no other run picks: two runs writing the same target at once must
// not share a temporary file.
std::string Temp_suffix()
{
    unsigned v = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device rd;
        v ^= rd();
    } catch (...) {
        // The clock alone will do.
    }
    char s[24];
    std::snprintf(s, sizeof s, ".%08x.tmp", v);
    return s;
}

}  // namespace

Replacing_file::Replacing_file(const std::string& target) : target_(target)
{
    std::error_code ec;
    if (fs::is_directory(Os_path(target_), ec)) {
        why_ = target_ + " is a folder; --output takes a file name";
        return;
    }
    temp_ = target_ + Temp_suffix();
    std::ofstream f(Os_path(temp_), std::ios::binary | std::ios::trunc);
    if (!f) {
        why_ = "cannot write " + target_ + ": cannot create a file in its folder (does the folder exist, and may you write there?)";
        return;
    }
    open_ = true;
}

Replacing_file::~Replacing_file()
{
    if (!open_) return;
    std::error_code ec;
    fs::remove(Os_path(temp_), ec);
}

bool Replacing_file::commit(std::string_view bytes)
{
    if (!open_) return false;
    {
        std::ofstream f(Os_path(temp_), std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), std::streamsize(bytes.size()));
        f.close();
        if (!f) {
            why_ = "cannot write " + target_ + ": writing failed (is the disk full?); it was left as it was";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(Os_path(temp_), Os_path(target_), ec);
    if (ec) {
        why_ = "cannot write " + target_ + ": " + ec.message() + " (is it open in another program?); it was left as it was";
        return false;
    }
    open_ = false;
    return true;
}
