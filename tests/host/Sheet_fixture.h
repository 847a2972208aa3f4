// A spreadsheet's side of Taisen_hyo_sheet: ranges' values made as Excel
// makes them (two-dimensional VT_VARIANT arrays built with the platform's
// SafeArrayCreate and SafeArrayPutElement), the settings as VBA's Array()
// makes them, and the two arrays handed back read through
// SafeArrayGetElement and the bounds functions, as VBA reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/host/Tavrix1_rounds.h"

typedef SAFEARRAY*(TAVRIX1_CALL* Taisen_hyo_sheet_fn)(SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**, int32_t*);

// A cell as a test writes it.  A plain string is a text cell.
struct Cell {
    enum Kind { empty, text, number, boolean, error, date, integer };
    Kind kind = empty;
    std::string s;
    double d = 0;
    Cell() = default;
    Cell(const char* t) : kind(text), s(t) {}
    Cell(std::string t) : kind(text), s(std::move(t)) {}
    static Cell Number(double v) { return Make(number, v); }  // VT_R8, as a sheet gives every number
    static Cell Long(int32_t v) { return Make(integer, v); }  // VT_I4, as VBA's literals give them
    static Cell Bool(bool v) { return Make(boolean, v ? 1 : 0); }
    static Cell Error(int code) { return Make(error, code); }  // 2042: #N/A
    static Cell Date(double serial) { return Make(date, serial); }

private:
    static Cell Make(Kind k, double v)
    {
        Cell c;
        c.kind = k;
        c.d = v;
        return c;
    }
};
using Rows = std::vector<std::vector<Cell>>;

// The VARIANT of a cell; the caller clears it.
VARIANT Cell_variant(const Cell& c);
// A range's values: rows as given (short rows padded with empty cells),
// subscripts from row_lbound and column_lbound.
SAFEARRAY* Make_range(const Rows& rows, int32_t row_lbound = 1, int32_t column_lbound = 1);
// Array(...) with lower bound lbound.
SAFEARRAY* Make_list(const std::vector<Cell>& values, int32_t lbound = 0);

// Rows of a CSV text (commas, no quoting), each field a text cell; an
// empty field an empty cell, and a field of digits alone a number, as a
// sheet holds what was typed.
Rows Rows_of_csv(const std::string& csv);

// UTF-16 and UTF-8, independently of the library's own conversion.
std::u16string U16(const std::string& utf8);
std::string U8(const std::u16string& utf16);

// What one call returned, read and destroyed.
struct Sheet_outcome {
    bool returned = false;  // a schedule array came back
    int32_t status = -1;
    std::vector<std::string> messages;
    bool messages_returned = false;
    std::vector<std::vector<std::string>> table;  // the result's cells as text, numbers as digits
    std::vector<std::vector<VARTYPE>> types;      // their variant types
    int32_t row_lbound = 0, column_lbound = 0;
};

// Reads (as text) and destroys a returned schedule and messages array.
Sheet_outcome Take_outcome(SAFEARRAY* result, SAFEARRAY* messages, int32_t status);

// Arrays created and strings allocated and not yet freed, natively (the
// stand-in counts them); 0 under Windows, which does not.
long Live_sheet_objects();

// Binds Taisen_hyo_sheet in a loaded companion library (its handle).
Taisen_hyo_sheet_fn Bind_sheet_export(void* handle);
