// tavrix-draw --help, the zip's USAGE.txt and the manual's option tables
// name the same options: one added to the program and not to the other two
// (or left behind in them after it went) fails here, by name.  --help also
// gives the exit codes and where the manual is.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/doc/Doc_text.h"
#include "tests/support/Chromium.h"

namespace {

const std::string Source = TAVRIX_SOURCE_DIR;

// The long option names of every line of `text` that matches `line`, whose
// first group is the name.
std::set<std::string> Options_in(const std::string& text, const std::string& line)
{
    std::set<std::string> names;
    const std::regex re(line);
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_search(l, m, re)) names.insert("--" + m[1].str());
    }
    return names;
}

std::string Help()
{
    int status = 0;
    const std::string help = Output_of("'" TAVRIX_DRAW "' --help", &status);
    EXPECT_EQ(status, 0) << help;
    return help;
}

// Every row of a table in doc/ that begins with an option: | `--name ...` |
std::string Manual_tables()
{
    std::string all;
    DIR* dir = opendir((Source + "/doc").c_str());
    if (!dir) return all;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0) all += Read(Source + "/doc/" + name);
    }
    closedir(dir);
    return all;
}

std::string Listed(const std::set<std::string>& names)
{
    std::string s;
    for (const std::string& n : names) s += " " + n;
    return s;
}

TEST(OptionsInStep, HelpUsageAndTheManualNameTheSameOptions)
{
    // CLI11 lists an option as "  -g,--groups TEXT ..." or "  --csv ...".
    const std::set<std::string> help = Options_in(Help(), "^ +(?:-[A-Za-z],)?--([a-z][a-z0-9-]*)");
    ASSERT_GE(help.size(), 10u) << "the options of --help:" << Listed(help);
    const struct {
        const char* where;
        std::set<std::string> names;
    } others[] = {
        {"doc/USAGE.txt", Options_in(Read(Source + "/doc/USAGE.txt"), "^  --([a-z][a-z0-9-]*)")},
        {"the option tables of doc/*.md", Options_in(Manual_tables(), "^\\| `--([a-z][a-z0-9-]*)")},
    };
    for (const auto& other : others) {
        for (const std::string& name : help)
            EXPECT_EQ(other.names.count(name), 1u) << name << " is in --help but not in " << other.where;
        for (const std::string& name : other.names)
            EXPECT_EQ(help.count(name), 1u) << name << " is in " << other.where << " but not in --help";
    }
}

TEST(OptionsInStep, HelpGivesTheExitCodesAndTheManual)
{
    const std::string help = Help();
    for (int code = 0; code <= 4; ++code)
        EXPECT_TRUE(std::regex_search(help, std::regex("\n +" + std::to_string(code) + " +[a-z]"))) << "exit code " << code;
    EXPECT_NE(help.find("Tavrix1-manual.html"), std::string::npos);
}

}  // namespace
