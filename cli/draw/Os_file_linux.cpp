// Os_file.h on Linux: O_EXCL, fsync of the file and then of its folder,
// and flock.
#include "cli/draw/Os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

std::string Error_text(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

unsigned Random_bits()
{
    unsigned v = unsigned(std::chrono::steady_clock::now().time_since_epoch().count()) ^ unsigned(getpid()) << 16;
    try {
        std::random_device rd;
        v ^= rd();
    } catch (...) {
        // The clock and the process number will do: O_EXCL settles the rest.
    }
    return v;
}

std::string Folder_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool Os_create_temp(const std::string& target, Os_temp_file* t, std::string* why)
{
    *t = {};
    unsigned v = Random_bits();
    for (int attempt = 0; attempt < 100; ++attempt, v = v * 2654435761u + 1) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", v);
        const std::string path = target + suffix;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *t = {path, fd};
            return true;
        }
        if (errno != EEXIST) {
            *why = Error_text("cannot create a file in its folder", errno);
            return false;
        }
    }
    *why = "cannot create a file in its folder: every temporary name is taken";
    return false;
}

bool Os_write_and_flush(Os_temp_file* t, std::string_view bytes, std::string* why)
{
    if (t->handle < 0) {
        *why = "the temporary file is not open";
        return false;
    }
    const int fd = int(t->handle);
    t->handle = -1;
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *why = Error_text("writing failed (is the disk full?)", n < 0 ? errno : ENOSPC);
            close(fd);
            return false;
        }
        at += size_t(n);
    }
    // The data on the disk before the name points at it: a file system may
    // write the rename first, and a crash in between would leave an empty
    // or partial file under the old name.
    if (fsync(fd) != 0) {
        *why = Error_text("flushing it to the disk failed", errno);
        close(fd);
        return false;
    }
    if (close(fd) != 0) {
        *why = Error_text("closing it failed", errno);
        return false;
    }
    return true;
}

bool Os_replace_with(const Os_temp_file& t, const std::string& target, std::string* why)
{
    if (rename(t.path.c_str(), target.c_str()) != 0) {
        *why = Error_text("renaming it into place failed", errno);
        return false;
    }
    // The rename is an entry of the folder: flushing the folder makes it
    // last.  A folder that cannot be opened or flushed leaves the rename
    // done, only not yet durable; that is no reason to report a failure.
    const int dir = open(Folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

void Os_discard(Os_temp_file* t)
{
    if (t->handle >= 0) close(int(t->handle));
    if (!t->path.empty()) unlink(t->path.c_str());
    *t = {};
}

int Os_try_lock(const std::string& path, Os_lock* lock, std::string* why)
{
    *lock = {};
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        *why = Error_text("cannot open the lock file", errno);
        return -1;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        close(fd);
        if (e == EWOULDBLOCK) return 0;
        *why = Error_text("cannot lock the lock file", e);
        return -1;
    }
    lock->handle = fd;
    return 1;
}

void Os_unlock(Os_lock* lock)
{
    if (lock->handle < 0) return;
    flock(int(lock->handle), LOCK_UN);
    close(int(lock->handle));
    lock->handle = -1;
}
