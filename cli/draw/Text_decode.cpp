#include "cli/draw/Text_decode.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "cli/draw/Os_text.h"
#include "cli/draw/Text_guess.h"
#include "roster/Roster_text.h"

namespace {

constexpr std::string_view Bom_utf8 = "\xEF\xBB\xBF";
constexpr std::string_view Bom_utf16le = "\xFF\xFE";
constexpr std::string_view Bom_utf16be = "\xFE\xFF";

// Windows-1252 is Latin-1 except for 0x80..0x9F; five of those are no
// character at all (0 here).
constexpr uint16_t Cp1252_80_9f[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The file line holding byte `offset` of an 8-bit text (UTF-8 or a code
// page: none of them uses the bytes 0x0A or 0x0D inside a character).  A
// line ends in LF, CRLF or CR alone, as Csv_reader.h counts them.
int Line_at(std::string_view bytes, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        line += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
    return line;
}

std::string Hex(unsigned char b)
{
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", b);
    return s;
}

// "byte 0x81 at offset 41": where a hex viewer shows it.
std::string Byte_at(std::string_view file, size_t offset)
{
    return "byte " + Hex(static_cast<unsigned char>(file[offset])) + " at offset " + std::to_string(offset);
}

bool Decode_utf16(std::string_view file, size_t start, bool big_endian, std::string* out, Text_problem* error)
{
    const auto unit = [&](size_t at) {
        const unsigned a = static_cast<unsigned char>(file[at]), b = static_cast<unsigned char>(file[at + 1]);
        return big_endian ? (a << 8 | b) : (b << 8 | a);
    };
    int line = 1;
    const char* name = big_endian ? "UTF-16BE" : "UTF-16LE";
    size_t i = start;
    for (; i + 1 < file.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < file.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            *error = {line, Byte_at(file, i) + " starts half a " + name + " character (an unpaired surrogate)"};
            return false;
        } else if (c == 0) {
            *error = {line, Byte_at(file, i) + " starts a NUL character, which no roster holds"};
            return false;
        }
        line += c == '\n' || (c == '\r' && !(i + 3 < file.size() && unit(i + 2) == '\n'));
        Append_code_point(c, out);
    }
    if (i < file.size()) {
        *error = {line, "the file ends inside a " + std::string(name) + " character (" + Byte_at(file, i) + ")"};
        return false;
    }
    return true;
}

bool Decode_1252(std::string_view file, size_t start, std::string* out, size_t* bad_at)
{
    for (size_t i = start; i < file.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(file[i]);
        const uint32_t c = b >= 0x80 && b <= 0x9F ? Cp1252_80_9f[b - 0x80] : b;
        if (c == 0) {
            *bad_at = i;
            return false;
        }
        Append_code_point(c, out);
    }
    return true;
}

// An 8-bit encoding: UTF-8, Windows-1252 or a code page of the system.
bool Decode_bytes(std::string_view file, size_t start, unsigned code_page, std::string* out, Text_problem* error)
{
    const std::string_view text = file.substr(start);
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        *error = {Line_at(file, start + nul),
                  Byte_at(file, start + nul) + " is a NUL byte, which text " + (start ? "" : "without a byte-order mark ") +
                      "does not hold; a UTF-16 file needs its byte-order mark (save it as Unicode Text, or use --encoding utf-16)"};
        return false;
    }
    size_t bad = std::string_view::npos;
    if (code_page == Cp_utf8) {
        bad = First_non_utf8(text);
        if (bad == std::string_view::npos) *out = text;
    } else if (code_page == Cp_windows_1252) {
        if (!Decode_1252(file, start, out, &bad)) bad -= start;
    } else {
        const int rc = Os_decode(code_page, text, out, &bad);
        if (rc < 0) {
            *error = {0, "this system cannot read " + Encoding_name(code_page)};
            return false;
        }
        if (rc > 0) bad = std::string_view::npos;
    }
    if (bad == std::string_view::npos) return true;
    *error = {Line_at(file, start + bad), Byte_at(file, start + bad) + " is not " + Encoding_name(code_page) + " text"};
    return false;
}

}  // namespace

size_t First_non_utf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The well-formed sequences: no overlong forms, no surrogates,
        // nothing above U+10FFFF.
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        for (size_t k = 1; k < len; ++k) {
            if (i + k >= s.size()) return i;
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return i;
        }
        i += len;
    }
    return std::string_view::npos;
}

bool Parse_encoding(const std::string& name, unsigned* code_page)
{
    std::string n;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n == "utf8") *code_page = Cp_utf8;
    else if (n == "utf16" || n == "utf16le" || n == "unicode") *code_page = Cp_utf16le;
    else if (n == "utf16be") *code_page = Cp_utf16be;
    else if (n == "shiftjis" || n == "sjis" || n == "windows31j") *code_page = Cp_shift_jis;
    else {
        const size_t digits = n.rfind("windows", 0) == 0 ? 7 : n.rfind("cp", 0) == 0 ? 2 : 0;
        if (digits == 0 || n.size() == digits || n.size() > digits + 5) return false;
        unsigned v = 0;
        for (size_t i = digits; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return false;
            v = 10 * v + unsigned(n[i] - '0');
        }
        if (v == 0 || v > 65535) return false;
        *code_page = v;
    }
    return true;
}

std::string Encoding_name(unsigned code_page)
{
    switch (code_page) {
    case Cp_utf8: return "UTF-8";
    case Cp_utf16le: return "UTF-16LE";
    case Cp_utf16be: return "UTF-16BE";
    case Cp_shift_jis: return "Shift_JIS (CP932)";
    default: break;
    }
    if (code_page >= 1250 && code_page <= 1258) return "Windows-" + std::to_string(code_page);
    return "code page " + std::to_string(code_page);
}

std::string Option_name(unsigned code_page)
{
    switch (code_page) {
    case Cp_utf8: return "utf-8";
    case Cp_utf16le: return "utf-16le";
    case Cp_utf16be: return "utf-16be";
    case Cp_windows_1252: return "windows-1252";
    case Cp_shift_jis: return "shift_jis";
    default: return "cp" + std::to_string(code_page);
    }
}

bool Decode_text(std::string_view bytes, unsigned code_page, Decoded_text* out, Text_problem* error, Text_problem* warning)
{
    out->utf8.clear();
    *warning = {};
    const bool utf8_bom = bytes.substr(0, 3) == Bom_utf8;
    const bool le_bom = bytes.substr(0, 2) == Bom_utf16le, be_bom = bytes.substr(0, 2) == Bom_utf16be;
    if (code_page == 0) code_page = utf8_bom ? Cp_utf8 : le_bom ? Cp_utf16le : be_bom ? Cp_utf16be : 0;
    if (code_page == Cp_utf16le || code_page == Cp_utf16be) {
        // "utf-16" with a byte-order mark: the mark says which end comes first.
        if (le_bom || be_bom) code_page = le_bom ? Cp_utf16le : Cp_utf16be;
        out->code_page = code_page;
        return Decode_utf16(bytes, le_bom || be_bom ? 2 : 0, code_page == Cp_utf16be, &out->utf8, error);
    }
    if (code_page == 0) {
        // No mark and no choice: UTF-8 if it is, else what a spreadsheet
        // here saves plain CSV in.
        const size_t bad = First_non_utf8(bytes);
        if (bad == std::string_view::npos || bytes.find('\0') != std::string_view::npos) {
            code_page = Cp_utf8;
        } else {
            code_page = Os_ansi_code_page();
            // Neither UTF-8 nor UTF-16 can be the answer here; a system set
            // to either falls back to the Western European code page.
            if (code_page == Cp_utf8 || code_page == Cp_utf16le || code_page == Cp_utf16be) code_page = Cp_windows_1252;
            const std::string not_utf8 = "the file is not UTF-8 (" + Byte_at(bytes, bad) + ")";
            *warning = {Line_at(bytes, bad), not_utf8 + "; read it as " + Encoding_name(code_page) +
                                                 ", the code page of plain CSV from a spreadsheet here; --encoding chooses another"};
            // Shift_JIS beside the code page here (or Windows-1252 beside
            // Shift_JIS on a Japanese system): the same bytes may read in
            // both, and then what they say decides (Text_guess.h).
            const unsigned other = code_page == Cp_shift_jis ? Cp_windows_1252 : Cp_shift_jis;
            std::string here_text, other_text;
            Text_problem ignored;
            const bool here_reads = Decode_bytes(bytes, 0, code_page, &here_text, &ignored);
            const bool other_reads = Decode_bytes(bytes, 0, other, &other_text, &ignored);
            const auto plausible = [&](unsigned cp, const std::string& text) {
                return cp == Cp_shift_jis ? Plausible_shift_jis(bytes) : Plausible_single_byte(text);
            };
            const double here_fit = here_reads ? plausible(code_page, here_text) : 0.0;
            const double other_fit = other_reads ? plausible(other, other_text) : 0.0;
            const int pick = Clearly_more_plausible(here_fit, other_fit);
            if (other_reads && pick == 1) {
                *warning = {Line_at(bytes, bad), not_utf8 + "; read it as " + Encoding_name(other) + ", in which its text reads as " +
                                                     (other == Cp_shift_jis ? "Japanese" : "names") + ", and not as " +
                                                     Encoding_name(code_page) + "; --encoding chooses another"};
                code_page = other;
            } else if (here_reads && other_reads && pick == -1) {
                *error = {Line_at(bytes, bad), not_utf8 + ", and it reads as " + Encoding_name(code_page) + " and as " + Encoding_name(other) +
                                                   " alike; name the one it was saved in: --encoding " + Option_name(code_page) +
                                                   " or --encoding " + Option_name(other)};
                *warning = {};
                return false;
            }
        }
    }
    out->code_page = code_page;
    const size_t start = code_page == Cp_utf8 && utf8_bom ? 3 : 0;
    if (Decode_bytes(bytes, start, code_page, &out->utf8, error)) return true;
    // The code page was only a guess: say how to name the right one.
    if (!warning->text.empty()) {
        error->text += " either (the file is not UTF-8); --encoding names the encoding it was saved in, such as shift_jis";
        *warning = {};
    }
    return false;
}
