// How plausible a file's text is in a code page, for a file that has no
// byte-order mark and is not UTF-8: then the bytes may read as Windows-1252
// and as Shift_JIS alike (the lead bytes of most kanji are letters and
// quotes in Windows-1252), and only what the text says tells them apart.
// A name is written in one script: accented letters stand inside words of
// Latin letters; kana and kanji stand beside each other, and beside spaces
// and delimiters, but not glued to a Latin letter.  So a character outside
// ASCII counts as plausible when its neighbours fit it, and a text's
// plausibility is the share of such characters.
#pragma once

#include <string_view>

// The share, 0 to 1, of the characters outside ASCII that fit where they
// stand, in a single-byte code page's text decoded to `utf8`.  1 when
// there are none.
double Plausible_single_byte(std::string_view utf8);

// The same for `bytes` read as Shift_JIS (CP932), judged from the bytes
// themselves: a pair of a lead and a trail byte in the rows of kana and
// kanji (or a half-width katakana) fits where no ASCII letter touches it.
double Plausible_shift_jis(std::string_view bytes);

// Which of two readings the text is in: the one clearly more plausible
// (at least 0.8, and 0.3 ahead of the other), else neither.  Returns 0 or
// 1 for the first or second, -1 for neither.
int Clearly_more_plausible(double first, double second);
