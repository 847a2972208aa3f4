/*
 * Turns the two-dimensional VARIANT array behind a sheet range into rows of UTF-8 text, and
 * converts strings between UTF-16 and UTF-8. Read_sheet_cells first checks the array's shape and
 * element type, then drops blank rows at the end, then measures the strings against the limits,
 * and only then converts cells. That order matters: conversion allocates memory in proportion to
 * the input, so the limits must have passed first. Cells that have no text form are listed in the
 * result with their position and do not make the read fail.
 */
#include "schedule/sheet/Sheet_cells.h"

#include <cstdio>

namespace {

// Read_sheet_cells copies 2 bytes for each unit SysStringLen reports; with a wider character type
// it would take only part of the string.
static_assert(sizeof(*BSTR{}) == 2, "a BSTR holds UTF-16 units");

// The features of an array whose elements are not variants, whatever their width.
constexpr unsigned Not_variants = FADF_RECORD | FADF_HAVEIID | FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH;

// The copy is shallow: a BSTR in it still belongs to the array, so callers must not clear or free
// it. The index is not checked here.
VARIANT Cell_at(const SAFEARRAY* sa, size_t index)
{
    // The data block need not be aligned for a VARIANT: copy it out.
    VARIANT v;
    __builtin_memcpy(&v, static_cast<const unsigned char*>(sa->pvData) + index * sizeof(VARIANT), sizeof v);
    return v;
}

bool Is_blank(const VARIANT& v)
{
    // SysStringLen gives 0 for a null BSTR, so null and empty strings are both blank. A string of
    // spaces is not, nor is an error value other than the one for an omitted argument.
    return v.vt == VT_EMPTY || v.vt == VT_NULL || (v.vt == VT_BSTR && SysStringLen(v.bstrVal) == 0) ||
           (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

std::string Number_text(double d)
{
    char text[40];
    // A whole number as the sheet shows it in General format: 2.0 is "2".
    if (d == d && d > -1e15 && d < 1e15 && d == double(int64_t(d)))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(d));
    else
        std::snprintf(text, sizeof text, "%.15g", d);
    return text;
}

// A date serial (days since 1899-12-30, the time of day as the fraction)
// as YYYY-MM-DD, with hh:mm when the time is not midnight.
std::string Date_text(double serial)
{
    // Written as a negation so that NaN, which fails every comparison, also leaves here, before
    // the integer casts below.
    if (!(serial > -657435.0 && serial < 2958466.0))  // outside the years 100..9999
        return Number_text(serial);
    // The fraction counts forward from midnight even for negative serials: -1.25 is day -1 at
    // 06:00, not a quarter day before it.
    const double whole = serial < 0 ? -double(int64_t(-serial)) : double(int64_t(serial));
    int64_t minutes = int64_t((serial < 0 ? whole - serial : serial - whole) * 1440.0 + 0.5);
    // A time that rounds up to 24:00 stays at 23:59 of the same day, so the date never has to
    // move.
    if (minutes >= 1440) minutes = 1439;
    // Days from 1970-01-01, then the civil date (proleptic Gregorian).
    const int64_t z = int64_t(whole) - 25569 + 719468;
    // Days now count from 0000-03-01 in eras of 400 years (146097 days). Starting years in March
    // puts the leap day last. Serial 25569 gives z = 719468, era 4, year of era 369, day of year
    // 306 and mp 10, which is 1970-01-01; January and February add one to the year.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    if (minutes)
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(minutes / 60),
                      static_cast<long long>(minutes % 60));
    else
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

// The sheet's names of its errors, which arrive as 0x800A0000 + code.
const char* Error_name(SCODE code)
{
    // Only the low 16 bits choose the name: 0x800A07D7 has 0x07D7 = 2007, a division by zero.
    switch (uint32_t(code) & 0xFFFFu) {
    case 2000: return "#NULL!";
    case 2007: return "#DIV/0!";
    case 2015: return "#VALUE!";
    case 2023: return "#REF!";
    case 2029: return "#NAME?";
    case 2036: return "#NUM!";
    case 2042: return "#N/A";
    default: return "an error value";
    }
}

// Expects a code point up to 0x10FFFF that is not a surrogate and checks neither; Utf8_of replaces
// lone surrogates before calling.
void Append_utf8(std::string* out, uint32_t c)
{
    if (c < 0x80) {
        *out += char(c);
    } else if (c < 0x800) {
        *out += char(0xC0 | (c >> 6));
        *out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += char(0xE0 | (c >> 12));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    } else {
        *out += char(0xF0 | (c >> 18));
        *out += char(0x80 | ((c >> 12) & 0x3F));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    }
}

// The column is zero-based and gets one added; the row is printed as given, already in the
// caller's numbering.
std::string Row_and_column(int32_t row, int32_t column)
{
    char text[64];
    std::snprintf(text, sizeof text, "row %d, column %d", int(row), int(column) + 1);
    return text;
}

}  // namespace

std::string Utf8_of(const uint16_t* units, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = units[i];
        // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600. Lone surrogates and zero units become U+FFFD, so the result has no NUL inside.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if ((c >= 0xD800 && c < 0xE000) || c == 0) {
            c = 0xFFFD;
        }
        Append_utf8(&out, c);
    }
    return out;
}

std::vector<uint16_t> Utf16_of(const std::string& text)
{
    std::vector<uint16_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = s[i];
        // The lead byte gives the length; 0 marks a stray continuation byte or an impossible lead.
        // The bounds test on the next line must come before the loop that reads the following
        // bytes.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len != 0 && i + len <= n;
        if (ok && len > 1) {
            c &= 0x7Fu >> len;
            for (size_t k = 1; k < len; ++k) {
                ok = ok && (s[i + k] & 0xC0) == 0x80;
                c = (c << 6) | (s[i + k] & 0x3Fu);
            }
            // Overlong forms, surrogates and values past U+10FFFF are malformed.
            static constexpr uint32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
            ok = ok && c >= Least[len] && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
        }
        // Only one byte is skipped, so decoding resumes at the next possible lead: E2 82 41 gives
        // two U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(uint16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(uint16_t(c));
        }
        i += len;
    }
    return out;
}

// Every failure sets *why and leaves *out empty, since all checks precede the first stored row. On
// success *why is untouched, and the caller should still look at out->bad.
bool Read_sheet_cells(SAFEARRAY* const* ref, const Sheet_limits& limits, int32_t first_row, const char* what,
                      Sheet_cells* out, std::string* why)
{
    *out = Sheet_cells{};
    const std::string name = what;
    if (ref == nullptr || *ref == nullptr) {
        *why = name + " was not given: pass the values of a range (an array of two dimensions)";
        return false;
    }
    const SAFEARRAY* sa = *ref;
    if (sa->cDims != 2) {
        *why = name + " has " + std::to_string(sa->cDims) + (sa->cDims == 1 ? " dimension" : " dimensions") +
               ", but the values of a range have 2 (rows and columns)";
        return false;
    }
    // Width alone is not enough, as a record can be as wide as a VARIANT; the feature flags rule
    // that out.
    if (sa->cbElements != sizeof(VARIANT) || (sa->fFeatures & Not_variants) != 0) {
        *why = name + " is not an array of Variants (its elements are " + std::to_string(sa->cbElements) +
               " bytes wide): take a range's .Value, or Dim the array As Variant";
        return false;
    }
    // The rightmost dimension comes first in the descriptor; the leftmost
    // subscript, the row, varies fastest in the data.
    const uint32_t columns = sa->rgsabound[0].cElements;
    const uint32_t rows = sa->rgsabound[1].cElements;
    if (rows == 0 || columns == 0) return true;
    if (sa->pvData == nullptr) {
        *why = name + " has no data";
        return false;
    }
    if (columns > uint32_t(limits.columns)) {
        *why = name + " has " + std::to_string(columns) + " columns; at most " + std::to_string(limits.columns) +
               " are read: give the range of the table alone";
        return false;
    }
    // With 3 rows, row 1 of column 1 is element 1 * 3 + 1 = 4. Widening c first keeps the product
    // out of 32-bit arithmetic where size_t is wider.
    auto at = [&](uint32_t r, uint32_t c) { return Cell_at(sa, size_t(c) * rows + r); };

    // Rows past the last that holds anything are not part of the table: a
    // range may run to the end of the sheet.
    uint32_t used = rows;
    // Here used is a count, so the row tested is used - 1. An entirely blank range ends at 0 and
    // succeeds with no rows.
    for (; used > 0; --used) {
        bool blank = true;
        for (uint32_t c = 0; c < columns && blank; ++c) blank = Is_blank(at(used - 1, c));
        if (!blank) break;
    }
    if (used > uint32_t(limits.rows)) {
        *why = name + " has " + std::to_string(used) + " rows; at most " + std::to_string(limits.rows) +
               " are read (a roster holds at most 200 people)";
        return false;
    }
    uint64_t all_units = 0;
    for (uint32_t r = 0; r < used; ++r)
        for (uint32_t c = 0; c < columns; ++c) {
            // Lengths are in UTF-16 units, so a character outside the basic plane counts as two.
            const VARIANT v = at(r, c);
            if (v.vt != VT_BSTR) continue;
            const uint32_t units = SysStringLen(v.bstrVal);
            if (units > limits.cell_units) {
                *why = Row_and_column(first_row + int32_t(r), int32_t(c)) + " of " + name + ": the cell holds " +
                       std::to_string(units) + " characters; at most " + std::to_string(limits.cell_units) + " are read";
                return false;
            }
            all_units += units;
        }
    if (all_units > limits.all_units) {
        *why = name + "'s cells hold " + std::to_string(all_units) + " characters together; at most " +
               std::to_string(limits.all_units) + " are read";
        return false;
    }

    // Now nothing read below can grow past the limits.
    for (uint32_t r = 0; r < used; ++r) {
        Sheet_row row;
        // Each row carries its own number, so blank rows left out in the middle do not shift later
        // ones: with first_row 5, r = 2 is row 7.
        row.row = first_row + int32_t(r);
        row.cells.resize(columns);
        bool any = false;
        for (uint32_t c = 0; c < columns; ++c) {
            const VARIANT v = at(r, c);
            std::string& cell = row.cells[c];
            switch (v.vt) {
            case VT_EMPTY:
            case VT_NULL: break;
            case VT_BSTR: {
                const uint32_t units = SysStringLen(v.bstrVal);
                if (units) {
                    std::vector<uint16_t> u(units);
                    __builtin_memcpy(u.data(), v.bstrVal, 2 * size_t(units));
                    cell = Utf8_of(u.data(), units);
                }
                break;
            }
            case VT_R8: cell = Number_text(v.dblVal); break;
            case VT_R4: cell = Number_text(double(v.fltVal)); break;
            case VT_I4: cell = Number_text(double(v.lVal)); break;
            case VT_I2: cell = Number_text(double(v.iVal)); break;
            case VT_UI1: cell = Number_text(double(v.bVal)); break;
            // Currency is an integer scaled by 10000: 12500 reads as 1.25.
            case VT_CY: cell = Number_text(double(v.llVal) / 10000.0); break;
            case VT_BOOL: cell = v.boolVal ? "TRUE" : "FALSE"; break;
            case VT_DATE: cell = Date_text(v.date); break;
            case VT_ERROR:
                // An omitted argument stays an empty cell, in line with Is_blank.
                if (v.scode != DISP_E_PARAMNOTFOUND) out->bad.push_back({row.row, int32_t(c), Error_name(v.scode)});
                break;
            default:
                out->bad.push_back({row.row, int32_t(c), "a value of variant type " + std::to_string(v.vt)});
                break;
            }
            any = any || !cell.empty();
        }
        // A row whose only contents are bad cells is not stored, though its entries remain in
        // out->bad.
        if (any) out->rows.push_back(std::move(row));
    }
    return true;
}
