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
 *   The library exports its functions by plain, undecorated names, in the
 *   64-bit build (x64 calling convention) and in the 32-bit build (stdcall:
 *   each function removes its own arguments; the names carry no "_" or
 *   "@N").  Bind them by name (GetProcAddress, or a VBA Declare).  Call
 *   Taisen_hyo, Taisen_hyo_ex and Taisen_hyo_sheet from one thread at a
 *   time; calls of any of them share one process-wide table and take no
 *   lock.  They never start a thread and keep nothing from one call to the
 *   next: every call draws afresh, from the system's random source, so no
 *   two calls give the same schedule.  Taisen_hyo_progress (at the end of
 *   this header) may be called from any thread at any time, also while one
 *   of them runs on another.
 *
 *   SAFEARRAY* Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame,
 *                         SAFEARRAY** history, int32_t rounds, int32_t budget_ms);
 *   SAFEARRAY* Taisen_hyo_ex(SAFEARRAY** roster, SAFEARRAY** dame,
 *                            SAFEARRAY** history, SAFEARRAY** settings);
 *
 *   Both draw the same schedules from the same three arrays.  Taisen_hyo_ex
 *   takes its numbers in an array, so that it can take more of them, and
 *   returns more figures in a longer header; Taisen_hyo stays as it was.
 *   A third export, Taisen_hyo_sheet, draws from a spreadsheet's cells
 *   (see "From a sheet" below); it shares the same table.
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
 *                                          groups (Table numbers, below);
 *                                          TAVRIX1_TABLES_FIXED
 *                                          (1) leaves them as drawn; a
 *                                          round by standings is always
 *                                          left as drawn (group 1 the
 *                                          leaders), whatever this holds
 *            TAVRIX1_SETTING_PLANNED    3  reserved (the rounds planned in
 *                                          all); read as 0 whatever it holds
 *            TAVRIX1_SETTING_OBJECTIVE  4  what the search lowers:
 *                                          TAVRIX1_OBJECTIVE_ROUNDS (0) the
 *                                          rounds of a tournament, as
 *                                          Taisen_hyo; TAVRIX1_OBJECTIVE_EVENING
 *                                          (1) one evening of a season
 *                                          (below); TAVRIX1_OBJECTIVE_STANDINGS
 *                                          (2) one round by standings
 *                                          (below): position 0 must be 1
 *            TAVRIX1_SETTING_PAIRS      5  for an evening or by standings,
 *                                          P, the pair entries from position
 *                                          16, 0 .. 19900; else not read
 *            6..15                         read as 0 whatever they hold
 *            16 + 5*(i-1) ..              pair entry i (1..P), five elements:
 *                                          participants a and b (1..200,
 *                                          a != b), their meetings (0..65535),
 *                                          their weighed meetings (0..16777216)
 *                                          and 1 if they sat together on the
 *                                          last evening that both attended,
 *                                          else 0.  A pair given twice takes
 *                                          its last entry; a pair not given
 *                                          has never met.
 *            16 + 5*P + (n-1)             by standings: participant n's rank
 *                                          (n = 1..200; the array holds all
 *                                          200), 1 the leader, 0..200; 0 not
 *                                          ranked (after everybody ranked)
 *
 * A round by standings (TAVRIX1_OBJECTIVE_STANDINGS): one round, the past
 * read as for an evening.  Within the rules it makes, in this order: the
 * fewest pairs seated together who met before; the least sum over tables
 * of the highest minus the lowest rank at the table; the evening's third
 * measure.  Then the groups by lot without anyone pinned are numbered, among
 * groups of the same places, in the order of the best rank each holds:
 * group 1 the leaders.  Position 2 is not read: a round by standings
 * keeps these numbers, and its tables do not rotate.
 *
 * An evening of a season (TAVRIX1_OBJECTIVE_EVENING): one round drawn for
 * a club after a history of any length.  The history array holds only the
 * recent rounds (up to 63), which count toward the seats and the figures
 * at 2..5 and 10..11; what the evening weighs is each pair's past over the
 * whole season: the pair entries when P > 0, else worked out from the
 * history array itself.  A host with the whole season works the entries
 * out by one rule (schedule/Evening_past.h): over the evenings both
 * attended, oldest first, meetings count the evenings they sat together,
 * weighed meetings add TAVRIX1_RECENT_UNIT * 2^(-age/8) for each of them,
 * age 0 the last evening played (1024, 939, 861, 790, 724, 664, 609, 558
 * for ages 0..7, halved for every 8 more, 0 from 88 on), and the last
 * flag is whether they sat together on the last of those evenings.  Within
 * the rules the evening makes, in this order:
 *   1. the fewest pairs seated together who sat together on the last
 *      evening both attended (none, wherever the rules allow it);
 *   2. the most past meetings of any pair seated together as low as it can;
 *   3. the sum, over the pairs seated together, of 1024 * meetings +
 *      weighed meetings as low as it can (recent meetings weigh up to twice
 *      as much as old ones);
 * and seats as even as the groups allow over the history array's rounds.
 * It stops when no pair seated together has met before, when its search
 * has settled, or at the budget.
 *
 * What a schedule keeps, in every drawn round: every participant marked 1
 * or pinned is seated exactly once, pins in their groups, groups 1 .. 203's
 * count with four places and the following ones (to the group count) with
 * three, and no two people together whom a dame entry keeps apart.  Within
 * that it makes, in this order: the most times any pair meets as small as
 * it can, then the repeat meetings, then repeats in consecutive rounds; and
 * every participant's count of each seat as even as the groups allow.
 *
 * Table numbers: a group's number is its table.  Unless Taisen_hyo_ex is
 * told TAVRIX1_TABLES_FIXED, the search's groups of each drawn round are
 * then renumbered among the tables of their own size (a group of four keeps
 * a number 1 .. 203's count, a group of three one after them), and a group
 * holding someone pinned keeps its pinned number.  The numbering makes,
 * in this order: as few people as can be at the table they sat at in the
 * round before (the first drawn round against the last played), and each
 * participant's rounds at any one table, played ones included, as few as
 * it can.  Who meets whom does not change.  With 8 tables of one size or
 * more and no pin, nobody stays at their table.  Numbering takes a few
 * tens of milliseconds at most, after the search's budget.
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
 *   Taisen_hyo_ex only:
 *   8  the most repeat meetings that any one participant has (over their
 *      partners, k - 1 for each met k times), history included
 *   9  over the participants by lot (mark 1), the most minus the fewest
 *      rounds in a group of exactly three people, history included
 *   10 table stays: participant-rounds at the same table as in the round
 *      before, over the whole schedule, history included
 *   11 the most times one participant sat at one table, history included
 *   for an evening (else 0), over the pairs seated together in it:
 *   12 the pairs who sat together on the last evening both attended
 *   13 the most past meetings of one of them (up to 32767)
 *   14 the pairs who had met before
 *   15 by standings, the sum over groups of the highest minus the lowest
 *      rank (0 not ranked counts as 201); else 0
 *   Then, for both:
 *   H + 400*(r-1) + 2*(n-1)   participant n's group in drawn round r, 0 absent
 *   the element after it      n's seat in it, 1..4 (1..3 in a group of three),
 *                             0 absent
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
 *     0 .. 600000, or its table numbering neither 0 nor 1, its objective
 *     not 0, 1 or 2; for an evening or by standings: its round count not 1, P not in
 *     0 .. 19900, the array shorter than 16 + 5*P, or an entry out of the
 *     ranges above; by standings also the array shorter than
 *     16 + 5*P + 200, or a rank not in 0..200;
 *   - the system's random source failed, or no result array could be built.
 *   The inputs are checked in the order roster, dame, history, then rounds
 *   (Taisen_hyo) or settings and its values in position order
 *   (Taisen_hyo_ex); for the first that is refused, one line saying why
 *   ("Tavrix1_rounds: <export> refused the <what>: <why>. ...") goes to the
 *   debugger output channel (OutputDebugStringA).  The exports send nothing
 *   else there: unlike Sanka and Dame_hyo they do not trace what they got.
 *
 * Time: either returns within its budget plus one step of the search and
 * the table numbering, on the caller's thread.  A host with a user interface waits that long; give
 * a budget it can afford.
 *
 * Progress: int32_t Taisen_hyo_progress(int32_t* figures, int32_t count)
 *   For a host that calls Taisen_hyo or Taisen_hyo_ex on a thread of its own and shows, on
 *   another, how the search is getting on.  Writes the first `count` of
 *   these figures (at most TAVRIX1_PROGRESS_FIGURES) to figures[0..] and
 *   returns how many it wrote; 0, writing nothing, for a null pointer or a
 *   count of 0 or below:
 *     0  1 while a call of Taisen_hyo or Taisen_hyo_ex is drawing, else 0
 *     1  calls of either that have begun to draw since the DLL was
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
#define TAVRIX1_ROUNDS_EVENING_LAST 12
#define TAVRIX1_ROUNDS_EVENING_MOST 13
#define TAVRIX1_ROUNDS_EVENING_AGAIN 14
#define TAVRIX1_ROUNDS_STANDINGS_SPREAD 15

/* Positions in Taisen_hyo_ex's settings array. */
#define TAVRIX1_SETTING_ROUNDS 0
#define TAVRIX1_SETTING_BUDGET_MS 1
#define TAVRIX1_SETTING_TABLES 2
#define TAVRIX1_SETTING_PLANNED 3
#define TAVRIX1_SETTING_OBJECTIVE 4
#define TAVRIX1_SETTING_PAIRS 5
/* The pair entries of an evening: from position 16, five elements each. */
#define TAVRIX1_SETTINGS_PAIR_BASE 16
#define TAVRIX1_PAIR_ELEMENTS 5
#define TAVRIX1_PAST_MET_MAX 65535
#define TAVRIX1_PAST_WEIGHED_MAX 16777216
#define TAVRIX1_RECENT_UNIT 1024

/* Values at TAVRIX1_SETTING_OBJECTIVE. */
#define TAVRIX1_OBJECTIVE_ROUNDS 0
#define TAVRIX1_OBJECTIVE_EVENING 1
#define TAVRIX1_OBJECTIVE_STANDINGS 2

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

/* Figures of Taisen_hyo_progress. */
#define TAVRIX1_PROGRESS_FIGURES 6
#define TAVRIX1_PROGRESS_RUNNING 0
#define TAVRIX1_PROGRESS_CALLS 1
#define TAVRIX1_PROGRESS_ELAPSED_MS 2
#define TAVRIX1_PROGRESS_BEST_KNOWN 3
#define TAVRIX1_PROGRESS_MOST_MET 4
#define TAVRIX1_PROGRESS_REPEAT_MEETINGS 5

/* How the call of Taisen_hyo or Taisen_hyo_ex under way, or the last one, is getting on: see
 * "Progress" above.  Any thread, any time. */
TAVRIX1_API(int32_t) Taisen_hyo_progress(int32_t* figures, int32_t count);

/*
 * ---- From a sheet: Taisen_hyo_sheet --------------------------------------
 *
 *   SAFEARRAY* Taisen_hyo_sheet(SAFEARRAY** roster, SAFEARRAY** history,
 *                               SAFEARRAY** settings, SAFEARRAY** messages,
 *                               int32_t* status);
 *
 * Draws a schedule from a roster as a spreadsheet holds it, with the roster
 * rules of tavrix-draw (doc/draw.md): the same columns, the same checks, the
 * same messages, with the sheet's row numbers ("row 7: ...") where
 * tavrix-draw names a line of its file.  Bound and called like Taisen_hyo
 * (plain name, stdcall in the 32-bit build, one thread at a time).
 *
 * Inputs, each the address of the host's array pointer; none is locked,
 * changed or kept:
 *   roster    the values of a range: a two-dimensional VT_VARIANT array
 *             (what Excel's Range.Value gives, or a VBA array Dim'd As
 *             Variant), any lower bounds, the first subscript the row.  Its
 *             first row that holds anything is the header: name, and
 *             optionally club, group (a pin), avoid (names separated by
 *             ';'), in any order and case; other columns are ignored.  A
 *             cell may be a text (VT_BSTR), a number (VT_R8, VT_I2, VT_I4,
 *             ...; 2.0 reads as "2"), TRUE/FALSE (VT_BOOL), empty (VT_EMPTY,
 *             VT_NULL), a date (VT_DATE, read as YYYY-MM-DD) or an error
 *             (VT_ERROR: #N/A, #REF!, ...).  An error in a column of the
 *             roster is an error of its row; elsewhere it is ignored, as is
 *             every cell of an unknown column.  Rows after the last one that
 *             holds anything are ignored, so a range may run on below the
 *             table; rows without anything inside it are skipped.
 *   history   the rounds already played, in the shape of the result below
 *             (a header with round, table (or group), name, and optionally
 *             seat; club and other columns are ignored), perhaps the results
 *             of several calls one below the other, headers included; or a
 *             null pointer (an erased VBA array) for none.  A name not on the
 *             roster is left out, with a note; when none is on it, the
 *             history is refused.  Played rounds are counted as Taisen_hyo
 *             counts them; drawn rounds are numbered on from the highest
 *             round number in it.
 *   settings  a one-dimensional VT_VARIANT array (VBA's Array(...)), read
 *             by position from its lower bound; an element that is empty or
 *             past the end takes the default:
 *               [0] rounds to draw, 1..64 minus the history's (required)
 *               [1] budget in milliseconds, 0..600000 (default 10000)
 *               [2] groups, as tavrix-draw's --groups: "10x4,2x3" (default:
 *                   the fewest groups that seat everybody)
 *               [3] seat names, as --seat-names: "North,East,South,West"
 *                   (default: seats by number)
 *               [4] the sheet row of the roster's first row (default 1), so
 *                   that messages name the sheet's rows
 *               [5] the sheet row of the history's first row (default 1)
 *   messages  where the messages go: *messages must be null on entry (an
 *             erased dynamic array, Dim m() As Variant), and receives a NEW
 *             one-dimensional VT_VARIANT array, lower bound 0, one VT_BSTR a
 *             line: every error and warning, then for a schedule one line
 *             that sums it up ("all seated: 16 of 16 in 4 tables, rounds 1
 *             to 3; nobody meets anyone twice").  It may be empty (no
 *             elements).  Null: no messages are returned.
 *   status    receives the status (a VBA Long passed ByRef).
 *
 * Status:
 *   TAVRIX1_SHEET_NO_REPEAT    77  drawn; every round seats everybody, and no
 *                                  pair meets twice, history included
 *   TAVRIX1_SHEET_REPEATS      88  drawn; every round seats everybody, some
 *                                  pair meets again (the last message says
 *                                  how often)
 *   TAVRIX1_SHEET_UNSEATED     55  a round could not be seated within the rules
 *                                  in the budget; nothing drawn
 *   TAVRIX1_SHEET_REFUSED       1  an input is wrong (the messages say which and
 *                                  where): a roster error as tavrix-draw
 *                                  reports it, a setting, a history row, or an
 *                                  array that is not a range's values (not two
 *                                  dimensions, not Variants, past a bound)
 *   TAVRIX1_SHEET_FAILED        2  the system's random source or an allocation
 *                                  failed
 *   TAVRIX1_SHEET_CANNOT_SEAT   3  the roster is sound but no draw can seat it
 *                                  (tavrix-draw's checks before a draw): the
 *                                  messages name who and why
 *
 * Result: for 77 and 88, a NEW two-dimensional VT_VARIANT array, ready to
 * write into a sheet (Range.Resize(UBound(r, 1), UBound(r, 2)).Value = r):
 * subscripts (1 To 1 + P, 1 To 5), where P is the places of all drawn rounds.
 * Row 1 is the header "round", "table", "seat", "name", "club" (VT_BSTR);
 * then one row per participant per drawn round, by round, table and seat:
 * round and table as VT_I4, the seat as VT_I4 (1..4, 1..3 at a table of
 * three) or its name (VT_BSTR) when seat names are given, the name as the
 * roster spells it (trimmed) and the club (VT_BSTR, VT_EMPTY for none).
 * Otherwise NULL.
 *
 * Ownership: the caller destroys the result and the messages array with
 * SafeArrayDestroy, which frees their strings too (VBA does both when it
 * takes them over).  They stay valid after the library is unloaded.  Every
 * other allocation of the call is freed before it returns.
 *
 * Refusals that leave everything as it was: a null status (nothing is
 * written anywhere), and a messages array that is not null on entry
 * (*status is then TAVRIX1_SHEET_REFUSED and the array is left alone).
 *
 * Bounds, each with a message past it: at most 1000 rows in the roster up
 * to its last row that holds anything, 13000 in the history, 64 columns in
 * either, 2000 characters in a cell and 1000000 in the roster's cells
 * together (4000000 in the history's), 200 characters in a setting.  Every
 * array is read cell by cell through the descriptor's bounds; none is
 * trusted further.
 *
 * Time: as Taisen_hyo, within the budget plus one step of the search, on
 * the caller's thread: Excel waits meanwhile.
 */
#define TAVRIX1_SHEET_NO_REPEAT 77
#define TAVRIX1_SHEET_REPEATS 88
#define TAVRIX1_SHEET_UNSEATED 55
#define TAVRIX1_SHEET_REFUSED 1
#define TAVRIX1_SHEET_FAILED 2
#define TAVRIX1_SHEET_CANNOT_SEAT 3
/* The settings' positions, from the array's lower bound. */
#define TAVRIX1_SHEET_ROUNDS 0
#define TAVRIX1_SHEET_BUDGET_MS 1
#define TAVRIX1_SHEET_GROUPS 2
#define TAVRIX1_SHEET_SEAT_NAMES 3
#define TAVRIX1_SHEET_ROSTER_ROW 4
#define TAVRIX1_SHEET_HISTORY_ROW 5
/* The result's columns. */
#define TAVRIX1_SHEET_COLUMNS 5

TAVRIX1_API(SAFEARRAY*) Taisen_hyo_sheet(SAFEARRAY** roster, SAFEARRAY** history, SAFEARRAY** settings,
                                          SAFEARRAY** messages, int32_t* status);

#endif /* TAVRIX1_ROUNDS_H */
