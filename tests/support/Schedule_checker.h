// The schedule checker: reads a schedule problem and a returned schedule in
// the arrays of the companion export (schedule/host/Tavrix1_rounds.h) and says
// what is wrong with the schedule, one readable line per fault.  It shares no
// code with the schedule engine: every rule and every count is worked out
// here again from the arrays alone.  Plain C++, no test framework, so a host
// test under Wine, a fuzzer or a bench can use it as well as GoogleTest.
//
// What it checks, for every drawn round r (1 .. rounds):
//   - taking part: every participant with mark 1 (by lot) or 10..509 (pinned
//     to group mark / 10) has a group and a seat; everybody else has neither;
//   - groups: only groups that have places (1 .. Four_groups have four, the
//     next ones up to Group_count three when Three_groups > 0); nobody by lot
//     outside groups 1 .. Group_count; no group above its places;
//   - pins: a pinned participant is in their group in every round;
//   - avoid lists, both ways: nobody in a group with someone on their own list
//     or on whose list they are (entries 1..200; others name nobody), pinned
//     or not (two people pinned to one group who keep apart make the roster
//     one that cannot be seated);
//   - seats: 1 .. the group's places, distinct within each group;
// and over the whole schedule (history rounds, then drawn rounds) it counts
// again, and compares with the header of the result:
//   - repeats: a pair that met k times counts k - 1;
//   - most met: the most times any pair met (0 when no pair ever met);
//   - consecutive: pairs that met in round r and again in round r + 1;
//   - seat spread: for each participant, over the seats that count for them,
//     most times in one seat minus fewest; the largest over participants.
//     The seats that count are every seat of every group (1..4 in a group of
//     four places, 1..3 in a group of three) that the participant sat in with
//     a known seat, and any seat they held.  History seat 0 (not known) counts
//     for nothing.
//   - with the longer header of Taisen_hyo_ex (16 elements): the most
//     repeats of one participant (over their partners, a pair that met k
//     times counting k - 1); the spread of rounds at a table of three: over
//     the participants by lot (mark 1; the pinned sit where they are pinned),
//     most minus fewest rounds in a group of exactly three people, history
//     included (0 when nobody is by lot); table stays,
//     the (participant, round) with the same group, not 0, as in the round
//     before; and the most rounds one participant sat in one group (group
//     numbers 1..50 count, whatever the roster sets up); elements 12..15 0
//     (for an evening or a round by standings, Evening_faults' to check);
//   - status: 77 when no pair met twice, 88 when some did (every round then
//     seated in full, header element 1 the rounds drawn, element 6 zero);
//     55 names a drawn round that could not be seated, and then header
//     elements 1..5 and every drawn round hold only zeros, as the export
//     returns them.  Whether the roster could have been seated after all is
//     not for the checker to tell.
// A history group names any group 1..50, whatever the roster sets up.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The problem, as the host hands it to the export.  Spans take a vector or a
// safe array's data with its element count alike.
struct Schedule_problem {
    std::span<const int16_t> roster;   // Sanka's layout: at least 207 elements
    std::span<const int16_t> dame;     // Dame_hyo's layout: at least 3601 elements
    std::span<const int16_t> history;  // [0] = H, then 400 per round: group, seat per participant
    int rounds = 0;                    // rounds drawn
    int header = 8;                    // the result's header: 8 (Taisen_hyo) or 16 (Taisen_hyo_ex)
    bool evening = false;              // settings[4] 1 or 2: header elements 12..15 are Evening_faults' to check
};

// Every fault found, one line each; empty when the schedule is sound.
// `result` is the export's result array: problem.header elements, then 400
// per drawn round.
std::vector<std::string> Schedule_faults(const Schedule_problem& problem, std::span<const int16_t> result);

// An evening of a season (Taisen_hyo_ex with settings[4] = 1) or a round by
// standings (settings[4] = 2): what the
// result's header says of the one round drawn, counted again from the
// problem and the settings alone.  The past of each pair is the settings'
// pair entries when settings[5] gives some (5 elements each from position
// 16: participant a, participant b, meetings, weighed meetings, 1 if
// together on the last evening both attended), else the history's rounds:
// a pair's last evening is the last round in which both have a group.
//   [12] pairs seated together who sat together on their last evening;
//   [13] the most past meetings of a pair seated together;
//   [14] pairs seated together who had met before;
//   [15] with settings[4] 2 (by standings), the sum over groups of the
//        highest minus the lowest rank (ranks after the pair entries, one
//        per participant 1..200; 0 counts as 201), else 0.
// By standings also: of two groups with the same places and nobody pinned
// in either, the one with the lower number holds the better best rank.
// `result` is the export's: 16 header elements, then the round.  Faults in
// the round itself are Schedule_faults' to find.
std::vector<std::string> Evening_faults(const Schedule_problem& problem, std::span<const int32_t> settings,
                                        std::span<const int16_t> result);
