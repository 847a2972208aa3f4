// Stand-in for the parts of the Windows safe-array API and the debugger
// channel that the library and its tests use, for the native Linux build.
// The descriptor keeps the Windows field order and widths, so pointer width
// changes its layout exactly as it does between the two Windows builds.
// Written for this project; it models only what the library relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#define TAVRIX_STANDIN_API extern "C" __attribute__((visibility("default")))

typedef uint16_t USHORT;
typedef uint32_t ULONG;
typedef int32_t LONG;
typedef int32_t HRESULT;
typedef uint16_t VARTYPE;
typedef void* PVOID;

#define S_OK ((HRESULT)0)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000D)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)

enum : VARTYPE { VT_I2 = 2, VT_I4 = 3 };

#define FADF_HAVEVARTYPE 0x0080

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
};

TAVRIX_STANDIN_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
TAVRIX_STANDIN_API HRESULT SafeArrayLock(SAFEARRAY* psa);
TAVRIX_STANDIN_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
TAVRIX_STANDIN_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
TAVRIX_STANDIN_API void OutputDebugStringA(const char* message);
TAVRIX_STANDIN_API ULONG GetTickCount(void);

// --- Test hooks: not part of the Windows API ---------------------------------

// Make the next call of one safe-array function fail (creation returns null,
// lock and unlock return an error).  Each hook fires once.
enum Standin_fault { Standin_fail_create = 1, Standin_fail_lock = 2, Standin_fail_unlock = 4 };
TAVRIX_STANDIN_API void Standin_fail_next(int faults);

// Arrays created by SafeArrayCreateVector and not yet destroyed.
TAVRIX_STANDIN_API long Standin_live_arrays(void);

// Receives every debugger-channel message; null stops listening.
typedef void (*Standin_listener)(void* ctx, const char* message);
TAVRIX_STANDIN_API void Standin_listen(Standin_listener listener, void* ctx);
