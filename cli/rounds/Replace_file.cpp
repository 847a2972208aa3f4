#include "cli/rounds/Replace_file.h"

#include <cstdio>
#include <fstream>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

bool Replace_file(const std::string& path, const std::string& text, std::string* why)
{
#if defined(_WIN32)
    const std::string temp = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
#else
    const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
#endif
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << text;
        f.flush();
        if (!f) {
            f.close();
            std::remove(temp.c_str());
            *why = "cannot write " + temp;
            return false;
        }
    }
#if defined(_WIN32)
    // rename() on Windows refuses an existing target.
    const bool moved = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    const bool moved = std::rename(temp.c_str(), path.c_str()) == 0;
#endif
    if (!moved) {
        std::remove(temp.c_str());
        *why = "cannot rename " + temp + " over " + path;
        return false;
    }
    return true;
}
