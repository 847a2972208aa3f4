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

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

#define FADF_RECORD 0x0020
#define FADF_HAVEIID 0x0040
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800

// Strings and variants, with the Windows layout: a BSTR points at 16-bit
// units preceded by their length in bytes; a VARIANT is its type, three
// reserved words and a union as wide as two pointers.
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
typedef int16_t VARIANT_BOOL;
typedef double DATE;
typedef int32_t SCODE;
typedef unsigned int UINT;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
#define DISP_E_PARAMNOTFOUND ((SCODE)0x80020004)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)

// The record pair of a VARIANT, named so that no anonymous type sits in its
// anonymous union.
struct VARIANT_record {
    void* pvRecord;
    void* pRecInfo;
};

struct VARIANT {
    VARTYPE vt;
    uint16_t wReserved1, wReserved2, wReserved3;
    union {
        int64_t llVal;
        int32_t lVal;
        uint8_t bVal;
        int16_t iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        void* byref;
        VARIANT_record record;
    };
};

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
// Arrays of any number of dimensions; bounds[0] is the leftmost, stored
// last in rgsabound as Windows stores it.  VT_VARIANT and VT_BSTR arrays
// start zeroed (empty variants, null strings) and are cleared on destroy.
TAVRIX_STANDIN_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
// Bounds of dimension nDim, counted from 1 for the leftmost.
TAVRIX_STANDIN_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
TAVRIX_STANDIN_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
TAVRIX_STANDIN_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// Indices in the order of the dimensions, leftmost first; a VARIANT or a
// BSTR is copied in, as Windows does.
TAVRIX_STANDIN_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
TAVRIX_STANDIN_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
TAVRIX_STANDIN_API BSTR SysAllocStringLen(const OLECHAR* str, UINT len);
TAVRIX_STANDIN_API void SysFreeString(BSTR str);
TAVRIX_STANDIN_API UINT SysStringLen(BSTR str);
TAVRIX_STANDIN_API void VariantInit(VARIANT* v);
TAVRIX_STANDIN_API HRESULT VariantClear(VARIANT* v);
TAVRIX_STANDIN_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
TAVRIX_STANDIN_API void OutputDebugStringA(const char* message);
TAVRIX_STANDIN_API ULONG GetTickCount(void);

// --- Test hooks: not part of the Windows API ---------------------------------

// Make the next call of one safe-array function fail (creation returns null,
// lock and unlock return an error).  Each hook fires once.
enum Standin_fault { Standin_fail_create = 1, Standin_fail_lock = 2, Standin_fail_unlock = 4 };
TAVRIX_STANDIN_API void Standin_fail_next(int faults);

// Arrays created by SafeArrayCreateVector or SafeArrayCreate and not yet
// destroyed.
TAVRIX_STANDIN_API long Standin_live_arrays(void);

// Strings allocated by SysAllocStringLen and not yet freed.
TAVRIX_STANDIN_API long Standin_live_strings(void);

// Receives every debugger-channel message; null stops listening.
typedef void (*Standin_listener)(void* ctx, const char* message);
TAVRIX_STANDIN_API void Standin_listen(Standin_listener listener, void* ctx);
