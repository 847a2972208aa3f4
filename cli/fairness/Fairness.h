// How fair is the draw: tallies over repeated draws of one roster, the exact
// distribution over all valid seatings of a small roster, comparisons with a
// reference, and the text and HTML reports.
//
// Everything here works on the host's own arrays (the 207-element roster and
// the 3,601-element dame array, as Sanka and Dame_hyo take them) and on the
// 330-element result that Anser returns.  How the library is loaded and
// called is the caller's business: a series gets one callback per draw.
//
// A seating is the group of every participant who takes part (seat order
// within a group carries no information: it follows from the roster order).
// A seating is VALID when
//   - every pinned participant sits in the group the mark names;
//   - every participant placed by lot sits in a group the lot phase searches;
//   - no group holds more participants than the places it was set up with;
//   - no participant placed by lot shares a group with anyone on its own
//     dame list who is pinned or comes earlier in the roster among those
//     placed by lot.
// The last rule is the dame check exactly as the draw applies it: the draw
// seats by lot in roster order and checks only the list of the participant
// being placed, against those already seated.  So when an earlier participant
// lists a later one and the later one does not list it back, the two may
// share a group.  With this definition the valid seatings are exactly the
// seatings a successful attempt of the draw can produce: each has a non-zero
// chance (every participant's start row can be its own group) and nothing
// else can come out.  "Uniform" means every valid seating equally likely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fairness {

inline constexpr int Roster_elements = 207;
inline constexpr int Dame_elements = 3601;
inline constexpr int Result_elements = 330;

// Statuses as they come back in element 301; No_result stands for a null
// result array.
inline constexpr int Status_all_seated = 77;
inline constexpr int Status_attempts_spent = 99;
inline constexpr int Status_time_limit = 6000;
inline constexpr int Status_no_result = -1;

// Rosters up to this many participants are compared with the exact uniform
// distribution; larger ones with a draw of the same roster without avoid lists
// and pins.
inline constexpr int Exact_participant_max = 16;

// The roster as the draw reads it.  Participants are indexed 0..n-1 in roster
// order ("person index"); number[i] is the participant number (1..200).
struct Model {
    int rows = 0;                      // groups shown: 1..rows (rows 0..rows-1)
    int search_rows = 0;               // rows the lot phase searches
    int seat_total = 0;                // roster entry 202
    std::vector<int> places;           // places of each row as the draw sets it up
    std::vector<int> number;           // participant number of each person
    std::vector<int> pin_row;          // row a person is pinned to, or -1 for the lot
    std::vector<std::string> name;     // display name of each person
    std::vector<std::vector<int>> avoid;  // person indices on each person's dame list
    std::vector<int> index_of;         // person index of participant number p, or -1
    int n() const { return int(number.size()); }
};

// Reads a roster the way the draw does.  names[p-1] names participant p; a
// missing or empty name shows as "#p".  Pins that name no group are left out,
// as the draw leaves them unseated.
Model Read_model(const int16_t* roster, const int16_t* dame,
                 const std::vector<std::string>& names = {});

// True when person `a` is kept out of person `b`'s group by the dame check as
// the draw applies it (b placed by lot, a pinned or earlier by lot, a on b's
// list), or the other way round.
bool Kept_apart(const Model& m, int a, int b);

// The same roster with every pin turned into a place by lot and every dame
// list emptied: the reference a large roster is compared with.
void Strip_constraints(const int16_t* roster, int16_t* roster_out, int16_t* dame_out);

// ---- Repeated draws ---------------------------------------------------------

struct Tally {
    int draws = 0;
    int all_seated = 0, attempts_spent = 0, time_limit = 0, no_result = 0, other = 0;
    std::vector<double> ms;               // time of each draw, milliseconds
    // Over the draws that seated everybody: how often person i sat in row g
    // (in_group[i * rows + g]) and how often persons i and j shared a group
    // (together[i * n + j], kept for i < j and mirrored).
    int n = 0, rows = 0;
    std::vector<uint32_t> in_group;
    std::vector<uint32_t> together;
    // Draws reported 77 in which someone who takes part was missing (a
    // Seat_total below the number taking part); they are not counted above.
    int incomplete = 0;
    int seated = 0;                       // draws counted in in_group/together
};

Tally New_tally(const Model& m);

// Adds one draw: result is the 330 elements, or null for a null result.
void Tally_add(Tally& t, const Model& m, const int16_t* result, double ms);

// One draw: fills result[0..330) and returns true, or returns false for a
// null result.
using Draw_once = std::function<bool(int16_t* result)>;

// Performs `draws` draws through `draw`, timing each, and tallies them.
Tally Run_series(const Model& m, int draws, const Draw_once& draw);

// Share of draws that seated everybody in row g, of pair (i, j).
double Share(const Tally& t, int i, int g);
double Pair_rate(const Tally& t, int i, int j);

// The p-th percentile (0..100, nearest rank) of the draw times; 0 when empty.
double Percentile_ms(const Tally& t, double p);

// ---- The exact distribution of a small roster -------------------------------

struct Exact {
    bool done = false;
    std::string why_not;          // when not done
    double valid_seatings = 0;    // how many valid seatings there are
    double attempt_success = 0;   // chance that one attempt of the draw seats everybody
    // Shares under the uniform distribution over valid seatings and under
    // the draw's own law (one attempt, given that it seated everybody), laid
    // out as in Tally: [i * rows + g] and [i * n + j].
    std::vector<double> uniform_share, draw_share;
    std::vector<double> uniform_pair, draw_pair;
};

// Counts every valid seating and the draw's chance of each (at most
// Exact_participant_max people and node_budget steps of the count;
// otherwise why_not says which limit was hit).
Exact Enumerate(const Model& m, uint64_t node_budget = 4'000'000);

// ---- Comparison with a reference --------------------------------------------

struct Cell_diff {
    int i = 0, g = 0;
    double measured = 0, reference = 0, z = 0;
    double diff() const { return measured - reference; }
};
struct Pair_diff {
    int i = 0, j = 0;
    double measured = 0, reference = 0, z = 0;
    double diff() const { return measured - reference; }
};

struct Comparison {
    bool exact = false;           // reference is the exact uniform distribution
    std::string reference;        // what the reference is, in words
    int draws = 0;                // draws that seated everybody (measured)
    int reference_draws = 0;      // same, for a sampled reference
    std::vector<double> ref_share, ref_pair;   // as Tally's layout
    Cell_diff worst_cell;         // largest |measured - reference| share
    Pair_diff worst_pair;         // largest |measured - reference| pair rate
    // Exact reference only: Pearson's chi-square of the measured counts
    // against the uniform expectation, over person x group cells and over
    // pairs (together / apart), with their degrees of freedom.  Participants
    // are not independent of one another, so these are a yardstick (about df
    // for a uniform draw), not an exact test.  Cells the uniform distribution
    // rules out but the draw produced are counted in impossible.
    double chi2_groups = 0, chi2_pairs = 0;
    int df_groups = 0, df_pairs = 0;
    int impossible = 0;
    // Exact reference only: the largest gap between the draw's own law and
    // the uniform distribution, free of sampling noise.
    // Not shown when the draws were made in an order drawn afresh each time:
    // the law computed is that of the roster's own order.
    Cell_diff law_worst_cell;
    Pair_diff law_worst_pair;
    bool law_shown = true;
    // The pairs (and lot cells) ranked by measured - reference: most over-
    // and most under-represented first.  With a sampled reference, what the
    // rules change directly is left out of the ranking and of the largest
    // gaps: pairs kept apart or both pinned, pinned persons' cells, and the
    // cells of groups a pinned person keeps a participant out of.
    std::vector<Pair_diff> over, under;
    std::vector<Cell_diff> cells_over, cells_under;
};

Comparison Compare_exact(const Model& m, const Tally& t, const Exact& e, int top = 10);
Comparison Compare_reference(const Model& m, const Tally& t, const Tally& ref, int top = 10);

// ---- The whole measurement --------------------------------------------------

// Loads a roster and its dame lists into the library (Sanka, Dame_hyo).
using Load_arrays = std::function<bool(const int16_t* roster, const int16_t* dame)>;

struct Measurement {
    Model model;
    Tally tally;
    Exact exact;             // tried for rosters up to Exact_participant_max
    Tally reference;         // drawn when the exact distribution was not computed
    Comparison comparison;
    bool compared = false;
    std::string no_comparison;  // why, when not compared
};

// Loads the roster, draws it `draws` times and compares: with the exact
// distribution when the roster is small enough, otherwise with as many draws
// of Strip_constraints(roster), after which the roster itself is loaded again.
Measurement Measure(const int16_t* roster, const int16_t* dame, const std::vector<std::string>& names,
                    int draws, const Load_arrays& load, const Draw_once& draw);

// ---- Reports ----------------------------------------------------------------

// The readable summary --repeat prints.
std::string Text_report(const Model& m, const Tally& t, const Comparison* c);

// One self-contained HTML page: no network, no outside script.  The page's
// own inline script builds the heat map and the pair table from the data
// embedded in it.
std::string Html_report(const Model& m, const Tally& t, const Comparison* c,
                        const std::string& title);

}  // namespace fairness
