// The texts of the zip as tools/dist-texts.sh writes them for make dist:
// the example rosters as a spreadsheet opens them, the quick start's
// advice for someone without a command prompt open, and a manual for users
// (no maintainers' page, nothing only a clone can run, every link landing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/doc/Doc_text.h"
#include "tests/support/Chromium.h"

namespace {

const std::string Source = TAVRIX_SOURCE_DIR;

// Runs the script afresh for each test, into a zip folder under a temporary folder of its own,
// with 9.8.7 as the version the tests then look for.
class ZipTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir_template[] = "/tmp/tavrix-zip-texts-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir_template));
        // Set only once the folder exists: TearDown runs even when SetUp fails, and an empty dir
        // tells it there is nothing to remove.
        dir = dir_template;
        int status = 0;
        const std::string log =
            Output_of("'" + Source + "/tools/dist-texts.sh' '" + dir + "/zip' 9.8.7 2>&1", &status);
        ASSERT_EQ(status, 0) << log;
    }
    void TearDown() override
    {
        if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
    }
    // A file that cannot be opened reads as an empty string, so a test that wants some text absent
    // must first show that the file has content.
    std::string Zip(const std::string& file) const { return Read(dir + "/zip/" + file); }
    std::string dir;
};

TEST_F(ZipTexts, TheExamplesOpenInASpreadsheetAndStillDraw)
{
    for (const char* name : {"club-night.csv", "tournament.csv"}) {
        SCOPED_TRACE(name);
        const std::string shipped = Zip(name), source = Read(Source + "/examples/" + name);
        ASSERT_EQ(shipped.substr(0, 3), "\xEF\xBB\xBF") << "a byte-order mark, so Excel reads UTF-8";
        EXPECT_EQ(std::regex_replace(shipped.substr(3), std::regex("\r\n"), "\n"), source);
        // With the CRLF pairs deleted, any newline left over was a bare one: "a\r\nb\n" becomes
        // "ab\n" and fails.
        EXPECT_EQ(std::regex_replace(shipped, std::regex("\r\n"), "").find('\n'), std::string::npos) << "Windows line ends";
    }
    int status = 0;
    // The program is given the shipped copy, not the source, so it has to cope with the byte-order
    // mark and the Windows line ends. Its stderr is joined in so that the search for warnings sees
    // it.
    const std::string out = Output_of(std::string(TAVRIX_DRAW) + " '" + dir + "/zip/club-night.csv' --csv 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    // The commas on both sides show that the name came through as a whole field, and the ü that
    // its UTF-8 survived.
    EXPECT_NE(out.find(",Ida Krüger,Knights,"), std::string::npos) << out;
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

TEST_F(ZipTexts, TheQuickStartSaysHowToOpenACommandPrompt)
{
    const std::string usage = Zip("USAGE.txt");
    EXPECT_EQ(std::regex_replace(usage, std::regex("\r\n"), "").find('\n'), std::string::npos) << "Windows line ends";
    EXPECT_EQ(usage.find("@VERSION@"), std::string::npos);
    // Squeezed first, so that a phrase is found even where the text wraps it over two lines.
    const std::string text = Squeezed(usage);
    for (const char* said : {"Tavrix1 9.8.7 --", "double-clicking it only flashes a window that closes at once",
                             "click the address bar of this folder, type cmd and press Enter",
                             "Shift+right-click an empty spot of the folder and choose \"Open in Terminal\"",
                             "win64\\tavrix-draw.exe club-night.csv", "open in Excel with a double-click"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
}

TEST_F(ZipTexts, TheManualIsForUsers)
{
    const std::string html = Zip("Tavrix1-manual.html");
    // Fatal, because an empty page would pass every case below that wants a text absent.
    ASSERT_NE(html.find("<title>Tavrix1 9.8.7 manual</title>"), std::string::npos);
    const struct {
        const char* what;
        const char* text;
        bool there;
    } cases[] = {
        {"the maintainers' page", "<section class=\"page\" id=\"maintainers\">", false},
        {"a link to it", "href=\"#maintainers", false},
        {"make draw", "<code>make draw</code>", false},
        {"make tournament", "make tournament", false},
        {"the rounds bench", "make bench-rounds", false},
        {"make check", "<code>make check</code>", false},
        {"a clone's script", "tools/draw.sh", false},
        {"the marks themselves", "source only", false},
        {"the zip's own example command", "<code>win64\\tavrix-draw.exe tournament.csv --rounds 6", true},
        {"the pages for users", "<section class=\"page\" id=\"library\">", true},
        {"checking what was sent", "id=\"releases/checking-what-you-were-sent\"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(html.find(c.text) != std::string::npos, c.there) << c.what;
    // No command of a clone in any example.
    for (const std::string& line : All(html, "\n((make|tools/|\\$ make)[^\n]*)"))
        ADD_FAILURE() << "a clone's command: " << line;
    // Every link inside the page lands on an element of it.
    const std::set<std::string> ids = All(html, " id=\"([^\"]*)\"");
    const std::set<std::string> targets = All(html, "href=\"#([^\"]*)\"");
    // A floor on the count, since a page without links would pass the loop below with nothing
    // checked.
    ASSERT_GT(targets.size(), 30u) << "the contents and the links between pages";
    for (const std::string& t : targets) EXPECT_EQ(ids.count(t), 1u) << "#" << t << " leads nowhere";
}

TEST_F(ZipTexts, TheSameBytesFromAnotherFolderAndUmask)
{
    int status = 0;
    // The working folder, umask and time zone are set apart from those of SetUp's run, so anything
    // the script lets slip from them into a text shows up as a difference. The parent of the
    // target folder does not exist yet, so the script must make that as well.
    const std::string log = Output_of("cd / && umask 077 && TZ=Pacific/Chatham '" + Source + "/tools/dist-texts.sh' '" +
                                          dir + "/another/folder' 9.8.7 2>&1",
                                      &status);
    ASSERT_EQ(status, 0) << log;
    // Two missing files would both read as empty and compare equal, hence the second condition.
    for (const char* f : {"Tavrix1.h", "Tavrix1_rounds.h", "Tavrix1.bas", "LICENSE", "USAGE.txt", "club-night.csv",
                          "tournament.csv", "Tavrix1-manual.html"})
        EXPECT_TRUE(Zip(f) == Read(dir + "/another/folder/" + f) && !Zip(f).empty()) << f;
}

}  // namespace
