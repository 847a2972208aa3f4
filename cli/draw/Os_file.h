// What the operating system does for a file that must survive a crash, a
// power cut and a second run of the program at the same moment, kept to
// one small file per system (Os_file_linux.cpp, Os_file_win.cpp):
//   - a new temporary file beside the target, created exclusively, so that
//     no other run can have it too;
//   - its bytes written and flushed to the disk before it is renamed over
//     the target, and the rename itself made durable (Linux: the folder is
//     flushed after it; Windows: MOVEFILE_WRITE_THROUGH);
//   - an exclusive lock on a lock file, which the system drops when the
//     process ends however it ends: a lock left by a killed run does not
//     exist, whatever files it left behind.
// Names are UTF-8.  No function throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Os_temp_file {
    std::string path;       // empty: none
    intptr_t handle = -1;   // the open file; -1 once closed
};

// Creates `target` + ".XXXXXXXX.tmp", a name no file has.  False with *why.
bool Os_create_temp(const std::string& target, Os_temp_file* t, std::string* why);

// Writes all of `bytes` to the temporary file, flushes them to the disk and
// closes it.  False with *why (the file is closed either way).
bool Os_write_and_flush(Os_temp_file* t, std::string_view bytes, std::string* why);

// Renames the flushed temporary file over `target` (replacing it whole, or
// leaving it as it was) and makes the rename durable.  False with *why.
bool Os_replace_with(const Os_temp_file& t, const std::string& target, std::string* why);

// Closes the temporary file if it is open and removes it.
void Os_discard(Os_temp_file* t);

struct Os_lock {
    intptr_t handle = -1;  // -1: not held
};

// Opens (or creates) the lock file `path` and takes an exclusive lock on it
// without waiting.  1: held; 0: another process holds it; -1: the file
// cannot be opened, with *why.
int Os_try_lock(const std::string& path, Os_lock* lock, std::string* why);

// Lets go of the lock and closes the lock file, which stays where it is.
void Os_unlock(Os_lock* lock);
