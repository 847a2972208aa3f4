// The manual as the zip carries it (tools/manual.sh), in a real browser:
// headless Chromium prints it to PDF, where every page of doc/ must begin a
// sheet of its own and every heading of it must be there, and dumps the DOM
// it built, where every link inside the page must land on an element.  The
// page must fetch nothing, and come out the same bytes every time it is
// made, with no trace of where.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/doc/Doc_text.h"
#include "tests/support/Chromium.h"

namespace {

const std::string Source = TAVRIX_SOURCE_DIR;

struct Page {
    std::string file;                    // doc/draw.md
    std::string title;                   // its first heading, as printed
    std::vector<std::string> headings;   // every heading, as printed
};

// The pages of doc/ and their headings as they print: without the marks of
// code, emphasis and links.
std::vector<Page> Doc_pages()
{
    std::vector<Page> pages;
    DIR* dir = opendir((Source + "/doc").c_str());
    if (!dir) return pages;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    const std::regex heading("^#+ +(.*?) *$"), link("\\[([^\\]]*)\\]\\([^)]*\\)"), marks("`|\\*\\*");
    for (const std::string& name : names) {
        Page page{"doc/" + name, "", {}};
        std::istringstream lines(Read(Source + "/doc/" + name));
        bool fenced = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("```", 0) == 0) fenced = !fenced;
            std::smatch m;
            if (fenced || !std::regex_match(line, m, heading)) continue;
            const std::string text = std::regex_replace(std::regex_replace(m[1].str(), link, "$1"), marks, "");
            if (page.title.empty()) page.title = text;
            page.headings.push_back(text);
        }
        pages.push_back(page);
    }
    return pages;
}

class ManualRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"chromium", "pdfinfo", "pdftotext", "cmark-gfm"}) {
            if (!Find_on_path(tool).empty()) continue;
            if (Chromium_required()) FAIL() << tool << " is missing (tools/setup.sh installs it)";
            GTEST_SKIP() << tool << " is missing";
        }
        char dir_template[] = "/tmp/tavrix-manual-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir_template));
        dir = dir_template;
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        // TAVRIX_KEEP_PAGES=1 keeps the page and the PDF to look at.
        if (const char* keep = std::getenv("TAVRIX_KEEP_PAGES"); keep && *keep && std::string(keep) != "0")
            std::fprintf(stderr, "kept %s\n", dir.c_str());
        else
            std::system(("rm -rf '" + dir + "'").c_str());
    }
    // Makes the manual into dir/WHERE/Tavrix1-manual.html and returns its path.
    std::string Make(const std::string& where)
    {
        const std::string html = dir + "/" + where + "/Tavrix1-manual.html";
        int status = 0;
        const std::string log = Output_of("'" + Source + "/tools/manual.sh' '" + html + "' 9.8.7 2>&1", &status);
        EXPECT_EQ(status, 0) << log;
        return html;
    }
    std::string dir;
};

TEST_F(ManualRender, EveryPageAndSectionPrintsAndEveryLinkLands)
{
    const std::vector<Page> pages = Doc_pages();
    ASSERT_GE(pages.size(), 8u) << "the pages of doc/";
    const std::string html_path = Make("a");
    const std::string html = Read(html_path);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<title>Tavrix1 9.8.7 manual</title>"), std::string::npos);

    // Nothing to fetch: no script, style sheet, image or frame, and every
    // link is inside the page, to a file beside it, or a plain web link.
    for (const char* fetching : {"<script", "<link", "<img", "<iframe", "<object", "src=", "url(", "@import"})
        EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
    for (const std::string& href : All(html, "href=\"([^\"]*)\""))
        EXPECT_TRUE(std::regex_match(href, std::regex("#.+|[A-Za-z0-9._-]+|https?://.+"))) << href;

    // The links, against the DOM Chromium built from the page.
    int status = 0;
    const std::string dom = Output_of(Chromium_command(Find_on_path("chromium"), dir) + " --dump-dom 'file://" +
                                          html_path + "' 2>/dev/null",
                                      &status);
    ASSERT_EQ(status, 0);
    const std::set<std::string> ids = All(dom, " id=\"([^\"]*)\"");
    const std::set<std::string> targets = All(dom, "href=\"#([^\"]*)\"");
    ASSERT_GT(targets.size(), 40u) << "the contents and the links between pages";
    for (const std::string& target : targets) EXPECT_EQ(ids.count(target), 1u) << "#" << target << " leads nowhere";
    for (const Page& page : pages) {
        const std::string id = page.file.substr(4, page.file.size() - 7);
        EXPECT_EQ(ids.count(id), 1u) << page.file << " has no section";
        EXPECT_EQ(targets.count(id), 1u) << page.file << " is not in the contents";
    }

    // Printed: every page of doc/ begins a sheet, every heading is there.
    const std::string pdf = dir + "/manual.pdf";
    Output_of(Chromium_command(Find_on_path("chromium"), dir) + " --no-pdf-header-footer --print-to-pdf='" + pdf +
                  "' 'file://" + html_path + "' >/dev/null 2>&1",
              &status);
    ASSERT_EQ(status, 0) << "printing failed";
    const std::string info = Output_of("pdfinfo '" + pdf + "'", &status);
    ASSERT_EQ(status, 0);
    const int sheets = std::atoi(info.c_str() + info.find("Pages:") + 6);
    std::vector<std::string> sheet_text;
    for (int k = 1; k <= sheets; ++k)
        sheet_text.push_back(Squeezed(
            Output_of("pdftotext -enc UTF-8 -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" + pdf + "' -",
                      &status)));
    const std::string all = Squeezed(Output_of("pdftotext -enc UTF-8 '" + pdf + "' -", &status));
    // A sheet or two for the contents, then each page at least one; an
    // A4 sheet holds about 50 lines of Markdown, and no page should print
    // as a column of single words.
    size_t lines = 0;
    for (const Page& page : pages) {
        const std::string text = Read(Source + "/" + page.file);
        lines += size_t(std::count(text.begin(), text.end(), '\n'));
    }
    EXPECT_GE(sheets, int(pages.size()) + 1);
    EXPECT_LE(sheets, int(lines / 20)) << lines << " lines of Markdown";
    for (const Page& page : pages) {
        const bool begins_a_sheet = std::any_of(sheet_text.begin(), sheet_text.end(), [&](const std::string& t) {
            return t.rfind(Squeezed(page.title), 0) == 0;
        });
        EXPECT_TRUE(begins_a_sheet) << page.file << ": \"" << page.title << "\" does not begin a sheet";
        for (const std::string& heading : page.headings)
            EXPECT_NE(all.find(Squeezed(heading)), std::string::npos) << page.file << ": \"" << heading << "\" is not printed";
    }
}

TEST_F(ManualRender, TheSameBytesEveryTimeAndNoPath)
{
    const std::string a = Read(Make("a")), b = Read(Make("another/folder"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "two runs on the same doc/ differ";
    EXPECT_EQ(a.find(Source), std::string::npos) << "the source folder is in the page";
    EXPECT_EQ(a.find(dir), std::string::npos) << "the output folder is in the page";
}

}  // namespace
