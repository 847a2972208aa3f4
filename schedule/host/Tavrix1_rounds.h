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
 *   The library exports its functions by plain, undecorated name, in the
 *   64-bit build (x64 calling convention) and in the 32-bit build (stdcall:
 *   the function removes its own arguments; the name carries no "_" or
 *   "@N").  Bind them by name (GetProcAddress, or a VBA Declare).  Call
 *   Taisen_hyo from one thread at a time; calls share one process-wide table
 *   and take no lock.  It never starts a thread and keeps nothing from one
 *   call to the next: every call draws afresh, from the system's random
 *   source, so no two calls give the same schedule.  Taisen_hyo_progress
 *   (at the end of this header) may be called from any thread at any time,
 *   also while Taisen_hyo runs on another.
 *
 *   SAFEARRAY* Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame,
 *                         SAFEARRAY** history, int32_t rounds, int32_t budget_ms);
 *
 * Inputs: one-dimensional SAFEARRAYs of 16-bit integers (VT_I2), passed by
 * reference, as Tavrix1.dll takes them.  Elements are addressed by position
 * from pvData, whatever lower bound the array declares: in a VBA array
 * dimensioned (1 To 207), subscript k is position k - 1.  A longer array is
 * read as far as it needs to be; the rest is ignored.
 *
 *   roster   at least 207 elements, in Sanka's layout (Tavrix1.h): marks at
 *            positions 1..200 (0 or below absent, 1 by lot, 10..509 pinned
 *            to group mark / 10 in every round), groups of four at 203, the
 *            group count at 205.  Position 204 is a switch, not a count:
 *            above 0, the groups after the fours up to the group count have
 *            three places; 0 or below, they have none.  A count at 203 or
 *            205 below 0 is taken as 0, above 50 as 50.
 *            Positions 0, 201, 202 and 206 are not read.  Any other mark
 *            (2..9, 510 and above) seats nobody, so the roster cannot be
 *            seated: status TAVRIX1_ROUNDS_UNSEATED.
 *   dame     at least 3601 elements, in Dame_hyo's layout: participant n's
 *            list of up to 18 participant numbers at 18*(n-1)+1 .. 18*n.
 *            Unlike Anser, every entry binds both people: an entry on
 *            either one's list keeps the two apart in every drawn round.
 *            An entry of 0, below 0, above 200, or of the list's own
 *            participant keeps nobody apart.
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
 *
 * What a schedule keeps, in every drawn round: every participant marked 1
 * or pinned is seated exactly once, pins in their groups, groups 1 .. 203's
 * count with four places and the following ones (to the group count) with
 * three, and no two people together whom a dame entry keeps apart.  Within
 * that it makes, in this order: the most times any pair meets as small as
 * it can, then the repeat meetings, then repeats in consecutive rounds; and
 * every participant's count of each seat as even as the groups allow.
 *
 * Result: a NEW one-dimensional VT_I2 SAFEARRAY of 8 + 400*rounds elements,
 * lower bound 0, unlocked:
 *   0  status: TAVRIX1_ROUNDS_NO_REPEAT   every round seats everybody, and no
 *                                          pair meets twice, history included
 *              TAVRIX1_ROUNDS_REPEATS     every round seats everybody; some
 *                                          pair meets again (element 2)
 *              TAVRIX1_ROUNDS_UNSEATED    a round could not be seated within
 *                                          the rules (element 6); elements
 *                                          1..5 and every round are then 0
 *   1  rounds drawn (= rounds)
 *   2  repeat meetings over the whole schedule, history included (a pair
 *      that met k times counts k - 1)
 *   3  the most times any pair met
 *   4  repeats in consecutive rounds: pairs that meet in a round and met in
 *      the round before it
 *   5  seat spread: for each participant, the most minus the fewest times
 *      they sat in one seat, over the seats of the largest group they sat
 *      in with a known seat (1..4 once in a group of four, 1..3 when only
 *      ever in groups of three) and any seat they held, played rounds
 *      included (a played round's group has the places the roster gives
 *      it, four where it sets up none; a seat 0 counts for nothing); then
 *      the largest of these over participants, 0 when nobody has a seat
 *   6  the round (history included, counted from 1) that could not be
 *      seated, or 0
 *   7  0
 *   8 + 400*(r-1) + 2*(n-1)   participant n's group in drawn round r, 0 absent
 *   the element after it      n's seat in it, 1..4 (1..3 in a group of three),
 *                             0 absent
 *
 * Ownership
 *   - Input arrays stay the host's: they are read during the call, never
 *     locked, changed or kept.
 *   - The array Taisen_hyo returns belongs to the caller, who destroys it
 *     with SafeArrayDestroy (VBA does so when it takes it over).  It stays
 *     valid after the library is unloaded.  Every call returns a new array.
 *
 * Refusals: Taisen_hyo returns NULL, and nothing needs freeing, when
 *   - an input array cannot be read safely, exactly as Sanka and Dame_hyo
 *     refuse one: a null reference or descriptor, null data, no dimension,
 *     elements that are not 2 bytes wide, or fewer elements than needed;
 *   - history's position 0 is not in 0..63, or the history holds fewer than
 *     1 + 400*H elements;
 *   - rounds is not in 1 .. 64 - H;
 *   - the system's random source failed, or no result array could be built.
 *   The arrays are checked in the order roster, dame, history, rounds; for
 *   the first that is refused, one line saying why goes to the debugger
 *   output channel (OutputDebugStringA).  Taisen_hyo sends nothing else
 *   there: unlike Sanka and Dame_hyo it does not trace what it received.
 *
 * Time: Taisen_hyo returns within budget_ms plus one step of the search,
 * on the caller's thread.  A host with a user
 * interface waits that long; give a budget it can afford.
 *
 * Progress: int32_t Taisen_hyo_progress(int32_t* figures, int32_t count)
 *   For a host that calls Taisen_hyo on a thread of its own and shows, on
 *   another, how the search is getting on.  Writes the first `count` of
 *   these figures (at most TAVRIX1_PROGRESS_FIGURES) to figures[0..] and
 *   returns how many it wrote; 0, writing nothing, for a null pointer or a
 *   count of 0 or below:
 *     0  1 while a call of Taisen_hyo is drawing, else 0
 *     1  calls of Taisen_hyo that have begun to draw since the DLL was
 *        loaded (a refused call draws nothing and is not counted)
 *     2  milliseconds since the call under way began to draw, or the
 *        length of the last one once it has returned; 0 before any
 *     3  1 once the call under way (or the last one) has a schedule within
 *        the rules, else 0
 *     4  that schedule's most times any pair met, as result element 3
 *     5  its repeat meetings, as result element 2 (at most 65535)
 *   While a call runs its best only gets better, in the order of the
 *   search (fewer most met, then fewer repeats); the result it returns has
 *   the figures of its last best.  Each figure is read whole, but not
 *   all at one instant: just as a call ends, figures 0 and 2 may be of the
 *   call under way and figures 3 to 5 of the one before.  The function
 *   reads only aligned 32-bit words, takes no lock, allocates nothing and
 *   calls nothing but the millisecond tick (GetTickCount).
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
/* The result array: 8 header elements, then 400 per drawn round. */
#define TAVRIX1_ROUNDS_HEADER 8

/* Positions in the result's header. */
#define TAVRIX1_ROUNDS_STATUS 0
#define TAVRIX1_ROUNDS_DRAWN 1
#define TAVRIX1_ROUNDS_REPEAT_MEETINGS 2
#define TAVRIX1_ROUNDS_MOST_MET 3
#define TAVRIX1_ROUNDS_CONSECUTIVE 4
#define TAVRIX1_ROUNDS_SEAT_SPREAD 5
#define TAVRIX1_ROUNDS_UNSEATED_ROUND 6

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

/* Figures of Taisen_hyo_progress. */
#define TAVRIX1_PROGRESS_FIGURES 6
#define TAVRIX1_PROGRESS_RUNNING 0
#define TAVRIX1_PROGRESS_CALLS 1
#define TAVRIX1_PROGRESS_ELAPSED_MS 2
#define TAVRIX1_PROGRESS_BEST_KNOWN 3
#define TAVRIX1_PROGRESS_MOST_MET 4
#define TAVRIX1_PROGRESS_REPEAT_MEETINGS 5

/* How the call of Taisen_hyo under way, or the last one, is getting on: see
 * "Progress" above.  Any thread, any time. */
TAVRIX1_API(int32_t) Taisen_hyo_progress(int32_t* figures, int32_t count);

#endif /* TAVRIX1_ROUNDS_H */
