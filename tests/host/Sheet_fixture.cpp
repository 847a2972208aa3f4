/*
 * Turns cells written by a test into VARIANTs and SAFEARRAYs, and turns the arrays a call hands
 * back into plain strings and types. Text crosses from UTF-8 to UTF-16 on the way in through
 * Cell_variant, and back on the way out through Text_of. The Make functions return arrays that the
 * caller owns, whereas Take_outcome consumes the ones it is given, so they must not be used after
 * it.
 */
#include "tests/host/Sheet_fixture.h"

#include <cstdio>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

std::u16string U16(const std::string& utf8)
{
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone decides the length and how many of its low bits count. The bytes F0
        // 9F 98 80 give length 4 and c = 0x1F600.
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t c = len == 1 ? b : len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
        // The size check stops a sequence cut off by the end of the string from reading past it.
        for (int k = 1; k < len && i + size_t(k) < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3Fu);
        i += size_t(len);
        // Above 0xFFFF one unit is not enough: 0x1F600 less 0x10000 is 0xF600, which splits into
        // D83D and DE00.
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string U8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // Joins a surrogate pair into one code point and steps over its second half; D83D DE00
        // becomes 0x1F600, then four bytes below.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00u);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

VARIANT Cell_variant(const Cell& c)
{
    VARIANT v;
    VariantInit(&v);
    switch (c.kind) {
    case Cell::empty: break;
    case Cell::text: {
        const std::u16string u = U16(c.s);
        v.vt = VT_BSTR;
        // The length is passed explicitly, so a zero character inside the text does not cut it
        // short.
        v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(u.data()), UINT(u.size()));
        break;
    }
    case Cell::number: v.vt = VT_R8; v.dblVal = c.d; break;
    case Cell::integer: v.vt = VT_I4; v.lVal = int32_t(c.d); break;
    case Cell::boolean: v.vt = VT_BOOL; v.boolVal = c.d != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    // The code goes in the low bits of the SCODE: 2042 is 0x7FA, giving 0x800A07FA.
    case Cell::error: v.vt = VT_ERROR; v.scode = SCODE(0x800A0000u | uint32_t(c.d)); break;
    case Cell::date: v.vt = VT_DATE; v.date = c.d; break;
    }
    return v;
}

SAFEARRAY* Make_range(const Rows& rows, int32_t row_lbound, int32_t column_lbound)
{
    size_t columns = 0;
    // The longest row sets the width.
    for (const auto& r : rows) columns = std::max(columns, r.size());
    SAFEARRAYBOUND bounds[2] = {{ULONG(rows.size()), row_lbound}, {ULONG(columns), column_lbound}};
    SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!sa) return nullptr;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // SafeArrayCreate zeroes its elements, and zero is VT_EMPTY, so skipped cells and the
            // missing ends of short rows already read as empty.
            if (rows[r][c].kind == Cell::empty) continue;
            // Subscripts start at the lower bounds and keep the order of bounds, row first.
            LONG at[2] = {LONG(row_lbound + int32_t(r)), LONG(column_lbound + int32_t(c))};
            VARIANT v = Cell_variant(rows[r][c]);
            SafeArrayPutElement(sa, at, &v);  // copies the string in
            VariantClear(&v);
        }
    return sa;
}

SAFEARRAY* Make_list(const std::vector<Cell>& values, int32_t lbound)
{
    SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, lbound, ULONG(values.size()));
    if (!sa) return nullptr;
    for (size_t k = 0; k < values.size(); ++k) {
        LONG at[1] = {LONG(lbound + int32_t(k))};
        VARIANT v = Cell_variant(values[k]);
        SafeArrayPutElement(sa, at, &v);
        // The array holds its own copy, so the temporary string must be freed here.
        VariantClear(&v);
    }
    return sa;
}

Rows Rows_of_csv(const std::string& csv)
{
    Rows rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<Cell> row;
        size_t start = 0;
        // Runs once more after the last comma, so "12,,A1" gives a number, an empty cell and a
        // text, and "12," ends in an empty cell. A blank line gives a row of one empty cell.
        for (;;) {
            const size_t cut = line.find(',', start);
            const std::string f = line.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            // A sign or a decimal point is not a digit, so "-3" and "1.5" stay text.
            const bool digits = !f.empty() && f.find_first_not_of("0123456789") == std::string::npos;
            row.push_back(f.empty() ? Cell() : digits ? Cell::Number(std::stod(f)) : Cell(f));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// Different variants can give the same text: the integer 3 and the double 3.0 both read "3", and
// an empty cell reads like an empty string. The types kept by Take_outcome tell them apart.
std::string Text_of(const VARIANT& v)
{
    char n[32];
    switch (v.vt) {
    case VT_EMPTY: return "";
    case VT_BSTR: {
        const std::u16string u(reinterpret_cast<const char16_t*>(v.bstrVal), SysStringLen(v.bstrVal));
        return U8(u);
    }
    case VT_I4: std::snprintf(n, sizeof n, "%d", int(v.lVal)); return n;
    case VT_R8: std::snprintf(n, sizeof n, "%g", v.dblVal); return n;
    default: std::snprintf(n, sizeof n, "<vt %d>", int(v.vt)); return n;
    }
}

}  // namespace

Sheet_outcome Take_outcome(SAFEARRAY* result, SAFEARRAY* messages, int32_t status)
{
    Sheet_outcome o;
    o.status = status;
    if (messages) {
        o.messages_returned = true;
        // These starting bounds describe an empty array, so the loop does nothing if the bounds
        // cannot be read.
        LONG lb = 0, ub = -1;
        SafeArrayGetLBound(messages, 1, &lb);
        SafeArrayGetUBound(messages, 1, &ub);
        for (LONG k = lb; k <= ub; ++k) {
            VARIANT v;
            VariantInit(&v);
            SafeArrayGetElement(messages, &k, &v);
            o.messages.push_back(Text_of(v));
            // SafeArrayGetElement hands out a copy, which is freed once its text has been taken.
            VariantClear(&v);
        }
        SafeArrayDestroy(messages);
    }
    if (result) {
        o.returned = true;
        LONG r0 = 0, r1 = -1, c0 = 0, c1 = -1;
        SafeArrayGetLBound(result, 1, &r0);
        SafeArrayGetUBound(result, 1, &r1);
        SafeArrayGetLBound(result, 2, &c0);
        SafeArrayGetUBound(result, 2, &c1);
        o.row_lbound = r0;
        o.column_lbound = c0;
        for (LONG r = r0; r <= r1; ++r) {
            std::vector<std::string> row;
            std::vector<VARTYPE> types;
            for (LONG c = c0; c <= c1; ++c) {
                LONG at[2] = {r, c};
                VARIANT v;
                VariantInit(&v);
                SafeArrayGetElement(result, at, &v);
                row.push_back(Text_of(v));
                types.push_back(v.vt);
                VariantClear(&v);
            }
            // Table and types grow together and count from 0 whatever the array's lower bounds,
            // which are kept separately.
            o.table.push_back(row);
            o.types.push_back(types);
        }
        SafeArrayDestroy(result);
    }
    return o;
}

long Live_sheet_objects()
{
#if defined(_WIN32)
    return 0;
#else
    return Standin_live_arrays() + Standin_live_strings();
#endif
}

// Gives null when the library has no export of that name, so check the result before calling it.
Taisen_hyo_sheet_fn Bind_sheet_export(void* handle)
{
#if defined(_WIN32)
    return reinterpret_cast<Taisen_hyo_sheet_fn>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), "Taisen_hyo_sheet")));
#else
    return reinterpret_cast<Taisen_hyo_sheet_fn>(dlsym(handle, "Taisen_hyo_sheet"));
#endif
}
