#include "tests/host/Host_fixture.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

static size_t Page_size()
{
#if defined(_WIN32)
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    return si.dwPageSize;
#else
    return size_t(sysconf(_SC_PAGESIZE));
#endif
}

Guarded_block::Guarded_block(size_t bytes)
{
    const size_t page = Page_size();
    const size_t usable = (bytes + page - 1) / page * page;
    mapped = usable + page;
#if defined(_WIN32)
    base = VirtualAlloc(nullptr, mapped, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD old;
    VirtualProtect(static_cast<char*>(base) + usable, page, PAGE_NOACCESS, &old);
#else
    base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    mprotect(static_cast<char*>(base) + usable, page, PROT_NONE);
#endif
    data = static_cast<char*>(base) + usable - bytes;
    std::memset(data, 0, bytes);
}

Guarded_block::~Guarded_block()
{
#if defined(_WIN32)
    VirtualFree(base, 0, MEM_RELEASE);
#else
    munmap(base, mapped);
#endif
}

Hand_array Hand_vector(void* data, uint32_t elements, uint16_t element_size)
{
    Hand_array a;
    std::memset(&a, 0, sizeof a);
    a.sa.cDims = 1;
    a.sa.cbElements = element_size;
    a.sa.pvData = data;
    a.sa.rgsabound[0].cElements = elements;
    return a;
}
