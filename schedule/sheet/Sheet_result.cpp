#include "schedule/sheet/Sheet_result.h"

#include "schedule/sheet/Sheet_cells.h"

namespace {

// A new BSTR of the text, or null.
BSTR New_string(const std::string& text)
{
    const std::vector<uint16_t> u = Utf16_of(text);
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(u.data()), UINT(u.size()));
}

VARIANT Number(int32_t n)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// The variant of a text, or false when its string could not be allocated.
bool Text(const std::string& text, VARIANT* v)
{
    VariantInit(v);
    if (text.empty()) return true;
    const BSTR s = New_string(text);
    if (!s) return false;
    v->vt = VT_BSTR;
    v->bstrVal = s;
    return true;
}

// Unlocks, and destroys the array when anything failed, so that nothing is
// left allocated; the array, or null.
SAFEARRAY* Finish(SAFEARRAY* sa, bool complete)
{
    if (FAILED(SafeArrayUnlock(sa))) {
        // A lock left in place would refuse the destroy: once more, then give up the array.
        if (SafeArrayDestroy(sa) == DISP_E_ARRAYISLOCKED && SUCCEEDED(SafeArrayUnlock(sa))) SafeArrayDestroy(sa);
        return nullptr;
    }
    if (complete) return sa;
    SafeArrayDestroy(sa);  // frees the strings written so far
    return nullptr;
}

}  // namespace

SAFEARRAY* Build_sheet_schedule(const std::vector<Sheet_place>& places, const std::vector<std::string>& names,
                                const std::vector<std::string>& clubs, const std::vector<std::string>& seat_names)
{
    const ULONG rows = ULONG(1 + places.size());
    SAFEARRAYBOUND bounds[2] = {{rows, 1}, {ULONG(Sheet_schedule_columns), 1}};
    SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (sa == nullptr) return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    // Row r, column c (from 0) is element c * rows + r: the row varies fastest.
    auto* cells = static_cast<unsigned char*>(sa->pvData);
    auto put = [&](ULONG r, ULONG c, const VARIANT& v) {
        __builtin_memcpy(cells + (size_t(c) * rows + r) * sizeof(VARIANT), &v, sizeof v);
    };
    static const char* const Header[Sheet_schedule_columns] = {"round", "table", "seat", "name", "club"};
    bool ok = true;
    for (ULONG c = 0; c < ULONG(Sheet_schedule_columns) && ok; ++c) {
        VARIANT v;
        ok = Text(Header[c], &v);
        put(0, c, v);
    }
    for (ULONG r = 1; r < rows && ok; ++r) {
        const Sheet_place& p = places[r - 1];
        const size_t k = size_t(p.person - 1);
        put(r, 0, Number(p.round));
        put(r, 1, Number(p.table));
        VARIANT v;
        if (p.seat >= 1 && size_t(p.seat) <= seat_names.size()) {
            ok = Text(seat_names[size_t(p.seat - 1)], &v);
            put(r, 2, v);
        } else {
            put(r, 2, Number(p.seat));
        }
        ok = ok && Text(k < names.size() ? names[k] : std::string(), &v);
        if (ok) put(r, 3, v);
        ok = ok && Text(k < clubs.size() ? clubs[k] : std::string(), &v);
        if (ok) put(r, 4, v);
    }
    return Finish(sa, ok);
}

SAFEARRAY* Build_sheet_messages(const std::vector<std::string>& lines)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, ULONG(lines.size()));
    if (sa == nullptr) return nullptr;
    if (FAILED(SafeArrayLock(sa))) {
        SafeArrayDestroy(sa);
        return nullptr;
    }
    bool ok = true;
    for (size_t k = 0; k < lines.size() && ok; ++k) {
        VARIANT v;
        ok = Text(lines[k], &v);
        if (ok && v.vt == VT_EMPTY) {
            // An empty line is still a string, so that Join keeps it.
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocStringLen(nullptr, 0);
            ok = v.bstrVal != nullptr;
            if (!ok) VariantInit(&v);
        }
        __builtin_memcpy(static_cast<unsigned char*>(sa->pvData) + k * sizeof(VARIANT), &v, sizeof v);
    }
    return Finish(sa, ok);
}
