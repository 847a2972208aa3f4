// An LD_PRELOAD library that writes down, in order, what a program does to
// the files under one folder: which it creates exclusively, writes, flushes
// and renames, and which folders it flushes.  Durable_write_test.sh reads
// the log to check the order of a durable replace.
//   TAVRIX_IO_WATCH  the folder (a path prefix); other files are not logged
//   TAVRIX_IO_LOG    the log file, one line a call:
//                      create-excl PATH | open PATH | write PATH | fsync PATH | rename FROM TO
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Max_fd = 4096;
char* watched[Max_fd];  // the path of each watched open file, or null

bool Watched(const char* path)
{
    const char* w = getenv("TAVRIX_IO_WATCH");
    return path && w && *w && std::strncmp(path, w, std::strlen(w)) == 0;
}

// Appends one line with the raw system calls, so that logging never comes
// back through the functions it watches.
void Log(const char* what, const char* a, const char* b = nullptr)
{
    const char* log = getenv("TAVRIX_IO_LOG");
    if (!log) return;
    char line[8192];
    const int n = std::snprintf(line, sizeof line, "%s %s%s%s\n", what, a, b ? " " : "", b ? b : "");
    if (n <= 0 || n >= int(sizeof line)) return;
    const int fd = int(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd < 0) return;
    syscall(SYS_write, fd, line, size_t(n));
    syscall(SYS_close, fd);
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int Opened(int fd, const char* path, int flags)
{
    if (fd >= 0 && fd < Max_fd && Watched(path)) {
        free(watched[fd]);
        watched[fd] = strdup(path);
        Log((flags & O_CREAT) && (flags & O_EXCL) ? "create-excl" : "open", path);
    }
    return fd;
}

const char* Path_of(int fd) { return fd >= 0 && fd < Max_fd ? watched[fd] : nullptr; }

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = (flags & O_CREAT) ? mode_t(va_arg(ap, int)) : 0;
    va_end(ap);
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    return Opened(real(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = (flags & O_CREAT) ? mode_t(va_arg(ap, int)) : 0;
    va_end(ap);
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    return Opened(real(path, flags, mode), path, flags);
}

int openat(int dir, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = (flags & O_CREAT) ? mode_t(va_arg(ap, int)) : 0;
    va_end(ap);
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    return Opened(real(dir, path, flags, mode), path, flags);
}

ssize_t write(int fd, const void* data, size_t size)
{
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (const char* p = Path_of(fd)) Log("write", p);
    return real(fd, data, size);
}

int fsync(int fd)
{
    static auto real = Next<int (*)(int)>("fsync");
    if (const char* p = Path_of(fd)) Log("fsync", p);
    return real(fd);
}

int fdatasync(int fd)
{
    static auto real = Next<int (*)(int)>("fdatasync");
    if (const char* p = Path_of(fd)) Log("fsync", p);
    return real(fd);
}

int close(int fd)
{
    static auto real = Next<int (*)(int)>("close");
    if (fd >= 0 && fd < Max_fd && watched[fd]) {
        free(watched[fd]);
        watched[fd] = nullptr;
    }
    return real(fd);
}

int rename(const char* from, const char* to)
{
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    const int rc = real(from, to);
    if (rc == 0 && Watched(to)) Log("rename", from, to);
    return rc;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to)
{
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const int rc = real(from_dir, from, to_dir, to);
    if (rc == 0 && Watched(to)) Log("rename", from, to);
    return rc;
}

}  // extern "C"
