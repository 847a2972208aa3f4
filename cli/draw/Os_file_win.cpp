// Os_file.h on Windows: CREATE_NEW, FlushFileBuffers, MoveFileExW with
// MOVEFILE_WRITE_THROUGH, and LockFileEx.
#include "cli/draw/Os_file.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "cli/draw/Os_text.h"

namespace {

std::string Error_text(const char* what, DWORD error)
{
    char text[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == '.')) --n;
    return std::string(what) + ": " + (n ? std::string(text, n) : "error " + std::to_string(error));
}

unsigned Random_bits()
{
    unsigned v = unsigned(std::chrono::steady_clock::now().time_since_epoch().count()) ^ unsigned(GetCurrentProcessId()) << 16;
    try {
        std::random_device rd;
        v ^= rd();
    } catch (...) {
        // The clock and the process number will do: CREATE_NEW settles the rest.
    }
    return v;
}

HANDLE Handle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

bool Os_create_temp(const std::string& target, Os_temp_file* t, std::string* why)
{
    *t = {};
    unsigned v = Random_bits();
    for (int attempt = 0; attempt < 100; ++attempt, v = v * 2654435761u + 1) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", v);
        const std::string path = target + suffix;
        // No sharing: nobody else opens it while it is being written.
        const HANDLE h = CreateFileW(Os_path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            *t = {path, reinterpret_cast<intptr_t>(h)};
            return true;
        }
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) {
            *why = Error_text("cannot create a file in its folder", e);
            return false;
        }
    }
    *why = "cannot create a file in its folder: every temporary name is taken";
    return false;
}

bool Os_write_and_flush(Os_temp_file* t, std::string_view bytes, std::string* why)
{
    if (t->handle == -1) {
        *why = "the temporary file is not open";
        return false;
    }
    const HANDLE h = Handle(t->handle);
    t->handle = -1;
    for (size_t at = 0; at < bytes.size();) {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - at, 1u << 30));
        DWORD done = 0;
        if (!WriteFile(h, bytes.data() + at, chunk, &done, nullptr) || done == 0) {
            *why = Error_text("writing failed (is the disk full?)", GetLastError());
            CloseHandle(h);
            return false;
        }
        at += done;
    }
    // The data on the disk before the name points at it.
    if (!FlushFileBuffers(h)) {
        *why = Error_text("flushing it to the disk failed", GetLastError());
        CloseHandle(h);
        return false;
    }
    if (!CloseHandle(h)) {
        *why = Error_text("closing it failed", GetLastError());
        return false;
    }
    return true;
}

bool Os_replace_with(const Os_temp_file& t, const std::string& target, std::string* why)
{
    // WRITE_THROUGH: the call returns once the rename is on the disk.
    if (!MoveFileExW(Os_path(t.path).c_str(), Os_path(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *why = Error_text("renaming it into place failed", GetLastError());
        return false;
    }
    return true;
}

void Os_discard(Os_temp_file* t)
{
    if (t->handle != -1) CloseHandle(Handle(t->handle));
    if (!t->path.empty()) DeleteFileW(Os_path(t->path).c_str());
    *t = {};
}

int Os_try_lock(const std::string& path, Os_lock* lock, std::string* why)
{
    *lock = {};
    // Shared opening: the lock is the byte range, not the handle, so that
    // every run can open the file and ask.
    const HANDLE h = CreateFileW(Os_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *why = Error_text("cannot open the lock file", GetLastError());
        return -1;
    }
    OVERLAPPED at{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD e = GetLastError();
        CloseHandle(h);
        if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return 0;
        *why = Error_text("cannot lock the lock file", e);
        return -1;
    }
    lock->handle = reinterpret_cast<intptr_t>(h);
    return 1;
}

void Os_unlock(Os_lock* lock)
{
    if (lock->handle == -1) return;
    OVERLAPPED at{};
    UnlockFileEx(Handle(lock->handle), 0, 1, 0, &at);
    CloseHandle(Handle(lock->handle));
    lock->handle = -1;
}
