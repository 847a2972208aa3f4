// The bytes of a file as a spreadsheet saved them, turned into UTF-8.
// Encodings are named by Windows code page numbers, as spreadsheets and
// Windows itself name them.  UTF-8, UTF-16 and Windows-1252 are decoded
// here; any other code page by the system (Os_text.h).
#pragma once

#include <string>
#include <string_view>

constexpr unsigned Cp_utf8 = 65001;
constexpr unsigned Cp_utf16le = 1200;
constexpr unsigned Cp_utf16be = 1201;
constexpr unsigned Cp_windows_1252 = 1252;
constexpr unsigned Cp_shift_jis = 932;

// An --encoding name: utf-8, utf-16 (its byte-order mark says which end
// first; little-endian without one), utf-16le, utf-16be, windows-1252,
// shift_jis (also sjis, cp932), and any cpNNN or windows-NNN.  Case, '-'
// and '_' do not matter.  False for a name it does not know.
bool Parse_encoding(const std::string& name, unsigned* code_page);

// "UTF-8", "Windows-1252", "Shift_JIS (CP932)", "code page 1250".
std::string Encoding_name(unsigned code_page);

// The --encoding that names it: "windows-1252", "shift_jis", "cp1250".
std::string Option_name(unsigned code_page);

// What went wrong, or what to warn of; line 0 when it belongs to no line.
struct Text_problem {
    int line = 0;
    std::string text;
};

struct Decoded_text {
    std::string utf8;        // without the byte-order mark
    unsigned code_page = 0;  // what the bytes were read as
};

// Decodes a whole file.  With code_page 0 the file says: a byte-order mark
// (UTF-8, UTF-16LE or UTF-16BE); otherwise UTF-8 if the bytes are valid
// UTF-8; otherwise the system's code page (Windows-1252 off Windows), with
// *warning set, unless the bytes read as Shift_JIS too (Windows-1252 too,
// where the system's is Shift_JIS): then the one in which the text is
// clearly more plausible (Text_guess.h), and where neither is, false with
// *error naming both.  With a code page given, that one (its own byte-order mark
// is skipped).  False, with *error naming the line and the byte, for bytes
// that are not text in the encoding, and for NUL bytes outside UTF-16.
bool Decode_text(std::string_view bytes, unsigned code_page, Decoded_text* out, Text_problem* error, Text_problem* warning);

// The offset of the first byte that is not part of well-formed UTF-8, or
// std::string_view::npos.
size_t First_non_utf8(std::string_view bytes);
