/*
 * Tavrix1_rounds -- draws whole schedules of rounds for Tavrix1: groups in
 * which nobody meets the same person twice where the roster allows it, with
 * every participant's seats balanced over the schedule.
 *
 * The whole contract a host needs is in this header; it needs no other.
 * Tavrix1_rounds.dll ships beside Tavrix1.dll and shares no state with it:
 * a host may load either or both.
 *
 * Binding
 *   The library exports two functions by plain, undecorated name, in the
 *   64-bit build (x64 calling convention) and in the 32-bit build (stdcall:
 *   each function removes its own arguments; the names carry no "_" or
 *   "@N").  Bind them by name (GetProcAddress, or a VBA Declare).  Call them
 *   from one thread at a time; calls of either share one process-wide table
 *   and take no lock.  They never start a thread and keep nothing from one
 *   call to the next: every call draws afresh, from the system's random
 *   source, so no two calls give the same schedule.
 *
 *   SAFEARRAY* Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame,
 *                         SAFEARRAY** history, int32_t rounds, int32_t budget_ms);
 *   SAFEARRAY* Taisen_hyo_ex(SAFEARRAY** roster, SAFEARRAY** dame,
 *                            SAFEARRAY** history, SAFEARRAY** settings);
 *
 *   Both draw the same schedules from the same three arrays.  Taisen_hyo_ex
 *   takes its numbers in an array, so that it can take more of them, and
 *   returns more figures in a longer header; Taisen_hyo stays as it was.
 *
 * Inputs: roster, dame and history are one-dimensional SAFEARRAYs of 16-bit
 * integers (VT_I2), passed by reference, as Tavrix1.dll takes them.  Elements are addressed by position
 * from pvData, whatever lower bound the array declares: in a VBA array
 * dimensioned (1 To 207), subscript k is position k - 1.  A longer array is
 * read as far as it needs to be; the rest is ignored.
 *
 *   roster   at least 207 elements, in Sanka's layout (Tavrix1.h): marks at
 *            positions 1..200 (0 or below absent, 1 by lot, 10..509 pinned
 *            to group mark / 10 in every round), groups of four at 203, the
 *            groups of three after them at 204, the group count at 205.
 *            Positions 0, 201, 202 and 206 are not read.  Any other mark
 *            (2..9, 510 and above) seats nobody, so the roster cannot be
 *            seated: status TAVRIX1_ROUNDS_UNSEATED.
 *   dame     at least 3601 elements, in Dame_hyo's layout: participant n's
 *            list of up to 18 participant numbers at 18*(n-1)+1 .. 18*n.
 *            Unlike Anser, every entry binds both people: an entry on
 *            either one's list keeps the two apart in every drawn round.
 *   history  at least 1 + 400*H elements, the rounds already played:
 *            position 0                          H, the rounds played, 0..63
 *            position 1 + 400*(h-1) + 2*(n-1)    participant n's group in
 *                                                played round h, 0 absent
 *            the position after it               n's seat in that group,
 *                                                1..4, 0 not known
 *            Played rounds are counted as they were: their meetings count
 *            as meetings and their seats toward the balance.  A group
 *            outside 1..50, or a fifth member of a group (in participant
 *            order), is read as absent; a seat outside 1..4, or one already
 *            taken in that group, as not known.  None of these is refused.
 *   rounds   rounds to draw, 1 .. 64 - H.
 *   budget_ms  how long the search may take, in milliseconds; below 0 it is
 *            0 and above 600000 (ten minutes) it is 600000.  The search stops
 *            sooner once it can do no better.
 *   settings (Taisen_hyo_ex only, in place of rounds and budget_ms) a
 *            one-dimensional SAFEARRAY of 32-bit integers (VT_I4; in VBA an
 *            array of Long), passed by reference, addressed by position from
 *            pvData as the others.  It may be shorter than the positions
 *            below: a position past its end reads as 0.  Longer is ignored.
 *            TAVRIX1_SETTING_ROUNDS     0  rounds to draw, 1 .. 64 - H
 *            TAVRIX1_SETTING_BUDGET_MS  1  the budget in milliseconds,
 *                                          0 .. 600000 (not clamped: refused)
 *            TAVRIX1_SETTING_TABLES     2  table numbers: TAVRIX1_TABLES_ROTATE
 *                                          (0) renumbers each drawn round's
 *                                          groups (tables rotate), TAVRIX1_TABLES_FIXED
 *                                          (1) leaves them as drawn
 *            TAVRIX1_SETTING_PLANNED    3  reserved (the rounds planned in
 *                                          all); read as 0 whatever it holds
 *            TAVRIX1_SETTING_OBJECTIVE  4  reserved (what the search lowers);
 *                                          read as 0 whatever it holds
 *
 * What a schedule keeps, in every drawn round: every participant marked 1
 * or pinned is seated exactly once, pins in their groups, groups 1 .. 203's
 * count with four places and the following ones (to the group count) with
 * three, and no two people together whom a dame entry keeps apart.  Within
 * that it makes, in this order: the most times any pair meets as small as
 * it can, then the repeat meetings, then repeats in consecutive rounds; and
 * every participant's count of each seat as even as the groups allow.
 *
 * Result: a NEW one-dimensional VT_I2 SAFEARRAY, lower bound 0, unlocked, of
 * 8 + 400*rounds elements from Taisen_hyo and 16 + 400*rounds from
 * Taisen_hyo_ex.  Its header (H is TAVRIX1_ROUNDS_HEADER, 8, or
 * TAVRIX1_ROUNDS_EX_HEADER, 16):
 *   0  status: TAVRIX1_ROUNDS_NO_REPEAT   every round seats everybody, and no
 *                                          pair meets twice, history included
 *              TAVRIX1_ROUNDS_REPEATS     every round seats everybody; some
 *                                          pair meets again (element 2)
 *              TAVRIX1_ROUNDS_UNSEATED    a round could not be seated within
 *                                          the rules (element 6); every
 *                                          other element is then 0
 *   1  rounds drawn (= rounds)
 *   2  repeat meetings over the whole schedule, history included (a pair
 *      that met k times counts k - 1)
 *   3  the most times any pair met
 *   4  repeats in consecutive rounds: pairs that meet in a round and met in
 *      the round before it
 *   5  seat spread: over participants and seats, the most minus the fewest
 *      times one participant sat in one seat
 *   6  the round (history included, counted from 1) that could not be
 *      seated, or 0
 *   7  0
 *   Taisen_hyo_ex only:
 *   8  the most repeat meetings that any one participant has (over their
 *      partners, k - 1 for each met k times), history included
 *   9  over the participants by lot (mark 1), the most minus the fewest
 *      rounds in a group of exactly three people, history included
 *   10 table stays: participant-rounds at the same table as in the round
 *      before, over the whole schedule, history included
 *   11 the most times one participant sat at one table, history included
 *   12..15  0
 *   Then, for both:
 *   H + 400*(r-1) + 2*(n-1)   participant n's group in drawn round r, 0 absent
 *   the element after it      n's seat in it, 1..4 (1..3 in a group of three)
 *
 * Ownership
 *   - Input arrays stay the host's: they are read during the call, never
 *     locked, changed or kept.
 *   - The array either export returns belongs to the caller, who destroys
 *     it with SafeArrayDestroy (VBA does so when it takes it over).  It
 *     stays valid after the library is unloaded.  Every call returns a new
 *     array.
 *
 * Refusals: either export returns NULL, and nothing needs freeing, when
 *   - an input array cannot be read safely, exactly as Sanka and Dame_hyo
 *     refuse one: a null reference or descriptor, null data, no dimension,
 *     elements that are not 2 bytes wide, or fewer elements than needed;
 *   - history's position 0 is not in 0..63, or the history holds fewer than
 *     1 + 400*H elements;
 *   - rounds is not in 1 .. 64 - H;
 *   - (Taisen_hyo_ex) settings cannot be read safely: a null reference or
 *     descriptor, not one dimension, elements that are not 4 bytes wide or
 *     (as its descriptor says) not VT_I4, or null data under elements;
 *     or its round count is not in 1 .. 64 - H, its budget not in
 *     0 .. 600000, or its table numbering neither 0 nor 1;
 *   - the system's random source failed, or no result array could be built.
 *   The inputs are checked in the order roster, dame, history, then rounds
 *   (Taisen_hyo) or settings and its values in position order
 *   (Taisen_hyo_ex); for the first that is refused, one line saying why
 *   ("Tavrix1_rounds: <export> refused the <what>: <why>. ...") goes to the
 *   debugger output channel (OutputDebugStringA).  The exports send nothing
 *   else there: unlike Sanka and Dame_hyo they do not trace what they got.
 *
 * Time: either returns within its budget plus one step of the search, on
 * the caller's thread.  A host with a user interface waits that long; give
 * a budget it can afford.
 */
#ifndef TAVRIX1_ROUNDS_H
#define TAVRIX1_ROUNDS_H

#include <stdint.h>

#if defined(_WIN32)
#include <windows.h>
#include <oleauto.h>
#else
#include "platform/linux/Standin_oleauto.h" /* native test build only */
#endif

/* Linkage and calling convention, the same as Tavrix1.h's (the two headers
 * may be included together, in either order). */
#if defined(_WIN32)
#define TAVRIX1_CALL __stdcall /* ignored by the x64 compilers */
#if defined(TAVRIX1_BUILDING)
#define TAVRIX1_LINKAGE /* exported by name through the .def */
#else
#define TAVRIX1_LINKAGE __declspec(dllimport)
#endif
#else
#define TAVRIX1_CALL
#define TAVRIX1_LINKAGE __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define TAVRIX1_EXTERN extern "C"
#else
#define TAVRIX1_EXTERN extern
#endif

#define TAVRIX1_API(type) TAVRIX1_EXTERN TAVRIX1_LINKAGE type TAVRIX1_CALL

/* The history array: H at position 0, then 400 elements per played round. */
#define TAVRIX1_HISTORY_ROUND_ELEMENTS 400
/* Rounds in one schedule, played and drawn together. */
#define TAVRIX1_ROUNDS_MAX 64
/* The result array: 8 header elements (16 from Taisen_hyo_ex), then 400
 * per drawn round. */
#define TAVRIX1_ROUNDS_HEADER 8
#define TAVRIX1_ROUNDS_EX_HEADER 16

/* Positions in the result's header. */
#define TAVRIX1_ROUNDS_STATUS 0
#define TAVRIX1_ROUNDS_DRAWN 1
#define TAVRIX1_ROUNDS_REPEAT_MEETINGS 2
#define TAVRIX1_ROUNDS_MOST_MET 3
#define TAVRIX1_ROUNDS_CONSECUTIVE 4
#define TAVRIX1_ROUNDS_SEAT_SPREAD 5
#define TAVRIX1_ROUNDS_UNSEATED_ROUND 6
/* Taisen_hyo_ex's header goes on. */
#define TAVRIX1_ROUNDS_PERSON_REPEATS_MOST 8
#define TAVRIX1_ROUNDS_THREE_SPREAD 9
#define TAVRIX1_ROUNDS_TABLE_STAY 10
#define TAVRIX1_ROUNDS_TABLE_MOST 11

/* Positions in Taisen_hyo_ex's settings array. */
#define TAVRIX1_SETTING_ROUNDS 0
#define TAVRIX1_SETTING_BUDGET_MS 1
#define TAVRIX1_SETTING_TABLES 2
#define TAVRIX1_SETTING_PLANNED 3
#define TAVRIX1_SETTING_OBJECTIVE 4

/* Values at TAVRIX1_SETTING_TABLES. */
#define TAVRIX1_TABLES_ROTATE 0
#define TAVRIX1_TABLES_FIXED 1

/* Statuses at TAVRIX1_ROUNDS_STATUS. */
#define TAVRIX1_ROUNDS_NO_REPEAT 77
#define TAVRIX1_ROUNDS_REPEATS 88
#define TAVRIX1_ROUNDS_UNSEATED 55

/* The budget's range in milliseconds; a budget outside it is taken as its end. */
#define TAVRIX1_ROUNDS_BUDGET_MAX_MS 600000

/* Draws `rounds` rounds after those in `history` and returns a new result
 * array, which the caller destroys; or NULL.  Each array argument is the
 * address of the host's array pointer. */
TAVRIX1_API(SAFEARRAY*) Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame, SAFEARRAY** history, int32_t rounds,
                                    int32_t budget_ms);

/* The same from the round count, budget and table numbering in `settings`;
 * a new result array with the longer header, which the caller destroys; or
 * NULL. */
TAVRIX1_API(SAFEARRAY*) Taisen_hyo_ex(SAFEARRAY** roster, SAFEARRAY** dame, SAFEARRAY** history,
                                       SAFEARRAY** settings);

#endif /* TAVRIX1_ROUNDS_H */
