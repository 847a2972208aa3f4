// Bytes as files hold them, into UTF-8: which encoding a file is taken to
// be in, and the line and byte named when it cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cli/draw/Os_text.h"
#include "cli/draw/Text_decode.h"

namespace {

using namespace std::string_literals;

struct Decode_case {
    const char* what;
    std::string bytes;
    unsigned given;  // --encoding, 0 for none
    std::string utf8;
    unsigned read_as;
    bool warned;  // that the file is not UTF-8
};

void PrintTo(const Decode_case& c, std::ostream* os) { *os << c.what; }

const Decode_case Decode_cases[] = {
    {"ascii", "name\nAnn\n", 0, "name\nAnn\n", Cp_utf8, false},
    {"utf-8 without a mark", "Zoë\n", 0, "Zoë\n", Cp_utf8, false},
    {"utf-8 mark dropped", "\xEF\xBB\xBFZoë", 0, "Zoë", Cp_utf8, false},
    {"utf-16le mark", "\xFF\xFEZ\0\xEB\0\n\0"s, 0, "Zë\n", Cp_utf16le, false},
    {"utf-16be mark", "\xFE\xFF\0Z\0\xEB"s, 0, "Zë", Cp_utf16be, false},
    {"utf-16 pair beyond the first plane", "\xFF\xFE\x3D\xD8\x00\xDE"s, 0, "\xF0\x9F\x98\x80", Cp_utf16le, false},
    {"utf-16 given, no mark: little-endian", "Z\0\xEB\0"s, Cp_utf16le, "Zë", Cp_utf16le, false},
    {"utf-16 given, the mark says big-endian", "\xFE\xFF\0Z"s, Cp_utf16le, "Z", Cp_utf16be, false},
    {"not utf-8: windows-1252 here", "J\xFCrgen \x80\x9F\n", 0, "Jürgen €Ÿ\n", Cp_windows_1252, true},
    {"windows-1252 given", "Gro\xDF", Cp_windows_1252, "Groß", Cp_windows_1252, false},
    {"utf-8 given: ascii stays", "Ann", Cp_utf8, "Ann", Cp_utf8, false},
    {"shift_jis given", "\x8E\x52\x93\x63,\x83\x5C", Cp_shift_jis, "山田,ソ", Cp_shift_jis, false},
    {"central european code page", "\x9A\xE8", 1250, "šč", 1250, false},
};

class Decoding : public ::testing::TestWithParam<Decode_case> {};

TEST_P(Decoding, ReadsAs)
{
    const Decode_case& c = GetParam();
    if (c.warned && Os_ansi_code_page() != Cp_windows_1252) GTEST_SKIP() << "the system's code page is not Windows-1252";
    Decoded_text out;
    Text_problem error, warning;
    ASSERT_TRUE(Decode_text(c.bytes, c.given, &out, &error, &warning)) << error.line << ": " << error.text;
    EXPECT_EQ(out.utf8, c.utf8);
    EXPECT_EQ(out.code_page, c.read_as);
    EXPECT_EQ(!warning.text.empty(), c.warned) << warning.text;
}

INSTANTIATE_TEST_SUITE_P(Text, Decoding, ::testing::ValuesIn(Decode_cases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Decoding, TheWarningNamesTheEncodingAndTheFirstByteThatIsNotUtf8)
{
    Decoded_text out;
    Text_problem error, warning;
    ASSERT_TRUE(Decode_text("name\nAnn\nJ\xFCrgen\n", 0, &out, &error, &warning));
    EXPECT_EQ(warning.line, 3);
    EXPECT_NE(warning.text.find("byte 0xFC at offset 10"), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(Encoding_name(out.code_page)), std::string::npos) << warning.text;
}

TEST(Decoding, WithoutAMarkTheCodePageInWhichTheTextReadsAsNamesIsChosen)
{
    if (Os_ansi_code_page() != Cp_windows_1252) GTEST_SKIP() << "the system's code page is not Windows-1252";
    const struct {
        const char* what;
        std::string bytes;
        unsigned read_as;  // 0: refused
        std::string says;  // the text read, or what the refusal says
    } cases[] = {
        // Every byte of these is Windows-1252 too: "ŽR“c‘¾˜Y" and so on.
        {"kanji whose bytes read as windows-1252 too",
         "name\r\n\x8E\x52\x93\x63\x91\xBE\x98\x59\r\n\x97\xE9\x96\xD8\x88\xEA\x98\x59\r\n\x93\x63\x92\x86\x8C\x92\r\n", Cp_shift_jis,
         "name\r\n山田太郎\r\n鈴木一郎\r\n田中健\r\n"},
        {"kanji with a byte that windows-1252 lacks", "name\n\x8D\xB2\x93\xA1\x89\xD4\x8E\x71\n", Cp_shift_jis, "name\n佐藤花子\n"},
        {"katakana, a middle dot and hiragana", "\x83\x57\x83\x87\x83\x93\x81\x45\x83\x58\x83\x7E\x83\x58;\x82\xB3\x82\xAD\x82\xE7\n", Cp_shift_jis,
         "ジョン・スミス;さくら\n"},
        {"german names", "name\nJ\xFCrgen M\xFCller\nGrete Wei\xDF\n", Cp_windows_1252, "name\nJürgen Müller\nGrete Weiß\n"},
        // E9 65 is a kanji of Shift_JIS, glued to Latin letters there.
        {"a french name whose bytes read as shift_jis too", "name\nRen\xE9" "e Dubois\n", Cp_windows_1252, "name\nRenée Dubois\n"},
        // "ƒAƒC" or "アイ": both plausible, so neither is taken.
        {"a name that reads alike in both", "name\n\x83\x41\x83\x43\n", 0,
         "the file is not UTF-8 (byte 0x83 at offset 5), and it reads as Windows-1252 and as Shift_JIS (CP932) alike; name the one it "
         "was saved in: --encoding windows-1252 or --encoding shift_jis"},
    };
    for (const auto& c : cases) {
        Decoded_text out;
        Text_problem error, warning;
        const bool read = Decode_text(c.bytes, 0, &out, &error, &warning);
        EXPECT_EQ(read, c.read_as != 0) << c.what << ": " << error.text;
        if (!read) {
            EXPECT_EQ(error.text, c.says) << c.what;
            EXPECT_EQ(error.line, 2) << c.what;
            continue;
        }
        EXPECT_EQ(out.code_page, c.read_as) << c.what;
        EXPECT_EQ(out.utf8, c.says) << c.what;
        EXPECT_NE(warning.text.find("read it as " + Encoding_name(c.read_as)), std::string::npos) << c.what << ": " << warning.text;
    }
}

struct Undecodable {
    const char* what;
    std::string bytes;
    unsigned given;
    int line;
    const char* says;
};

void PrintTo(const Undecodable& c, std::ostream* os) { *os << c.what; }

const Undecodable Undecodables[] = {
    {"nul without a mark", "name\nA\0n\n"s, 0, 2, "byte 0x00 at offset 6 is a NUL byte"},
    {"utf-16 without its mark", "n\0a\0m\0e\0"s, 0, 1, "byte 0x00 at offset 1 is a NUL byte"},
    {"nul after a utf-8 mark", "\xEF\xBB\xBFname\n\0"s, 0, 2, "byte 0x00 at offset 8"},
    {"nul in windows-1252 given", "a\n\xFC\0"s, Cp_windows_1252, 2, "byte 0x00 at offset 3"},
    {"not utf-8 though told", "name\nJ\xFCrgen\n", Cp_utf8, 2, "byte 0xFC at offset 6 is not UTF-8 text"},
    {"overlong utf-8 after a mark", "\xEF\xBB\xBF" "a\n\n\xC0\xAF", 0, 3, "byte 0xC0 at offset 6 is not UTF-8"},
    {"no character in windows-1252", "name\nx\n\x81", Cp_windows_1252, 3, "byte 0x81 at offset 7 is not Windows-1252 text"},
    {"no character in the code page guessed", "name\nx\n\x81", 0, 3, "is not Windows-1252 text either (the file is not UTF-8); --encoding"},
    {"not shift_jis", "a\nb\n\x82\x20", Cp_shift_jis, 3, "byte 0x82 at offset 4 is not Shift_JIS (CP932) text"},
    {"utf-16 cut in half", "\xFF\xFEn\0\n\0a"s, 0, 2, "ends inside a UTF-16LE character (byte 0x61 at offset 6)"},
    {"unpaired surrogate", "\xFF\xFEn\0\n\0\x00\xD8x\0"s, 0, 2, "byte 0x00 at offset 6 starts half a UTF-16LE character"},
    {"nul character in utf-16", "\xFE\xFF\0n\0\0"s, 0, 1, "byte 0x00 at offset 4 starts a NUL character"},
};

class Not_decodable : public ::testing::TestWithParam<Undecodable> {};

TEST_P(Not_decodable, NamesTheLineAndTheByte)
{
    const Undecodable& c = GetParam();
    if (c.given == 0 && std::string(c.says).find("Windows-1252") != std::string::npos && Os_ansi_code_page() != Cp_windows_1252)
        GTEST_SKIP() << "the system's code page is not Windows-1252";
    Decoded_text out;
    Text_problem error, warning;
    ASSERT_FALSE(Decode_text(c.bytes, c.given, &out, &error, &warning)) << out.utf8;
    EXPECT_EQ(error.line, c.line) << error.text;
    EXPECT_NE(error.text.find(c.says), std::string::npos) << error.text;
}

INSTANTIATE_TEST_SUITE_P(Text, Not_decodable, ::testing::ValuesIn(Undecodables), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Decoding, AnyBytesGiveWellFormedUtf8OrAnErrorWithinTheFile)
{
    // Bytes near the edges that matter: marks, NULs, lead and continuation
    // bytes, surrogate halves, line ends.
    const unsigned char pool[] = {0x00, 0x0A, 0x0D, 0x22, 0x2C, 0x3B, 'a', 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xBB, 0xBF,
                                  0xC0, 0xC3, 0xD8, 0xDC, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFC, 0xFE, 0xFF};
    const unsigned encodings[] = {0, Cp_utf8, Cp_utf16le, Cp_utf16be, Cp_windows_1252, Cp_shift_jis};
    uint32_t x = 12345;
    auto next = [&] { return x = x * 1664525u + 1013904223u; };
    for (int k = 0; k < 3000; ++k) {
        std::string bytes;
        const size_t n = next() >> 28;
        for (size_t i = 0; i < n; ++i) bytes += char(pool[(next() >> 16) % sizeof pool]);
        const unsigned cp = encodings[(next() >> 16) % std::size(encodings)];
        Decoded_text out;
        Text_problem error, warning;
        if (Decode_text(bytes, cp, &out, &error, &warning)) {
            EXPECT_EQ(First_non_utf8(out.utf8), std::string::npos) << "encoding " << cp;
            EXPECT_EQ(out.utf8.find('\0'), std::string::npos) << "encoding " << cp;
        } else {
            EXPECT_GE(error.line, 1) << error.text;
            // LF, CRLF and CR alone each end a line.
            int lines = 1;
            for (size_t i = 0; i < bytes.size(); ++i)
                lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
            EXPECT_LE(error.line, lines) << error.text;
        }
    }
}

TEST(Decoding, ACodePageTheSystemLacksIsSaidSo)
{
    Decoded_text out;
    Text_problem error, warning;
    EXPECT_FALSE(Decode_text("abc", 65000 - 1, &out, &error, &warning));
    EXPECT_NE(error.text.find("cannot read code page 64999"), std::string::npos) << error.text;
}

TEST(Encoding_names, AsTheOptionTakesThem)
{
    const std::pair<const char*, unsigned> known[] = {
        {"utf-8", Cp_utf8},           {"UTF8", Cp_utf8},         {"utf-16", Cp_utf16le},   {"UTF-16LE", Cp_utf16le},
        {"utf_16be", Cp_utf16be},     {"windows-1252", 1252},    {"cp1252", 1252},         {"Shift_JIS", Cp_shift_jis},
        {"shift-jis", Cp_shift_jis},  {"sjis", Cp_shift_jis},    {"cp932", Cp_shift_jis},  {"windows-1250", 1250},
    };
    for (const auto& [name, cp] : known) {
        unsigned got = 0;
        EXPECT_TRUE(Parse_encoding(name, &got)) << name;
        EXPECT_EQ(got, cp) << name;
    }
    for (const char* name : {"", "latin", "cp", "cp0", "cp65536", "cp12a", "windows-", "utf-32", "cp1234567"}) {
        unsigned got = 0;
        EXPECT_FALSE(Parse_encoding(name, &got)) << name;
    }
}

TEST(Utf8, FirstByteThatIsNotWellFormed)
{
    const std::pair<std::string, size_t> cases[] = {
        {"plain", std::string::npos},         {"Zoë 山田 \xF0\x9F\x98\x80", std::string::npos},
        {"a\x80", 1},                         {"ab\xC3", 2},   // cut short
        {"\xE0\x80\xAF", 0},                  // overlong
        {"x\xED\xA0\x80", 1},                 // a surrogate
        {"\xF4\x90\x80\x80", 0},              // beyond U+10FFFF
        {"\xC3\xA9\xFF", 2},
    };
    for (const auto& [bytes, at] : cases) EXPECT_EQ(First_non_utf8(bytes), at) << bytes;
}

}  // namespace
