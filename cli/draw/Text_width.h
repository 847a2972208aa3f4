// How many terminal columns UTF-8 text takes, so that tables of names line
// up: a combining mark (the accent of a decomposed "ë") takes none, an East
// Asian wide character or an emoji takes two, any other character one.
// Bytes that are not UTF-8 count one column each.
#pragma once

#include <cstdint>
#include <string>

namespace text_width {

struct Range {
    uint32_t first, last;
};

// Marks that join the character before them, and format characters.
inline constexpr Range Zero[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

inline constexpr Range Wide[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

template <size_t N>
constexpr bool In(const Range (&ranges)[N], uint32_t c)
{
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

}  // namespace text_width

inline size_t Display_width(const std::string& s)
{
    size_t w = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool whole = len != 0 && i + len <= s.size();
        uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (size_t k = 1; whole && k < len; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!whole) {  // a stray byte: one column, and read on from the next byte
            ++w;
            ++i;
            continue;
        }
        i += len;
        w += text_width::In(text_width::Zero, c) ? 0 : text_width::In(text_width::Wide, c) ? 2 : 1;
    }
    return w;
}

// Text followed by spaces up to the given width.
inline std::string Pad_to(const std::string& s, size_t width)
{
    const size_t w = Display_width(s);
    return w >= width ? s : s + std::string(width - w, ' ');
}
