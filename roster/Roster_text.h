// The text of a cell as the roster rules compare it: without the spaces a
// spreadsheet leaves around it (any Unicode space, the ideographic one
// too), column names without regard to ASCII case, and the small numbers
// in it; and how near two names are, for warnings and suggestions.  Text
// is UTF-8; a byte that is not is taken as a character of its own.  Shared
// by the roster and the history file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The code point at s[*i], *i moved past it.  A byte that starts no
// well-formed sequence stands for itself, as 0xDC00 + the byte (a lone
// surrogate, so that it matches no real character).
uint32_t Next_code_point(std::string_view s, size_t* i);

// Appends c in UTF-8; 0xDC80..0xDCFF as the one byte it stood for.
void Append_code_point(uint32_t c, std::string* s);

// Whether c is a space: the Unicode White_Space characters (U+0009..000D,
// U+0020, U+0085, U+00A0, U+1680, U+2000..200A, U+2028, U+2029, U+202F,
// U+205F, U+3000), and the invisible U+200B and U+FEFF.
bool Is_space(uint32_t c);

// `s` without the spaces at either end.
std::string Trim(const std::string& s);

// ASCII letters in lower case, all else as it is.
std::string Lower(std::string s);

// A whole decimal number in 1..max (at most four digits), or 0.
int Small_number(const std::string& s, int max);

// The characters of `s`, as code points.
std::vector<uint32_t> Code_points(const std::string& s);

// `s` as names are compared for a likeness: in lower case (Latin, Greek,
// Cyrillic and the full-width forms of ASCII), without any space.  Two
// names with one key differ only in case or spacing.
std::string Name_key(const std::string& s);

// The edits (a character put in, taken out, changed, or two neighbours
// swapped) that turn one text into the other, counted up to `cap`: any
// larger distance is reported as cap + 1.
int Edit_distance(const std::string& a, const std::string& b, int cap);
