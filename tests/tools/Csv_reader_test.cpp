#include <gtest/gtest.h>

#include "cli/draw/Csv_reader.h"

namespace {

struct Csv_case {
    const char* what;
    std::string text;
    std::vector<Csv_record> expected;
};

void PrintTo(const Csv_case& c, std::ostream* os) { *os << c.what; }

class Csv_cases : public ::testing::TestWithParam<Csv_case> {};

TEST_P(Csv_cases, Records)
{
    std::vector<Csv_record> got;
    Csv_error error;
    ASSERT_TRUE(Read_csv(GetParam().text, &got, &error)) << error.line << ": " << error.text;
    const auto& want = GetParam().expected;
    ASSERT_EQ(got.size(), want.size());
    for (size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(got[r].line, want[r].line) << "record " << r;
        EXPECT_EQ(got[r].fields, want[r].fields) << "record " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Csv, Csv_cases,
    ::testing::Values(
        Csv_case{"plain", "name,club\nAnn,Rooks\n", {{1, {"name", "club"}}, {2, {"Ann", "Rooks"}}}},
        Csv_case{"byte order mark", "\xEF\xBB\xBFname\nAnn\n", {{1, {"name"}}, {2, {"Ann"}}}},
        Csv_case{"crlf and no final line end", "a,b\r\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        Csv_case{"quoted comma and doubled quote", "\"Smith, \"\"Jo\"\"\",x\n", {{1, {"Smith, \"Jo\"", "x"}}}},
        Csv_case{"quoted line break keeps the start line", "h\n\"two\r\nlines\",x\nnext\n",
                 {{1, {"h"}}, {2, {"two\nlines", "x"}}, {4, {"next"}}}},
        Csv_case{"blank lines skipped, numbering kept", "h\n\n\r\nAnn\n", {{1, {"h"}}, {4, {"Ann"}}}},
        Csv_case{"empty fields count", "a,,b\nc,\n", {{1, {"a", "", "b"}}, {2, {"c", ""}}}},
        Csv_case{"empty quoted field", "\"\",x\n", {{1, {"", "x"}}}},
        Csv_case{"spaces after a closing quote", "\"Ann\"  ,b\n", {{1, {"Ann", "b"}}}},
        Csv_case{"bare carriage returns end lines", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
        Csv_case{"utf-8 passes unchanged", "Zoë,Kovač\n", {{1, {"Zoë", "Kovač"}}}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(Csv, OtherDelimiters)
{
    std::vector<Csv_record> got;
    Csv_error error;
    ASSERT_TRUE(Read_csv("name;avoid\nAnn;\"Bob;Cid\"\nBob,Jr;\n", &got, &error, ';')) << error.text;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].fields, (std::vector<std::string>{"Ann", "Bob;Cid"}));
    EXPECT_EQ(got[2].fields, (std::vector<std::string>{"Bob,Jr", ""}));
    // With tabs between fields, a tab after a closing quote ends the field.
    ASSERT_TRUE(Read_csv("\"a\tb\"\t\"c\"  \t\td\n", &got, &error, '\t')) << error.text;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fields, (std::vector<std::string>{"a\tb", "c", "", "d"}));
}

TEST(Csv, DelimiterFoundFromTheHeader)
{
    const std::vector<std::string> known = {"name", "group", "club", "avoid"};
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"name,club\nAnn,Rooks\n", ','},
        {"name;club;avoid\nAnn;;\"Bob;Cid\"\n", ';'},
        {"Name\tClub\nAnn\tRooks\n", '\t'},
        {"\"Name\";\" club \"\n", ';'},
        {"\"name,x\";club;avoid\n", ';'},            // a quoted comma is no delimiter
        {"name;notes,more\nA;b,c\n", ';'},           // the split that finds known names wins
        {"name\nMüller, Hans\nKoch, Eva\n", ';'},    // no delimiter in the file: none splits the names
        {"name\nAnn\nBob\n", ','},                   // nothing to tell them apart: comma
        {"name,group;club\n", ','},                   // a tie in known names: the first
        {"", ','},
    };
    for (const auto& c : cases) EXPECT_EQ(Find_delimiter(c.text, known), c.delimiter) << c.text;
}

TEST(Csv, MalformedQuotesNameTheirLine)
{
    struct {
        std::string text;
        int line;
        const char* fragment;
    } cases[] = {
        {"name\n\"Ann\nBob\n", 2, "not closed"},
        {"name\nAnn\n\"Bob\"x,1\n", 3, "after the closing quote"},
        {"name\n\"a\nb\"\n\"Bob\"!\n", 4, "after the closing quote"},
    };
    for (const auto& c : cases) {
        std::vector<Csv_record> got;
        Csv_error error;
        EXPECT_FALSE(Read_csv(c.text, &got, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.text.find(c.fragment), std::string::npos) << error.text;
    }
}

}  // namespace
