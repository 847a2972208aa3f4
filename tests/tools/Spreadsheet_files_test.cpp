// Rosters as spreadsheets save them in different locales and save options,
// drawn through the real library: every name must come out exactly as the
// file spells it.  The files are written here byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Os_text.h"
#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"
#include "cli/draw/Text_decode.h"

namespace {

// UTF-16LE bytes of `text`, as "Unicode Text" saves it.
std::string Utf16le(std::u16string_view text)
{
    std::string b;
    for (char16_t c : text) {
        b += char(c & 0xFF);
        b += char(c >> 8);
    }
    return b;
}

std::string Utf16be(std::u16string_view text)
{
    std::string b;
    for (char16_t c : text) {
        b += char(c >> 8);
        b += char(c & 0xFF);
    }
    return b;
}

struct Saved_file {
    const char* what;
    std::string bytes;
    std::vector<std::string> options;
    std::vector<std::string> names;  // in UTF-8, in file order
    const char* warning;             // what the one warning says, or nullptr for none
};

void PrintTo(const Saved_file& c, std::ostream* os) { *os << c.what; }

const Saved_file Saved_files[] = {
    {"CSV UTF-8",
     "\xEF\xBB\xBFname,club,avoid\r\n"
     "Zoë Kovač,Rooks,\"van der Berg, Anna\"\r\n"
     "\"van der Berg, Anna\",,Zoë Kovač\r\n"
     "Łukasz Wójcik,Pawns,\r\n"
     "Ὀδυσσεύς,,\r\n"
     "Søren Ørsted,,\r\n"
     "Þóra Ægisdóttir,,\r\n",
     {"--groups", "2x3"},
     {"Zoë Kovač", "van der Berg, Anna", "Łukasz Wójcik", "Ὀδυσσεύς", "Søren Ørsted", "Þóra Ægisdóttir"},
     nullptr},
    // Plain "CSV" in a German locale: semicolons, the ANSI code page, and an
    // avoid list quoted because it holds the delimiter.
    {"CSV in a German locale",
     "name;club;avoid\r\n"
     "J\xFCrgen M\xFCller;Schachfreunde K\xF6ln;\"Anna Stra\xDF" "e;Bj\xF6rn \xD6zt\xFCrk\"\r\n"
     "Anna Stra\xDF" "e;;J\xFCrgen M\xFCller\r\n"
     "Bj\xF6rn \xD6zt\xFCrk;;J\xFCrgen M\xFCller\r\n"
     "Zo\xEB L\xE9vy;Caf\xE9 \x80;\r\n"
     "Fran\xE7ois;Caf\xE9 \x80;\r\n"
     "Grete Wei\xDF;;\r\n",
     {},
     {"Jürgen Müller", "Anna Straße", "Björn Öztürk", "Zoë Lévy", "François", "Grete Weiß"},
     "read it as Windows-1252"},
    {"CSV in a German locale, encoding given", "name;group\r\nJ\xFCrgen;1\r\nGro\xDF;\r\n\xC4nne;\r\n", {"--encoding", "windows-1252"},
     {"Jürgen", "Groß", "Änne"}, nullptr},
    {"Unicode Text", Utf16le(u"\uFEFFname\tclub\tavoid\r\nZoë\tRooks\t\"Ὀδυσσεύς;山田 太郎\"\r\nὈδυσσεύς\t\tZoë\r\n山田 太郎\tRooks\tZoë\r\n佐藤 健\t\t\r\nἈλκμήνη\t\t\r\nÆrin\t\t\r\n"), {"--groups", "2x3"},
     {"Zoë", "Ὀδυσσεύς", "山田 太郎", "佐藤 健", "Ἀλκμήνη", "Ærin"}, nullptr},
    {"UTF-16BE with a byte-order mark", Utf16be(u"\uFEFFname;club\nZoë;Pawns\nΣοφία;Pawns\nΝίκος;\nΕλένη;\nМария;\nÅsa;\n"), {"--groups", "2x3"},
     {"Zoë", "Σοφία", "Νίκος", "Ελένη", "Мария", "Åsa"}, nullptr},
    // Plain "CSV" from a Japanese system: CP932, read as told.
    {"CSV in a Japanese locale",
     "name,club,avoid\r\n"
     "\x8E\x52\x93\x63\x20\x91\xBE\x98\x59,\x8F\xAB\x8A\xFB\x95\x94,\x97\xE9\x96\xD8\x20\x89\xD4\x8E\x71\r\n"  // 山田 太郎,将棋部,鈴木 花子
     "\x97\xE9\x96\xD8\x20\x89\xD4\x8E\x71,\x88\xCD\x8C\xE9\x95\x94,\x8E\x52\x93\x63\x20\x91\xBE\x98\x59\r\n"  // 鈴木 花子,囲碁部,山田 太郎
     "\x8D\xB2\x93\xA1\x20\x8C\x92,\x8F\xAB\x8A\xFB\x95\x94,\r\n"                                              // 佐藤 健,将棋部
     "\x83\x5C\x83\x74\x83\x42\x83\x41,,\r\n"                                                                    // ソフィア
     "\x93\x63\x92\x86\x20\x88\xEA\x98\x59,,\r\n"                                                                 // 田中 一郎
     "\x88\xC9\x93\xA1\x20\x94\xFC\x8D\xE7,,\r\n",                                                                // 伊藤 美咲
     {"--encoding", "shift_jis", "--groups", "2x3"},
     {"山田 太郎", "鈴木 花子", "佐藤 健", "ソフィア", "田中 一郎", "伊藤 美咲"},
     nullptr},
    // The same without --encoding, in names whose bytes are all Windows-1252
    // too: chosen by what the text says.
    {"CSV in a Japanese locale, no encoding given",
     "name\r\n\x8E\x52\x93\x63\x91\xBE\x98\x59\r\n\x97\xE9\x96\xD8\x88\xEA\x98\x59\r\n\x93\x63\x92\x86\x8C\x92\r\n"
     "\x93\x6E\x95\xD3\xE3\xC4\x91\xBE\r\n\x92\x86\x91\xBA\x97\x44\x8E\x71\r\n\x89\xC1\x93\xA1\x91\xE5\x95\xE3\r\n",
     {},
     {"山田太郎", "鈴木一郎", "田中健", "渡辺翔太", "中村優子", "加藤大輔"},
     "read it as Shift_JIS (CP932), in which its text reads as Japanese, and not as Windows-1252"},
    // One column, no delimiter anywhere: the commas inside names stay.
    {"one column of Surname, First", "name\r\nM\xFCller, Hans\r\nKoch, Eva\r\nWei\xDF, Anna\r\n", {},
     {"Müller, Hans", "Koch, Eva", "Weiß, Anna"},
     "read it as Windows-1252"},
};

class Spreadsheet_file : public ::testing::TestWithParam<Saved_file> {};

TEST_P(Spreadsheet_file, DrawsEveryNameAsTheFileSpellsIt)
{
    const Saved_file& c = GetParam();
    // Without --encoding a file that is not UTF-8 is read in the system's
    // code page, which these cases take to be Western European.
    if (c.warning && Os_ansi_code_page() != Cp_windows_1252) GTEST_SKIP() << "the system's code page is not Windows-1252";
    const std::string file = std::string("saved-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
    std::string safe;
    for (char ch : file) safe += std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' ? ch : '_';
    {
        std::ofstream f(safe, std::ios::binary);
        f << c.bytes;
    }
    std::vector<std::string> args{"tavrix-draw", safe, "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream out, err_stream;
    const int rc = Tavrix_draw_main(args, out, err_stream);
    std::remove(safe.c_str());
    const std::string err = err_stream.str();
    ASSERT_EQ(rc, Exit_all_seated) << err;

    std::vector<Csv_record> rows;
    Csv_error error;
    ASSERT_TRUE(Read_csv(out.str(), &rows, &error)) << error.text;
    std::vector<std::string> drawn;
    for (size_t k = 1; k < rows.size(); ++k) drawn.push_back(rows[k].fields.at(2));
    std::vector<std::string> want = c.names;
    std::sort(drawn.begin(), drawn.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(drawn, want);

    if (c.warning) {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(safe + ":2: warning: the file is not UTF-8"), std::string::npos) << err;
        EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    } else {
        EXPECT_EQ(err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Saved, Spreadsheet_file, ::testing::ValuesIn(Saved_files), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

}  // namespace
