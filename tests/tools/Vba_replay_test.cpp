// host/Tavrix1.bas cannot run here, so this replays the calls it makes,
// step by step, against the built library: arrays that VBA dimensions from
// subscript 1, passed by reference (the address of the array variable's
// descriptor pointer); Anser's and Taisen_hyo's pointers copied into a
// dynamic array variable; and that variable erased once by the runtime.  The module's text is read
// too, so that its constants, subscript formulas, declarations and the order
// of its calls are the ones replayed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "host/Tavrix1.h"
#include "schedule/host/Tavrix1_rounds.h"
#include "tests/host/Sheet_fixture.h"
#include "tests/support/Library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

std::string Module_text()
{
    std::ifstream f("Tavrix1.bas", std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    std::string text = s.str();
    // As the VBA editor reads it, whichever line ends the file has.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::map<std::string, long> Module_constants(const std::string& text)
{
    // Lines "Public Const NAME As Long = 123" (or As Integer), comment after.
    std::map<std::string, long> c;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string pub, kw, name, as, type, eq;
        long value;
        if (words >> pub >> kw >> name >> as >> type >> eq >> value && pub == "Public" && kw == "Const" && as == "As" &&
            (type == "Long" || type == "Integer") && eq == "=")
            c[name] = value;
    }
    return c;
}

// What VBA keeps for `Dim a() As Integer`: a pointer to the descriptor.
struct Vba_array {
    SAFEARRAY* sa = nullptr;
};

// ReDim a(lbound To lbound + count - 1) As Integer
void Redim(Vba_array* a, int32_t lbound, uint32_t count)
{
    std::vector<int16_t> zeros(count, 0);
    a->sa = Make_host_array(zeros.data(), count, lbound);
    ASSERT_NE(a->sa, nullptr);
}

// a(k) on either side of "=", with VBA's subscript check against the
// descriptor's own bounds.
int16_t* Element(const Vba_array& a, long k)
{
    const SAFEARRAY* sa = a.sa;
    EXPECT_NE(sa, nullptr);
    EXPECT_EQ(sa->cDims, 1);
    EXPECT_EQ(sa->cbElements, 2u);
    const long lb = sa->rgsabound[0].lLbound;
    const long ub = lb + long(sa->rgsabound[0].cElements) - 1;
    if (k < lb || k > ub) {
        ADD_FAILURE() << "subscript " << k << " out of range " << lb << " To " << ub;
        static int16_t dummy;
        return &dummy;
    }
    return static_cast<int16_t*>(sa->pvData) + (k - lb);
}

// Erase a: the runtime destroys the array, once.
void Erase(Vba_array* a)
{
    if (a->sa) EXPECT_EQ(SafeArrayDestroy(a->sa), S_OK);
    a->sa = nullptr;
}

long Live_arrays()
{
#if defined(_WIN32)
    return 0;  // the system's safe arrays are not counted
#else
    return Standin_live_arrays();
#endif
}

class Vba_replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        text = Module_text();
        ASSERT_FALSE(text.empty()) << "Tavrix1.bas not found beside the test";
        k = Module_constants(text);
        std::string why;
        // Tavrix1_Load, both DLLs, then the Declares binding by name on first call.
        ASSERT_TRUE(Load_library(&lib, &why)) << why;
        ASSERT_TRUE(Load_rounds_library(&rounds_lib, &why)) << why;
    }
    void TearDown() override
    {
        Unload_library(&lib);
        Unload_rounds_library(&rounds_lib);
    }

    long K(const char* name) const
    {
        const auto it = k.find(name);
        EXPECT_NE(it, k.end()) << name << " is not a constant of the module";
        return it == k.end() ? -1000 : it->second;
    }
    // The module's subscript helpers.
    long Mark_index(long n) const { return n + 1; }
    long Dame_index(long n, long e) const { return K("TAVRIX1_DAME_WIDTH") * (n - 1) + e + 1; }
    long Seat_index(long g, long s) const { return K("TAVRIX1_GROUP_FIELDS") * (g - 1) + s - 1; }
    long History_index(long h, long n) const { return K("TAVRIX1_HISTORY_ROUND_SIZE") * (h - 1) + 2 * (n - 1) + 2; }
    long Round_index(long r, long n) const
    {
        return K("TAVRIX1_ROUNDS_HEADER") + K("TAVRIX1_HISTORY_ROUND_SIZE") * (r - 1) + 2 * (n - 1);
    }

    // Tavrix1_NewHistory history, played
    void Tavrix1_NewHistory(Vba_array* history, long played)
    {
        Redim(history, 1, uint32_t(1 + K("TAVRIX1_HISTORY_ROUND_SIZE") * played));
        *Element(*history, K("TAVRIX1_HISTORY_ROUNDS")) = int16_t(played);
    }

    // Tavrix1_DrawRounds(roster, dame, history, rounds, budgetMs, result).
    bool Tavrix1_DrawRounds(Vba_array* roster, Vba_array* dame, Vba_array* history, int32_t rounds, int32_t budget_ms,
                            Vba_array* result)
    {
        Erase(result);
        SAFEARRAY* p = rounds_lib.Taisen_hyo(&roster->sa, &dame->sa, &history->sa, rounds, budget_ms);
        if (!p) return false;
        std::memcpy(&result->sa, &p, sizeof p);  // CopyMemory ByVal VarPtrArray(result), p, LenB(p)
        return true;
    }

    // Tavrix1_Draw(roster, dame, result), statement by statement.
    bool Tavrix1_Draw(Vba_array* roster, Vba_array* dame, Vba_array* result)
    {
        Erase(result);
        lib.Sanka(&roster->sa);
        lib.Dame_hyo(&dame->sa);
        SAFEARRAY* p = lib.Anser();
        if (!p) return false;
        std::memcpy(&result->sa, &p, sizeof p);  // CopyMemory ByVal VarPtrArray(result), p, LenB(p)
        Tavrix1_SeatByLot(result);
        return true;
    }

    // Tavrix1_SeatByLot result: each group's members gathered from its four
    // seats, shuffled (Fisher-Yates, s from n down to 2, k = Int(Rnd() * s) + 1),
    // and written back from seat 1 on, zeros after them.
    void Tavrix1_SeatByLot(Vba_array* result)
    {
        for (long g = 1; g <= 50; ++g) {
            const long row = K("TAVRIX1_GROUP_FIELDS") * (g - 1);
            int16_t members[5] = {};
            long n = 0;
            for (long seat = 0; seat <= 3; ++seat)
                if (*Element(*result, row + seat) != 0) members[++n] = *Element(*result, row + seat);
            for (long seat = n; seat >= 2; --seat) std::swap(members[seat], members[std::uniform_int_distribution<long>(1, seat)(rnd)]);
            for (long seat = 1; seat <= 4; ++seat) *Element(*result, row + seat - 1) = seat <= n ? members[seat] : 0;
        }
    }

    // Tavrix1_KeepApart(roster, dame, a, b), statement by statement.
    bool Tavrix1_KeepApart(Vba_array* roster, Vba_array* dame, long a, long b)
    {
        if (a < 1 || a > 200 || b < 1 || b > 200 || a == b) return false;
        const bool pin_a = *Element(*roster, Mark_index(a)) >= 10, pin_b = *Element(*roster, Mark_index(b)) >= 10;
        if (pin_a && pin_b) return false;
        const long later = pin_a != pin_b ? (pin_a ? b : a) : std::max(a, b), other = later == a ? b : a;
        for (long e = 1; e <= K("TAVRIX1_DAME_WIDTH"); ++e)
            if (*Element(*dame, Dame_index(later, e)) == other) return true;
        for (long e = 1; e <= K("TAVRIX1_DAME_WIDTH"); ++e)
            if (*Element(*dame, Dame_index(later, e)) == 0) {
                *Element(*dame, Dame_index(later, e)) = int16_t(other);
                return true;
            }
        return false;
    }

    std::mt19937 rnd{std::random_device{}()};
    std::string text;
    std::map<std::string, long> k;
    Tavrix_library lib;
    Rounds_library rounds_lib;
};

TEST_F(Vba_replay, ConstantsAreTheHeadersPositionsAsSubscripts)
{
    // Input arrays from subscript 1: subscript = position + 1.
    EXPECT_EQ(K("TAVRIX1_ROSTER_SIZE"), TAVRIX1_ROSTER_ELEMENTS);
    EXPECT_EQ(K("TAVRIX1_TRY_HUNDREDS"), TAVRIX1_TRY_HUNDREDS + 1);
    EXPECT_EQ(K("TAVRIX1_SEAT_TOTAL"), TAVRIX1_SEAT_TOTAL + 1);
    EXPECT_EQ(K("TAVRIX1_FOUR_GROUPS"), TAVRIX1_FOUR_GROUPS + 1);
    EXPECT_EQ(K("TAVRIX1_THREE_GROUPS"), TAVRIX1_THREE_GROUPS + 1);
    EXPECT_EQ(K("TAVRIX1_GROUP_COUNT"), TAVRIX1_GROUP_COUNT + 1);
    EXPECT_EQ(K("TAVRIX1_DAME_SIZE"), TAVRIX1_DAME_ELEMENTS);
    EXPECT_EQ(K("TAVRIX1_DAME_WIDTH"), TAVRIX1_DAME_WIDTH);
    // The result from subscript 0: subscript = position.
    EXPECT_EQ(K("TAVRIX1_RESULT_SIZE"), TAVRIX1_RESULT_ELEMENTS);
    EXPECT_EQ(K("TAVRIX1_GROUP_FIELDS"), TAVRIX1_GROUP_FIELDS);
    EXPECT_EQ(K("TAVRIX1_FREE_FIELD"), 4);
    EXPECT_EQ(K("TAVRIX1_THREE_FIELD"), 5);
    EXPECT_EQ(K("TAVRIX1_STATUS"), TAVRIX1_STATUS);
    EXPECT_EQ(K("TAVRIX1_ALL_SEATED"), TAVRIX1_ALL_SEATED);
    EXPECT_EQ(K("TAVRIX1_ATTEMPTS_SPENT"), TAVRIX1_ATTEMPTS_SPENT);
    EXPECT_EQ(K("TAVRIX1_TIME_LIMIT"), TAVRIX1_TIME_LIMIT);
    EXPECT_EQ(K("TAVRIX1_BY_LOT"), 1);
    // Schedules: the history from subscript 1, their result from 0.
    EXPECT_EQ(K("TAVRIX1_HISTORY_ROUNDS"), 0 + 1);
    EXPECT_EQ(K("TAVRIX1_HISTORY_ROUND_SIZE"), TAVRIX1_HISTORY_ROUND_ELEMENTS);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_MAX"), TAVRIX1_ROUNDS_MAX);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_HEADER"), TAVRIX1_ROUNDS_HEADER);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_STATUS"), TAVRIX1_ROUNDS_STATUS);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_DRAWN"), TAVRIX1_ROUNDS_DRAWN);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_REPEAT_MEETINGS"), TAVRIX1_ROUNDS_REPEAT_MEETINGS);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_MOST_MET"), TAVRIX1_ROUNDS_MOST_MET);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_CONSECUTIVE"), TAVRIX1_ROUNDS_CONSECUTIVE);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_SEAT_SPREAD"), TAVRIX1_ROUNDS_SEAT_SPREAD);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_UNSEATED_ROUND"), TAVRIX1_ROUNDS_UNSEATED_ROUND);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_NO_REPEAT"), TAVRIX1_ROUNDS_NO_REPEAT);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_REPEATS"), TAVRIX1_ROUNDS_REPEATS);
    EXPECT_EQ(K("TAVRIX1_ROUNDS_UNSEATED"), TAVRIX1_ROUNDS_UNSEATED);
}

TEST_F(Vba_replay, ModuleSaysWhatIsReplayed)
{
    // The subscript helpers replayed above.
    for (const char* line : {"Tavrix1_MarkIndex = n + 1", "Tavrix1_DameIndex = TAVRIX1_DAME_WIDTH * (n - 1) + e + 1",
                             "Tavrix1_SeatIndex = TAVRIX1_GROUP_FIELDS * (g - 1) + s - 1",
                             "ReDim roster(1 To TAVRIX1_ROSTER_SIZE)", "ReDim dame(1 To TAVRIX1_DAME_SIZE)",
                             "Tavrix1_HistoryIndex = TAVRIX1_HISTORY_ROUND_SIZE * (h - 1) + 2 * (n - 1) + 2",
                             "Tavrix1_RoundIndex = TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_SIZE * (r - 1) + 2 * (n - 1)",
                             "ReDim history(1 To 1 + TAVRIX1_HISTORY_ROUND_SIZE * played)",
                             "history(TAVRIX1_HISTORY_ROUNDS) = played"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // Tavrix1_Load loads both DLLs from the folder of the host's width,
    // through the wide call, and keeps the system's error of a failure.
    for (const char* line : {"Const bits As String = \"\\win64\\\"", "Const bits As String = \"\\win32\\\"",
                             "For Each dll In Array(\"Tavrix1.dll\", \"Tavrix1_rounds.dll\")",
                             "path = folder & bits & dll", "If LoadLibraryW(StrPtr(path)) = 0 Then",
                             "Tavrix1_LoadError = Tavrix1_LoadFailure(path, Err.LastDllError)",
                             "Tavrix1_LoadFailure = \"Could not load \" & path & \": \" & message & \" (error \" & code & \").\"",
                             "folder = ThisWorkbook.Path", "folder = Tavrix1_LocalFolder(folder)",
                             "Tavrix1_LoadError = \"Save the workbook first:"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("LoadLibraryA"), std::string::npos) << "the code-page call cannot load every folder name";

    // Tavrix1_Draw's statements, in the order replayed.
    const size_t body = text.find("Public Function Tavrix1_Draw(");
    ASSERT_NE(body, std::string::npos);
    size_t at = body;
    for (const char* step : {"Erase result", "Sanka roster", "Dame_hyo dame", "p = Anser()", "If p = 0 Then Exit Function",
                             "CopyMemory ByVal VarPtrArray(result), p, LenB(p)", "Tavrix1_SeatByLot result",
                             "Tavrix1_Draw = True", "End Function"}) {
        const size_t next = text.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << " missing or out of order";
        if (next != std::string::npos) at = next;
    }
    // Tavrix1_DrawRounds's, likewise.
    at = text.find("Public Function Tavrix1_DrawRounds(");
    ASSERT_NE(at, std::string::npos);
    for (const char* step : {"Erase result", "p = Taisen_hyo(roster, dame, history, rounds, budgetMs)",
                             "If p = 0 Then Exit Function", "CopyMemory ByVal VarPtrArray(result), p, LenB(p)",
                             "Tavrix1_DrawRounds = True", "End Function"}) {
        const size_t next = text.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << " missing or out of order";
        if (next != std::string::npos) at = next;
    }

    // Declarations for both kinds of host: PtrSafe and LongPtr under VBA7,
    // plain Long before it; the exports by their names in both.
    const size_t vba7 = text.find("#If VBA7 Then"), other = text.find("#Else", vba7), end = text.find("#End If", other);
    ASSERT_NE(vba7, std::string::npos);
    ASSERT_NE(other, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string v7 = text.substr(vba7, other - vba7), v6 = text.substr(other, end - other);
    for (const char* d : {"Private Declare PtrSafe Sub Sanka Lib \"Tavrix1.dll\" (ByRef roster() As Integer)",
                          "Private Declare PtrSafe Sub Dame_hyo Lib \"Tavrix1.dll\" (ByRef dame() As Integer)",
                          "Private Declare PtrSafe Function Anser Lib \"Tavrix1.dll\" () As LongPtr",
                          "Private Declare PtrSafe Function Taisen_hyo Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _\n"
                          "     ByVal rounds As Long, ByVal budgetMs As Long) As LongPtr\n",
                          "Private Declare PtrSafe Function Taisen_hyo_sheet Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Variant, ByRef history() As Variant, ByRef settings() As Variant, _\n"
                          "     ByRef messages() As Variant, ByRef status As Long) As LongPtr\n",
                          "Private Declare PtrSafe Function LoadLibraryW Lib \"kernel32\" (ByVal path As LongPtr) As LongPtr"})
        EXPECT_NE(v7.find(d), std::string::npos) << d;
    for (const char* d : {"Private Declare Sub Sanka Lib \"Tavrix1.dll\" (ByRef roster() As Integer)",
                          "Private Declare Sub Dame_hyo Lib \"Tavrix1.dll\" (ByRef dame() As Integer)",
                          "Private Declare Function Anser Lib \"Tavrix1.dll\" () As Long\n",
                          "Private Declare Function Taisen_hyo Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _\n"
                          "     ByVal rounds As Long, ByVal budgetMs As Long) As Long\n",
                          "Private Declare Function Taisen_hyo_sheet Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Variant, ByRef history() As Variant, ByRef settings() As Variant, _\n"
                          "     ByRef messages() As Variant, ByRef status As Long) As Long\n",
                          "Private Declare Function LoadLibraryW Lib \"kernel32\" (ByVal path As Long) As Long"})
        EXPECT_NE(v6.find(d), std::string::npos) << d;
    EXPECT_EQ(v6.find("PtrSafe"), std::string::npos);
    EXPECT_EQ(v6.find("LongPtr"), std::string::npos);
    // Every Declare of the VBA7 branch is PtrSafe.
    size_t n_declare = 0, n_ptrsafe = 0;
    for (size_t i = v7.find("Declare "); i != std::string::npos; i = v7.find("Declare ", i + 1)) ++n_declare;
    for (size_t i = v7.find("Declare PtrSafe "); i != std::string::npos; i = v7.find("Declare PtrSafe ", i + 1)) ++n_ptrsafe;
    EXPECT_EQ(n_declare, n_ptrsafe);
}

TEST_F(Vba_replay, DrawTakesOverTheResultAndEraseDestroysItOnce)
{
    const long live_before = Live_arrays();
    Vba_array roster, dame, result;
    // Tavrix1_NewInputs roster, dame
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));

    // Eleven people in two groups of four and one of three: 2 pinned to
    // group 3, 1 and 3 keep apart, 4 avoids 2.
    for (long n = 1; n <= 11; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
    *Element(roster, Mark_index(2)) = 10 * 3;
    *Element(dame, Dame_index(1, 1)) = 3;
    *Element(dame, Dame_index(3, 1)) = 1;
    *Element(dame, Dame_index(4, 18)) = 2;
    *Element(roster, K("TAVRIX1_TRY_HUNDREDS")) = 100;
    *Element(roster, K("TAVRIX1_SEAT_TOTAL")) = 11;
    *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 2;
    *Element(roster, K("TAVRIX1_THREE_GROUPS")) = 1;
    *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 3;

    for (int draw = 0; draw < 2; ++draw) {
        // The second draw into the same variable erases the first result.
        ASSERT_TRUE(Tavrix1_Draw(&roster, &dame, &result));
        if (Live_arrays() || live_before) EXPECT_EQ(Live_arrays(), live_before + 3);
        // What VBA sees of the array it took over.
        EXPECT_EQ(result.sa->rgsabound[0].lLbound, 0);
        EXPECT_EQ(long(result.sa->rgsabound[0].cElements), K("TAVRIX1_RESULT_SIZE"));
        EXPECT_EQ(result.sa->cLocks, 0u);
        EXPECT_EQ(*Element(result, K("TAVRIX1_STATUS")), K("TAVRIX1_ALL_SEATED"));

        std::map<int, int> group_of;
        for (long g = 1; g <= 3; ++g) {
            const long row = K("TAVRIX1_GROUP_FIELDS") * (g - 1);
            EXPECT_EQ(*Element(result, row + K("TAVRIX1_FREE_FIELD")), 0) << g;
            EXPECT_EQ(*Element(result, row + K("TAVRIX1_THREE_FIELD")), g == 3 ? 1 : 0) << g;
            for (long s = 1; s <= (g == 3 ? 3 : 4); ++s) {
                const int who = *Element(result, Seat_index(g, s));
                EXPECT_TRUE(group_of.emplace(who, int(g)).second) << who;
            }
        }
        EXPECT_EQ(group_of.size(), 11u);
        EXPECT_FALSE(group_of.count(0));
        EXPECT_EQ(group_of[2], 3);  // the pin, in a seat drawn by lot
        EXPECT_NE(group_of[1], group_of[3]);
        EXPECT_NE(group_of[4], 3);
    }

    // The variables go out of scope: the runtime erases each once.
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
    EXPECT_EQ(Live_arrays(), live_before);
}

TEST_F(Vba_replay, ResultOutlivesTheLibrary)
{
    Vba_array roster, dame, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    ASSERT_TRUE(Tavrix1_Draw(&roster, &dame, &result));
    Unload_library(&lib);  // the workbook closes the library first
    EXPECT_EQ(*Element(result, K("TAVRIX1_STATUS")), K("TAVRIX1_ALL_SEATED"));
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
}

TEST_F(Vba_replay, DrawRoundsTakesOverTheScheduleAndEraseDestroysItOnce)
{
    const long live_before = Live_arrays();
    Vba_array roster, dame, history, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    // Sixteen people by lot in four groups of four, 16 pinned to group 2, 1
    // and 5 kept apart; one round played: 1..4 in group 1, 5..8 in group 2
    // and so on, in seats 1..4.  Four more rounds without a repeat exist.
    for (long n = 1; n <= 16; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
    *Element(roster, Mark_index(16)) = 10 * 2;
    *Element(dame, Dame_index(1, 1)) = 5;
    *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 4;
    *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 4;
    Tavrix1_NewHistory(&history, 1);
    for (long n = 1; n <= 16; ++n) {
        *Element(history, History_index(1, n)) = int16_t((n - 1) / 4 + 1);
        *Element(history, History_index(1, n) + 1) = int16_t((n - 1) % 4 + 1);
    }

    for (int draw = 0; draw < 2; ++draw) {
        // The second draw into the same variable erases the first schedule.
        ASSERT_TRUE(Tavrix1_DrawRounds(&roster, &dame, &history, 2, 200, &result));
        if (Live_arrays() || live_before) EXPECT_EQ(Live_arrays(), live_before + 4);
        EXPECT_EQ(result.sa->rgsabound[0].lLbound, 0);
        EXPECT_EQ(long(result.sa->rgsabound[0].cElements), K("TAVRIX1_ROUNDS_HEADER") + 2 * K("TAVRIX1_HISTORY_ROUND_SIZE"));
        EXPECT_EQ(result.sa->cLocks, 0u);
        EXPECT_EQ(*Element(result, K("TAVRIX1_ROUNDS_STATUS")), K("TAVRIX1_ROUNDS_NO_REPEAT"));
        EXPECT_EQ(*Element(result, K("TAVRIX1_ROUNDS_DRAWN")), 2);
        EXPECT_EQ(*Element(result, K("TAVRIX1_ROUNDS_REPEAT_MEETINGS")), 0);
        EXPECT_EQ(*Element(result, K("TAVRIX1_ROUNDS_MOST_MET")), 1);
        for (long r = 1; r <= 2; ++r) {
            std::set<std::pair<int, int>> places;
            for (long n = 1; n <= 16; ++n) {
                const int g = *Element(result, Round_index(r, n)), seat = *Element(result, Round_index(r, n) + 1);
                EXPECT_TRUE(g >= 1 && g <= 4) << "round " << r << " participant " << n;
                EXPECT_TRUE(seat >= 1 && seat <= 4) << "round " << r << " participant " << n;
                EXPECT_TRUE(places.emplace(g, seat).second) << "round " << r << " participant " << n;
            }
            EXPECT_EQ(*Element(result, Round_index(r, 16)), 2) << "the pin, in round " << r;
            EXPECT_NE(*Element(result, Round_index(r, 1)), *Element(result, Round_index(r, 5)));
            EXPECT_EQ(*Element(result, Round_index(r, 17)), 0) << "absent";
        }
    }

    Erase(&result);
    Erase(&roster);
    Erase(&dame);
    Erase(&history);
    EXPECT_EQ(Live_arrays(), live_before);
}

TEST_F(Vba_replay, DrawRoundsIsFalseWhenTheRoundCountIsRefused)
{
    Vba_array roster, dame, history, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    Tavrix1_NewHistory(&history, 10);
    EXPECT_FALSE(Tavrix1_DrawRounds(&roster, &dame, &history, int32_t(K("TAVRIX1_ROUNDS_MAX") - 10 + 1), 0, &result));
    EXPECT_EQ(result.sa, nullptr);
    EXPECT_TRUE(Tavrix1_DrawRounds(&roster, &dame, &history, int32_t(K("TAVRIX1_ROUNDS_MAX") - 10), 0, &result));
    Unload_rounds_library(&rounds_lib);  // the schedule outlives the library
    EXPECT_EQ(long(result.sa->rgsabound[0].cElements), K("TAVRIX1_ROUNDS_HEADER") + 54 * K("TAVRIX1_HISTORY_ROUND_SIZE"));
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
    Erase(&history);
}

TEST_F(Vba_replay, SingleDrawSeatsByLot)
{
    // The module's shuffle, as replayed above.
    for (const char* line : {"For s = n To 2 Step -1", "k = Int(Rnd() * s) + 1",
                             "held = members(s): members(s) = members(k): members(k) = held",
                             "If s <= n Then result(row + s - 1) = members(s) Else result(row + s - 1) = 0"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // Three people in one group of four, 2 pinned there: over the draws the
    // pin sits in more than one seat, and seats fill from seat 1.
    Vba_array roster, dame, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    for (long n = 1; n <= 3; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
    *Element(roster, Mark_index(2)) = 10;
    *Element(roster, K("TAVRIX1_TRY_HUNDREDS")) = 100;
    *Element(roster, K("TAVRIX1_SEAT_TOTAL")) = 3;
    *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 1;
    *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 1;
    // Each draw reloads the tables, whose trace is slow under Wine: 15
    // draws leave the pin in one seat with odds of 3 in 3^15.
    std::set<int> pin_seats;
    for (int draw = 0; draw < 15; ++draw) {
        ASSERT_TRUE(Tavrix1_Draw(&roster, &dame, &result));
        std::set<int> seated;
        for (long seat = 1; seat <= 3; ++seat) {
            seated.insert(*Element(result, Seat_index(1, seat)));
            if (*Element(result, Seat_index(1, seat)) == 2) pin_seats.insert(int(seat));
        }
        EXPECT_EQ(seated, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(*Element(result, Seat_index(1, 4)), 0);
    }
    EXPECT_GT(pin_seats.size(), 1u) << "the pin always sat in the same seat";
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
}

// Tavrix1_KeepApart puts the entry on the list a single draw reads: eight
// people by lot in two groups of four, with the two kept apart, never share
// a group; the entry on the other list alone keeps nobody apart.
TEST_F(Vba_replay, KeepApartHoldsBothWays)
{
    for (const char* line : {"pinA = roster(Tavrix1_MarkIndex(a)) >= 10", "If pinA And pinB Then Exit Function",
                             "If pinA Then later = b Else later = a", "dame(Tavrix1_DameIndex(later, e)) = other"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    const struct {
        const char* what;
        long a, b;
        std::vector<long> pinned;  // to group 1
        bool kept;                 // Tavrix1_KeepApart's answer
        long owner;                // whose list holds the entry, 0 none
    } cases[] = {
        {"both by lot: the later of the two", 1, 2, {}, true, 2},
        {"both by lot, named the other way round", 2, 1, {}, true, 2},
        {"the first pinned: the other", 1, 2, {1}, true, 2},
        {"the second pinned: the first, placed after every pin", 1, 2, {2}, true, 1},
        {"both pinned: no list can", 1, 2, {1, 2}, false, 0},
        {"oneself", 3, 3, {}, false, 0},
        {"beyond 200", 1, 201, {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vba_array roster, dame, result;
        Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
        Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
        for (long n = 1; n <= 8; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
        for (long n : c.pinned) *Element(roster, Mark_index(n)) = 10;
        *Element(roster, K("TAVRIX1_TRY_HUNDREDS")) = 100;
        *Element(roster, K("TAVRIX1_SEAT_TOTAL")) = 8;
        *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 2;
        *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 2;
        EXPECT_EQ(Tavrix1_KeepApart(&roster, &dame, c.a, c.b), c.kept);
        for (long n = 1; n <= 8; ++n)
            EXPECT_EQ(*Element(dame, Dame_index(n, 1)), n == c.owner ? (n == c.a ? c.b : c.a) : 0) << n;
        if (c.kept) {
            // The same call again adds nothing.
            EXPECT_TRUE(Tavrix1_KeepApart(&roster, &dame, c.b, c.a));
            EXPECT_EQ(*Element(dame, Dame_index(c.owner, 2)), 0);
            // Two by lot share a group with odds of 3 in 7 a draw: 30
            // draws would show a wish that does not hold but for 5e-8.
            for (int draw = 0; draw < 30; ++draw) {
                ASSERT_TRUE(Tavrix1_Draw(&roster, &dame, &result));
                ASSERT_EQ(*Element(result, K("TAVRIX1_STATUS")), K("TAVRIX1_ALL_SEATED"));
                std::map<int, long> group_of;
                for (long g = 1; g <= 2; ++g)
                    for (long seat = 1; seat <= 4; ++seat) group_of[*Element(result, Seat_index(g, seat))] = g;
                ASSERT_NE(group_of[int(c.a)], group_of[int(c.b)]) << "draw " << draw;
            }
        }
        Erase(&result);
        Erase(&roster);
        Erase(&dame);
    }

    // The example's old way: 1 lists 2, and 2 is placed later, so the wish
    // is not looked at: the two share a group in some of 30 draws (all
    // 30 apart: odds of (4/7)^30, 5e-8).
    Vba_array roster, dame, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    for (long n = 1; n <= 8; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
    *Element(roster, K("TAVRIX1_TRY_HUNDREDS")) = 100;
    *Element(roster, K("TAVRIX1_SEAT_TOTAL")) = 8;
    *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 2;
    *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 2;
    *Element(dame, Dame_index(1, 1)) = 2;
    int together = 0;
    for (int draw = 0; draw < 30; ++draw) {
        ASSERT_TRUE(Tavrix1_Draw(&roster, &dame, &result));
        for (long g = 1; g <= 2; ++g) {
            int both = 0;
            for (long seat = 1; seat <= 4; ++seat) both += *Element(result, Seat_index(g, seat)) <= 2;
            together += both == 2;
        }
    }
    EXPECT_GT(together, 0);
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
}

// Tavrix1_DrawSheet, as far as it runs outside Excel: the range's values
// (subscripts from 1) and the settings it makes with Array(), the call, the
// schedule taken over, and the players sheet it builds from the schedule.
// Writing the two sheets and the message box are Excel's.
TEST_F(Vba_replay, DrawSheetWritesTheScheduleAndAPlayersSheet)
{
    const size_t body = text.find("Public Function Tavrix1_DrawSheet(");
    ASSERT_NE(body, std::string::npos);
    size_t at = body;
    for (const char* step : {"If Not Tavrix1_Load() Then Exit Function", "Set table = Tavrix1_TableOf(roster)",
                             "rosterValues = table.Value", "played = past.Value",
                             "settings = Array(rounds, budgetMs, groups, seatNames, table.Row, historyRow)",
                             "p = Taisen_hyo_sheet(rosterValues, played, settings, messages, status)",
                             "CopyMemory ByVal VarPtrArray(schedule), p, LenB(p)",
                             "Tavrix1_WriteSchedule schedule, rosterValues, table.Worksheet", "Tavrix1_Say messages, status",
                             "Tavrix1_DrawSheet = p <> 0 And (status = TAVRIX1_SHEET_NO_REPEAT Or status = TAVRIX1_SHEET_REPEATS)"}) {
        const size_t next = text.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << " missing or out of order";
        if (next != std::string::npos) at = next;
    }
    for (const char* line : {"ws.Range(\"A1\").Resize(UBound(schedule, 1), UBound(schedule, 2)).Value = schedule",
                             "grid(1, c - first + 2) = \"round \" & c",
                             "grid(row, schedule(r, 1) - first + 2) = \"table \" & schedule(r, 2) & \", \" & _",
                             "IIf(VarType(schedule(r, 3)) = vbString, schedule(r, 3), \"seat \" & schedule(r, 3))"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    const Taisen_hyo_sheet_fn sheet = Bind_sheet_export(rounds_lib.handle);
    ASSERT_NE(sheet, nullptr);
    // The roster's table at A3:D11 of its sheet, below a title.
    const Rows roster = {{"Name", "Club", "Group", "Avoid"},
                         {"Anna Keller", "Rooks", Cell::Number(1)},
                         {"Ben Ito", "Rooks"},
                         {"Chloé Martin", Cell(), Cell(), "Ben Ito"},
                         {"山田太郎", "Go"},
                         {"鈴木一郎", "Go"},
                         {"Erik Moll"},
                         {"Fatima Haddad"},
                         {"Gus Berg"}};
    SAFEARRAY* cells = Make_range(roster);
    SAFEARRAY* played = nullptr;  // no history: the erased array
    SAFEARRAY* settings = Make_list({Cell::Long(2), Cell::Long(500), Cell(""), Cell(""), Cell::Long(3), Cell::Long(1)});
    SAFEARRAY* messages = nullptr;
    int32_t status = 0;
    SAFEARRAY* p = sheet(&cells, &played, &settings, &messages, &status);
    ASSERT_NE(p, nullptr);
    Sheet_outcome o = Take_outcome(p, messages, status);  // the schedule taken over, then erased
    SafeArrayDestroy(cells);
    SafeArrayDestroy(settings);
    // Eight people at two tables meet again in the second round: True all the same.
    EXPECT_EQ(status, K("TAVRIX1_SHEET_REPEATS"));
    ASSERT_EQ(o.table.size(), 1u + 8 * 2);

    // Tavrix1_WriteSchedule's players grid: the roster's order, a column a round.
    const int first = std::stoi(o.table[1][0]), last = std::stoi(o.table.back()[0]);
    std::vector<std::string> order;
    for (size_t r = 1; r < roster.size(); ++r) order.push_back(roster[r][0].s);
    std::vector<std::vector<std::string>> grid(order.size() + 1, std::vector<std::string>(size_t(last - first + 2)));
    grid[0][0] = "name";
    for (int c = first; c <= last; ++c) grid[0][size_t(c - first + 1)] = "round " + std::to_string(c);
    for (size_t r = 1; r < o.table.size(); ++r) {
        const auto& row = o.table[r];
        const size_t at_row = size_t(std::find(order.begin(), order.end(), row[3]) - order.begin()) + 1;
        ASSERT_LE(at_row, order.size()) << row[3];
        grid[at_row][0] = row[3];
        grid[at_row][size_t(std::stoi(row[0]) - first + 1)] = "table " + row[1] + ", seat " + row[2];
    }
    for (const auto& row : grid)
        for (const std::string& cell : row) EXPECT_FALSE(cell.empty()) << "every player has a place in every round";
    // Both sheets and the message box, for the manual's example.
    std::cout << "Schedule\n";
    for (const auto& row : o.table) {
        for (const std::string& cell : row) std::cout << "| " << cell << " ";
        std::cout << "|\n";
    }
    std::cout << "Players\n";
    for (const auto& row : grid) {
        for (const std::string& cell : row) std::cout << "| " << cell << " ";
        std::cout << "|\n";
    }
    for (const std::string& m : o.messages) std::cout << "message: " << m << "\n";
}

// Tavrix1_Load's wide call loads from a folder whose name no code page
// holds, and a failure gives the path and the system's text.  Finding the
// folder (ThisWorkbook.Path, a OneDrive mount point) is Excel's and the
// registry's, and is not replayed.
TEST_F(Vba_replay, LoadTakesAnyFolderNameAndSaysWhyItFails)
{
    namespace fs = std::filesystem;
#if defined(_WIN32)
    const char* bits = sizeof(void*) == 8 ? "win64" : "win32";
#else
    const char* bits = "win64";
#endif
    const fs::path folder = fs::current_path() / fs::path(u8"Vereinsabend Köln – 日本語 ✓") / bits;
    fs::create_directories(folder);
    for (const char* dll : {Library_file_name(), Rounds_library_file_name()})
        fs::copy_file(Beside_executable(dll), folder / dll, fs::copy_options::overwrite_existing);
    for (const char* dll : {Library_file_name(), Rounds_library_file_name()}) {
        const fs::path path = folder / dll;
#if defined(_WIN32)
        HMODULE h = LoadLibraryW(path.c_str());  // LoadLibraryW(StrPtr(path))
        EXPECT_NE(h, nullptr) << path.u8string().size() << " " << GetLastError();
        if (h) FreeLibrary(h);
#else
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(h, nullptr) << dlerror();
        if (h) dlclose(h);
#endif
    }
    fs::remove_all(folder.parent_path());

#if defined(_WIN32)
    // Tavrix1_LoadFailure's text for a folder without the DLLs.
    const fs::path missing = fs::current_path() / fs::path(u8"Ohne DLLs – 日本") / bits / "Tavrix1.dll";
    EXPECT_EQ(LoadLibraryW(missing.c_str()), nullptr);
    const DWORD code = GetLastError();
    EXPECT_EQ(code, 126u);
    wchar_t text[512];
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 512, nullptr);
    EXPECT_GT(n, 0u) << "the system gives a text for error 126";
#endif
}

// Rounds by standings and a final, as the module's last block makes them:
// twelve people by lot in three groups of four, participant n ranked 13 - n,
// and one round played in which the two leaders (12 and 11) sat together.
TEST_F(Vba_replay, StandingsAndTheFinalThroughTheModulesBlock)
{
    // The block's statements, in the order replayed, at the header's positions.
    static_assert(TAVRIX1_SETTING_ROUNDS == 0 && TAVRIX1_SETTING_BUDGET_MS == 1 && TAVRIX1_SETTING_OBJECTIVE == 4 &&
                  TAVRIX1_OBJECTIVE_STANDINGS == 2 && TAVRIX1_SETTINGS_PAIR_BASE == 16 && TAVRIX1_ROUNDS_EX_HEADER == 16);
    size_t at = text.find("Public Sub Tavrix1_StandingsSettings(");
    ASSERT_NE(at, std::string::npos);
    for (const char* step : {"ReDim settings(0 To 215)", "settings(0) = 1", "settings(1) = budgetMs", "settings(4) = 2",
                             "settings(15 + k) = ranks(k)", "Tavrix1_StandingsIndex = 16 + 2 * (n - 1)", "Erase result",
                             "p = Taisen_hyo_ex(roster, dame, history, settings)", "If p = 0 Then Exit Function",
                             "CopyMemory ByVal VarPtrArray(result), p, LenB(p)", "Tavrix1_DrawByStandings = True",
                             "roster(Tavrix1_MarkIndex(n)) = 10 * ((k - 1) \\ 4 + 1)"}) {
        const size_t next = text.find(step, at);
        EXPECT_NE(next, std::string::npos) << step << " missing or out of order";
        if (next != std::string::npos) at = next;
    }
    for (const char* d : {"Private Declare PtrSafe Function Taisen_hyo_ex Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _\n"
                          "     ByRef settings() As Long) As LongPtr\n",
                          "Private Declare Function Taisen_hyo_ex Lib \"Tavrix1_rounds.dll\" _\n"
                          "    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _\n"
                          "     ByRef settings() As Long) As Long\n"})
        EXPECT_NE(text.find(d), std::string::npos) << d;

    const long live_before = Live_arrays();
    Vba_array roster, dame, history, result;
    Redim(&roster, 1, uint32_t(K("TAVRIX1_ROSTER_SIZE")));
    Redim(&dame, 1, uint32_t(K("TAVRIX1_DAME_SIZE")));
    for (long n = 1; n <= 12; ++n) *Element(roster, Mark_index(n)) = int16_t(K("TAVRIX1_BY_LOT"));
    *Element(roster, K("TAVRIX1_FOUR_GROUPS")) = 3;
    *Element(roster, K("TAVRIX1_GROUP_COUNT")) = 3;
    Tavrix1_NewHistory(&history, 1);
    *Element(history, History_index(1, 11)) = 1;
    *Element(history, History_index(1, 12)) = 1;
    long ranks[13] = {};
    for (long n = 1; n <= 12; ++n) ranks[n] = 13 - n;

    // Tavrix1_StandingsSettings ranks, 500, settings: a Long array from 0.
    std::vector<int32_t> values(216, 0);
    values[0] = 1, values[1] = 500, values[4] = 2;
    for (long n = 1; n <= 12; ++n) values[size_t(15 + n)] = int32_t(ranks[n]);
    SAFEARRAY* settings = Make_host_array_i4(values, 0);
    ASSERT_NE(settings, nullptr);
    // Tavrix1_DrawByStandings(roster, dame, history, settings, result)
    Erase(&result);
    SAFEARRAY* p = rounds_lib.Taisen_hyo_ex(&roster.sa, &dame.sa, &history.sa, &settings);
    ASSERT_NE(p, nullptr);
    std::memcpy(&result.sa, &p, sizeof p);
    EXPECT_EQ(long(result.sa->rgsabound[0].cElements), 16 + K("TAVRIX1_HISTORY_ROUND_SIZE"));
    const auto group = [&](long n) { return *Element(result, 16 + 2 * (n - 1)); };
    EXPECT_EQ(group(12), 1) << "the leader at table 1";
    EXPECT_NE(group(11), group(12)) << "the two who met are kept apart";
    EXPECT_EQ(*Element(result, 14), 0) << "nobody seated with someone met before";
    // The least spread that keeps them apart: ranks 1, 3, 4, 5 | 2, 6, 7, 8
    // | 9..12 (or 2..5 | 1, 6, 7, 8 | 9..12), 4 + 6 + 3.
    EXPECT_EQ(*Element(result, 15), 13);
    for (long n = 1; n <= 4; ++n) EXPECT_EQ(group(n), 3) << n;
    Erase(&result);
    EXPECT_EQ(SafeArrayDestroy(settings), S_OK);

    // Tavrix1_FinalMarks roster, ranks, then one round by Tavrix1_DrawRounds:
    // blocks of four, whatever the leaders met.
    for (long n = 1; n <= 12; ++n) *Element(roster, Mark_index(n)) = int16_t(10 * ((ranks[n] - 1) / 4 + 1));
    ASSERT_TRUE(Tavrix1_DrawRounds(&roster, &dame, &history, 1, 500, &result));
    for (long n = 1; n <= 12; ++n) EXPECT_EQ(*Element(result, Round_index(1, n)), (ranks[n] - 1) / 4 + 1) << n;
    Erase(&result);
    Erase(&roster);
    Erase(&dame);
    Erase(&history);
    EXPECT_EQ(Live_arrays(), live_before);
}

}  // namespace
