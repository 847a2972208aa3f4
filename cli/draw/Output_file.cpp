#include "cli/draw/Output_file.h"

#include <filesystem>
#include <system_error>

#include "cli/draw/Os_text.h"

namespace fs = std::filesystem;

Replacing_file::Replacing_file(const std::string& target) : target_(target)
{
    std::error_code ec;
    if (fs::is_directory(Os_path(target_), ec)) {
        why_ = target_ + " is a folder; --output takes a file name";
        return;
    }
    std::string why;
    if (!Os_create_temp(target_, &temp_, &why))
        why_ = "cannot write " + target_ + ": " + why + " (does the folder exist, and may you write there?)";
}

Replacing_file::~Replacing_file() { Os_discard(&temp_); }

bool Replacing_file::commit(std::string_view bytes)
{
    if (temp_.path.empty()) return false;
    std::string why;
    if (!Os_write_and_flush(&temp_, bytes, &why)) {
        why_ = "cannot write " + target_ + ": " + why + "; it was left as it was";
        return false;
    }
    if (!Os_replace_with(temp_, target_, &why)) {
        why_ = "cannot write " + target_ + ": " + why + " (is it open in another program?); it was left as it was";
        return false;
    }
    temp_ = {};  // renamed: nothing to remove
    return true;
}
