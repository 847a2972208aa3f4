#include "cli/draw/Text_guess.h"

#include <cstdint>
#include <vector>

#include "roster/Roster_text.h"

namespace {

bool Ascii_letter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What a character is, as far as its fit goes.
enum Kind { ascii_letter, ascii_other, letter, typographic, cjk, other };

Kind Single_byte_kind(uint32_t c)
{
    if (c < 0x80) return Ascii_letter(c) ? ascii_letter : ascii_other;
    if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F) || (c >= 0x5D0 && c <= 0x5EA) ||
        (c >= 0x620 && c <= 0x64A) || (c >= 0xE01 && c <= 0xE3A))
        return letter;  // Latin, Greek, Cyrillic, Hebrew, Arabic and Thai letters
    switch (c) {
    case 0x2019: case 0x2018: case 0x201C: case 0x201D: case 0x201E: case 0x2013: case 0x2014:
    case 0x2026: case 0x20AC: case 0xAB: case 0xBB: case 0xB0: case 0xB7: case 0x2022:
        return typographic;
    default: return other;
    }
}

// The share of the characters outside ASCII (the kinds of a text's
// characters, in order) that fit beside their neighbours.
double Plausible(const std::vector<Kind>& units)
{
    int outside = 0, fit = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const Kind k = units[i];
        if (k == ascii_letter || k == ascii_other) continue;
        ++outside;
        const Kind before = i > 0 ? units[i - 1] : ascii_other, after = i + 1 < units.size() ? units[i + 1] : ascii_other;
        const auto is_letter = [](Kind n) { return n == ascii_letter || n == letter; };
        const auto is_ascii = [](Kind n) { return n == ascii_letter || n == ascii_other; };
        if (k == letter) fit += is_letter(before) || is_letter(after);  // an accented letter inside a word
        else if (k == typographic) fit += is_ascii(before) && is_ascii(after);  // a quote or dash among plain text
        else if (k == cjk) fit += before != ascii_letter && after != ascii_letter;
    }
    return outside ? double(fit) / outside : 1.0;
}

}  // namespace

double Plausible_single_byte(std::string_view s)
{
    std::vector<Kind> units;
    for (size_t i = 0; i < s.size();) units.push_back(Single_byte_kind(Next_code_point(s, &i)));
    return Plausible(units);
}

double Plausible_shift_jis(std::string_view s)
{
    std::vector<Kind> units;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            units.push_back(Ascii_letter(b) ? ascii_letter : ascii_other);
            ++i;
        } else if (b >= 0xA1 && b <= 0xDF) {
            units.push_back(cjk);  // half-width katakana
            ++i;
        } else if (i + 1 < s.size() && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) {
            const unsigned char t = static_cast<unsigned char>(s[i + 1]);
            // The rows of JIS X 0208 that Japanese names and their
            // punctuation are written in: symbols (0x81), full-width digits,
            // Latin letters and hiragana (0x82), katakana (0x83), and the
            // kanji of levels 1 and 2 (0x88..0x9F, 0xE0..0xEA).
            const bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
            const bool row = (b >= 0x81 && b <= 0x83) || (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA);
            units.push_back(trail && row ? cjk : other);
            i += 2;
        } else {
            units.push_back(other);
            ++i;
        }
    }
    return Plausible(units);
}

int Clearly_more_plausible(double first, double second)
{
    if (first >= 0.8 && first - second >= 0.3) return 0;
    if (second >= 0.8 && second - first >= 0.3) return 1;
    return -1;
}
