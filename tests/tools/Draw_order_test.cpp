// The order a draw hands the participants to the library in: everyone with
// their own pin and wishes, and the result read back into file numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "cli/draw/Draw_order.h"
#include "host/Tavrix1.h"
#include "tests/tools/Tools_fixture.h"

namespace {

const char* const Four_people = "name,group,club,avoid\n"
                                "Ann,,Rooks,Carl\n"
                                "Bob,3,,Ann\n"
                                "Carl,,Rooks,\n"
                                "Dan,,,Bob;Ann\n";

std::set<std::string> Names(const Draw_input& in, const std::vector<int>& numbers)
{
    std::set<std::string> names;
    for (int q : numbers) names.insert(in.people[size_t(q) - 1].name);
    return names;
}

TEST(DrawOrder, EveryoneIsHandedOverWithTheirOwnPinAndWishes)
{
    const Draw_input in = Input_from(Four_people, "2x4,1x3");
    ASSERT_TRUE(in.errors.empty());
    const std::vector<std::vector<int>> orders = {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3}, {3, 1, 4, 2}};
    for (const std::vector<int>& file_of : orders) {
        const Draw_order order{file_of};
        const Draw_input handed = In_order(in, order);
        ASSERT_EQ(handed.people.size(), in.people.size());
        for (size_t k = 0; k < handed.people.size(); ++k) {
            const Participant& was = in.people[size_t(file_of[k]) - 1];
            const Participant& is = handed.people[k];
            SCOPED_TRACE(was.name + " handed over as " + std::to_string(k + 1));
            EXPECT_EQ(is.name, was.name);
            EXPECT_EQ(is.pin, was.pin);
            EXPECT_EQ(Names(handed, is.avoid), Names(in, was.avoid));
            EXPECT_EQ(Names(handed, is.wished), Names(in, was.wished));
        }

        // A result in the numbers handed over names the same people in file
        // numbers; empty places and numbers beyond the roster stay as they are.
        std::array<int16_t, TAVRIX1_RESULT_ELEMENTS> result{};
        result[0] = 1, result[1] = 2, result[2] = 0, result[6] = 3, result[7] = 4, result[8] = 77;
        result[TAVRIX1_STATUS] = 77;
        To_file_numbers(order, result.data());
        EXPECT_EQ((std::vector<int16_t>{result[0], result[1], result[2], result[6], result[7], result[8]}),
                  (std::vector<int16_t>{int16_t(file_of[0]), int16_t(file_of[1]), 0, int16_t(file_of[2]),
                                        int16_t(file_of[3]), 77}));
        EXPECT_EQ(result[TAVRIX1_STATUS], 77);
    }
}

TEST(DrawOrder, EveryOrderOfThoseByLotIsEquallyLikelyAndPinsKeepTheirPlaces)
{
    // Bob is pinned and keeps place 2; Ann, Carl and Dan take places 1, 3
    // and 4 in six orders.  Over 6,000 draws each count is about 1,000 with
    // a standard deviation of 29, so 150 either way is more than five.
    const Draw_input in = Input_from(Four_people, "2x4,1x3");
    std::map<std::vector<int>, int> seen;
    for (int k = 0; k < 6000; ++k) {
        const Draw_order o = Random_order(in);
        ASSERT_EQ(o.file_of[1], 2);
        ++seen[o.file_of];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150) << order[0] << order[2] << order[3];
}

TEST(DrawOrder, AnOrderThatWouldOverfillAListIsDrawnAgain)
{
    // Nineteen who avoid Zed: fine with Zed placed first, as in the file,
    // but an order that places Zed after all nineteen needs 19 places on
    // Zed's list.  Every order taken keeps all nineteen wishes.
    std::string csv = "name,avoid\nZed,\n";
    for (int k = 1; k <= 19; ++k) csv += "P" + std::to_string(k) + ",Zed\n";
    const Draw_input in = Input_from(csv, "5x4");
    ASSERT_TRUE(in.errors.empty());
    std::set<int> zed_handed_as;
    for (int draw = 0; draw < 200; ++draw) {
        Draw_order order;
        const Roster_arrays a = Arrays_in_random_order(in, 1, &order);
        const int zed = int(std::find(order.file_of.begin(), order.file_of.end(), 1) - order.file_of.begin()) + 1;
        zed_handed_as.insert(zed);
        const auto lists = [&](int k, int q) {
            const auto from = a.dame.begin() + TAVRIX1_DAME_WIDTH * (k - 1) + 1;
            return std::find(from, from + TAVRIX1_DAME_WIDTH, int16_t(q)) != from + TAVRIX1_DAME_WIDTH;
        };
        for (int k = 1; k <= 20; ++k)
            if (k != zed) ASSERT_TRUE(k < zed ? lists(zed, k) : lists(k, zed)) << "draw " << draw << ": " << k << " and Zed " << zed;
    }
    EXPECT_GT(zed_handed_as.size(), 10u) << "Zed's place is drawn too";
    EXPECT_FALSE(zed_handed_as.count(20)) << "never after all nineteen";
}

}  // namespace
