// A byte-order mark after the start of a roster (files pasted together, a
// cell copied from elsewhere) shows as nothing: it is dropped with a
// warning on the line of the first, and never becomes part of a name.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"

namespace {

TEST(Stray_mark, IsDroppedWithAWarningAndNamesComeOutAsTheyShow)
{
    const char* const file = "stray-mark.csv";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFname\nAnn\n\xEF\xBB\xBF" "Bob\nCid\xEF\xBB\xBF\n\xEF\xBB\xBF\n";
    std::ostringstream out, err;
    ASSERT_EQ(Tavrix_draw_main({"tavrix-draw", file, "--csv"}, out, err), 0) << err.str();
    EXPECT_NE(err.str().find(std::string(file) + ":3: warning: a byte-order mark (U+FEFF, an invisible character) inside the file "
                                                 "was dropped with 2 more after it; it can be no part of a name"),
              std::string::npos)
        << err.str();
    std::set<std::string> names;
    std::istringstream rows(out.str());
    std::string row;
    std::getline(rows, row);  // the header
    while (std::getline(rows, row)) {
        // group,seat,name,...
        const size_t a = row.find(','), b = row.find(',', a + 1), c = row.find(',', b + 1);
        names.insert(row.substr(b + 1, c - b - 1));
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bob", "Cid"})) << out.str();
    std::remove(file);
}

}  // namespace
