// Headless Chromium for the tests of pages: where it is, whether a missing
// one fails the test, and the command that runs it on a page from disk.
// Linux only.  Without Chromium (or the PDF tools) a test is skipped,
// except where CI (or TAVRIX_REQUIRE_CHROMIUM) says it must run: make check
// installs both through tools/setup.sh.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string Find_on_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

inline bool Chromium_required()
{
    for (const char* name : {"CI", "TAVRIX_REQUIRE_CHROMIUM"}) {
        const char* v = std::getenv(name);
        if (v && *v && std::string(v) != "0" && std::string(v) != "false") return true;
    }
    return false;
}

// Runs a command and returns what it wrote to stdout.
inline std::string Output_of(const std::string& command, int* status)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    *status = pclose(p);
    return out;
}

// Chromium headless with a profile of its own in `dir`, nothing fetched or
// synchronised; the caller appends what to do and the page.  The sandbox
// cannot start as root.
inline std::string Chromium_command(const std::string& chromium, const std::string& dir)
{
    std::string command = "timeout 120 '" + chromium +
                          "' --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --user-data-dir='" + dir + "/profile'";
    if (geteuid() == 0) command += " --no-sandbox";
    return command;
}
