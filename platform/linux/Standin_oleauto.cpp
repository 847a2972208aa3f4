// The stand-in safe-array functions, debugger channel and tick counter of the
// native Linux build.  Built as its own shared library so that, as on Windows,
// the library and the test host share one copy of it.
#include "platform/linux/Standin_oleauto.h"

#include <cstdlib>
#include <ctime>

namespace {

int g_faults;
// Counts arrays created and not yet destroyed; a refused destroy leaves it unchanged, so a leaked
// array stays visible here.
long g_live;
long g_live_strings;
Standin_listener g_listener;
void* g_listener_ctx;

// Clears the bit as it reports it, so an armed fault fails one call and a retry goes through.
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
    case VT_R8: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// A dimension of 0 elements makes the product 0, so SafeArrayDestroy then has no elements to
// release.
ULONG Element_count(const SAFEARRAY* psa)
{
    ULONG n = 1;
    for (unsigned d = 0; d < psa->cDims; ++d)
        n *= psa->rgsabound[d].cElements;
    return n;
}

}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    const ULONG size = Element_size(vt);
    // The type is tested first, so an unsupported type leaves an armed create fault waiting for a
    // later call.
    if (size == 0 || Take_fault(Standin_fail_create))
        return nullptr;
    // Descriptor and data in one zeroed block, data right after the descriptor.
    auto* block = static_cast<unsigned char*>(std::calloc(1, sizeof(SAFEARRAY) + size * size_t(cElements)));
    if (!block)
        return nullptr;
    auto* sa = reinterpret_cast<SAFEARRAY*>(block);
    sa->cDims = 1;
    // The element type is kept only as these flags and cbElements; copying, releasing and
    // SafeArrayGetVartype all depend on them.
    sa->fFeatures = USHORT(FADF_HAVEVARTYPE | (vt == VT_VARIANT ? FADF_VARIANT : vt == VT_BSTR ? FADF_BSTR : 0));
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
    // An injected failure leaves cLocks as it was, so SafeArrayDestroy refuses the array until
    // another unlock succeeds. Build_result_array's second unlock relies on this.
    if (Take_fault(Standin_fail_unlock) || psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
    const ULONG size = Element_size(vt);
    if (size == 0 || cDims == 0 || cDims > 60 || !rgsabound || Take_fault(Standin_fail_create))
        return nullptr;
    uint64_t elements = 1;
    for (UINT d = 0; d < cDims; ++d) {
        elements *= rgsabound[d].cElements;
        // Checked after every factor: the product so far is at most 2^31, so multiplying by
        // another 32-bit count cannot overflow 64 bits.
        if (elements > (uint64_t(1) << 31))
            return nullptr;
    }
    // SAFEARRAY already holds one bound, so only cDims - 1 more are added. The data offset is
    // rounded up to a multiple of 16: a head of 40 bytes gives 55 / 16 = 3, so data starts at 48.
    const size_t head = sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    const size_t data_at = (head + 15) / 16 * 16;
    auto* block = static_cast<unsigned char*>(std::calloc(1, data_at + size * size_t(elements)));
    if (!block)
        return nullptr;
    auto* sa = reinterpret_cast<SAFEARRAY*>(block);
    sa->cDims = USHORT(cDims);
    sa->fFeatures = USHORT(FADF_HAVEVARTYPE | (vt == VT_VARIANT ? FADF_VARIANT : vt == VT_BSTR ? FADF_BSTR : 0));
    sa->cbElements = size;
    sa->pvData = block + data_at;
    // Bounds are stored in reverse, the leftmost dimension last, so dimension nDim, counted from
    // 1, is found at cDims - nDim.
    for (UINT d = 0; d < cDims; ++d)
        sa->rgsabound[cDims - 1 - d] = rgsabound[d];
    ++g_live;
    return sa;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound || nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound || nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    // The sum is made in 64 bits so that it cannot overflow midway. Lower bound 0 with 330
    // elements gives 329; an empty dimension gives one less than its lower bound.
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
    *plUbound = LONG(int64_t(b.lLbound) + int64_t(b.cElements) - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    // The flags are tested before the size, because a BSTR pointer can be as wide as a VT_R8.
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = psa->fFeatures & FADF_VARIANT ? VARTYPE(VT_VARIANT)
           : psa->fFeatures & FADF_BSTR  ? VARTYPE(VT_BSTR)
           : psa->cbElements == 2        ? VARTYPE(VT_I2)
           : psa->cbElements == 4        ? VARTYPE(VT_I4)
                                         : VARTYPE(VT_R8);
    return S_OK;
}

namespace {

// The element at the indices, leftmost first; the leftmost varies fastest
// in memory.  Null when an index is out of bounds.
unsigned char* Element_at(SAFEARRAY* psa, const LONG* rgIndices)
{
    // With 3 by 4 elements, lower bounds 0 and indices (1, 2), the offset is 1 * 1 + 2 * 3 = 7
    // elements.
    size_t offset = 0, stride = 1;
    for (unsigned d = 0; d < psa->cDims; ++d) {
        const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - d];
        const int64_t i = int64_t(rgIndices[d]) - b.lLbound;
        if (i < 0 || i >= int64_t(b.cElements))
            return nullptr;
        offset += size_t(i) * stride;
        stride *= b.cElements;
    }
    return static_cast<unsigned char*>(psa->pvData) + offset * psa->cbElements;
}

}  // namespace

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    unsigned char* at = Element_at(psa, rgIndices);
    if (!at)
        return DISP_E_BADINDEX;
    if (psa->fFeatures & FADF_VARIANT) {
        // The caller's buffer may hold garbage, and VariantCopy clears its destination first,
        // which could free a stray pointer; hence the init. The caller owns the copy it receives.
        VariantInit(static_cast<VARIANT*>(pv));
        return VariantCopy(static_cast<VARIANT*>(pv), reinterpret_cast<const VARIANT*>(at));
    }
    if (psa->fFeatures & FADF_BSTR) {
        const BSTR from = *reinterpret_cast<BSTR*>(at);
        *static_cast<BSTR*>(pv) = from ? SysAllocStringLen(from, SysStringLen(from)) : nullptr;
        return S_OK;
    }
    __builtin_memcpy(pv, at, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    unsigned char* at = Element_at(psa, rgIndices);
    if (!at)
        return DISP_E_BADINDEX;
    // No init here: the slot holds a valid variant, zeroed at creation or put there earlier, and
    // VariantCopy releases it.
    if (psa->fFeatures & FADF_VARIANT)
        return VariantCopy(reinterpret_cast<VARIANT*>(at), static_cast<const VARIANT*>(pv));
    if (psa->fFeatures & FADF_BSTR) {
        BSTR* slot = reinterpret_cast<BSTR*>(at);
        SysFreeString(*slot);
        // For strings pv is the BSTR itself, not its address, unlike in SafeArrayGetElement. The
        // array stores its own copy.
        const BSTR from = static_cast<BSTR>(pv);
        *slot = from ? SysAllocStringLen(from, SysStringLen(from)) : nullptr;
        return S_OK;
    }
    __builtin_memcpy(at, pv, psa->cbElements);
    return S_OK;
}

BSTR SysAllocStringLen(const OLECHAR* str, UINT len)
{
    // Layout: a 4-byte length in bytes, the text, then a terminating 0. Three characters take 4 +
    // 6 + 2 = 12 bytes with a prefix of 6, and the returned pointer is just past the prefix.
    auto* block = static_cast<unsigned char*>(std::malloc(4 + 2 * size_t(len) + 2));
    if (!block)
        return nullptr;
    const uint32_t bytes = 2 * len;
    __builtin_memcpy(block, &bytes, 4);
    auto* s = reinterpret_cast<OLECHAR*>(block + 4);
    if (str)
        __builtin_memcpy(s, str, 2 * size_t(len));
    else
        __builtin_memset(s, 0, 2 * size_t(len));
    s[len] = 0;
    ++g_live_strings;
    return s;
}

void SysFreeString(BSTR str)
{
    if (!str)
        return;
    // The allocation starts at the prefix, 4 bytes before the text, so only pointers from
    // SysAllocStringLen may come here.
    std::free(reinterpret_cast<unsigned char*>(str) - 4);
    --g_live_strings;
}

UINT SysStringLen(BSTR str)
{
    if (!str)
        return 0;
    // Read from the prefix, not by scanning for a 0, so text with embedded zeros keeps its full
    // length.
    uint32_t bytes;
    __builtin_memcpy(&bytes, reinterpret_cast<unsigned char*>(str) - 4, 4);
    return bytes / 2;
}

void VariantInit(VARIANT* v) { __builtin_memset(v, 0, sizeof *v); }

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    // By-reference contents belong to someone else and are only forgotten, not freed.
    if (v->vt == VT_BSTR)
        SysFreeString(v->bstrVal);
    else if (v->vt & VT_ARRAY && !(v->vt & VT_BYREF))
        SafeArrayDestroy(static_cast<SAFEARRAY*>(v->byref));
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    // Without this, clearing dest would free the very string about to be copied.
    if (dest == src)
        return S_OK;
    VariantClear(dest);
    *dest = *src;
    // The plain assignment left both variants sharing one string; duplicating it gives each its
    // own to free.
    if (src->vt == VT_BSTR && src->bstrVal) {
        dest->bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!dest->bstrVal) {
            VariantInit(dest);
            return E_OUTOFMEMORY;
        }
    } else if (src->vt & VT_ARRAY) {
        // Drops the pointer just copied, so that clearing dest later cannot destroy the array src
        // still holds.
        VariantInit(dest);  // not modelled: nothing here copies arrays in variants
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (psa->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    // Only these elements own memory. Slots never written are zero, which both release calls
    // accept.
    if (psa->fFeatures & (FADF_VARIANT | FADF_BSTR)) {
        const ULONG n = Element_count(psa);
        for (ULONG i = 0; i < n; ++i) {
            if (psa->fFeatures & FADF_VARIANT)
                VariantClear(static_cast<VARIANT*>(psa->pvData) + i);
            else
                SysFreeString(static_cast<BSTR*>(psa->pvData)[i]);
        }
    }
    // Descriptor and data share one block, so this frees both.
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
    // The monotonic clock does not jump when the wall clock is set. 12 s and 345678901 ns give
    // 12345 ms.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONG>(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

// Adds to the faults already armed; arming one twice before it fires still fails only one call.
void Standin_fail_next(int faults) { g_faults |= faults; }

long Standin_live_arrays(void) { return g_live; }

long Standin_live_strings(void) { return g_live_strings; }

void Standin_listen(Standin_listener listener, void* ctx)
{
    // One listener at a time: a new one replaces the last, and null silences the channel.
    g_listener = listener;
    g_listener_ctx = ctx;
}
