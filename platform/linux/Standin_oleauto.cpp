// The stand-in safe-array functions, debugger channel and tick counter of the
// native Linux build.  Built as its own shared library so that, as on Windows,
// the library and the test host share one copy of it.
#include "platform/linux/Standin_oleauto.h"

#include <cstdlib>
#include <ctime>

namespace {

int g_faults;
long g_live;
Standin_listener g_listener;
void* g_listener_ctx;

bool Take_fault(int fault)
{
    if (!(g_faults & fault))
        return false;
    g_faults &= ~fault;
    return true;
}

ULONG Element_size(VARTYPE vt)
{
    switch (vt) {
    case VT_I2: return 2;
    case VT_I4: return 4;
    default: return 0;
    }
}

}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    const ULONG size = Element_size(vt);
    if (size == 0 || Take_fault(Standin_fail_create))
        return nullptr;
    // Descriptor and data in one zeroed block, data right after the descriptor.
    auto* block = static_cast<unsigned char*>(std::calloc(1, sizeof(SAFEARRAY) + size * size_t(cElements)));
    if (!block)
        return nullptr;
    auto* sa = reinterpret_cast<SAFEARRAY*>(block);
    sa->cDims = 1;
    sa->fFeatures = FADF_HAVEVARTYPE;
    sa->cbElements = size;
    sa->pvData = block + sizeof(SAFEARRAY);
    sa->rgsabound[0].cElements = cElements;
    sa->rgsabound[0].lLbound = lLbound;
    ++g_live;
    return sa;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (Take_fault(Standin_fail_lock))
        return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (Take_fault(Standin_fail_unlock) || psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (psa->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    std::free(psa);
    --g_live;
    return S_OK;
}

void OutputDebugStringA(const char* message)
{
    if (g_listener)
        g_listener(g_listener_ctx, message);
}

ULONG GetTickCount(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONG>(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

void Standin_fail_next(int faults) { g_faults |= faults; }

long Standin_live_arrays(void) { return g_live; }

void Standin_listen(Standin_listener listener, void* ctx)
{
    g_listener = listener;
    g_listener_ctx = ctx;
}
