/*
 * Tavrix1 -- draws lots to divide up to 200 participants into up to 50
 * groups of four or three places.
 *
 * The whole contract a host needs is in this header.
 *
 * Binding
 *   The library exports three functions by plain, undecorated name, in the
 *   64-bit build (x64 calling convention) and in the 32-bit build (stdcall:
 *   the function removes its own arguments; names carry no "_" or "@N").
 *   Bind them by name (GetProcAddress, or a VBA Declare).  Call them from
 *   one thread at a time; they share one process-wide state and take no lock.
 *
 * Inputs: one-dimensional SAFEARRAYs of 16-bit integers (VT_I2), passed by
 * reference.  Elements are addressed by position from pvData, whatever lower
 * bound the array declares: in a VBA array dimensioned (1 To 207), subscript
 * k is position k - 1.
 *
 *   Roster, given to Sanka, at least 207 elements:
 *     position n (1..200)   mark of participant n:
 *                             0 or below  absent
 *                             1           placed by lot
 *                             10..509     pinned to group mark / 10 (the
 *                                         units digit is ignored)
 *     position 201          attempt allowance, in hundreds of failed attempts
 *     position 202          how many participants to seat
 *     position 203          groups of four places: groups 1 .. this
 *     position 204          above 0: the following groups up to the group
 *                           count have three places
 *     position 205          group count: the groups searched by lot
 *     positions 0, 206      carried and traced, otherwise unused
 *
 *   Dame lists, given to Dame_hyo, at least 3601 elements:
 *     positions 18*(n-1)+1 .. 18*n   up to 18 participant numbers with whom
 *                                    participant n must not be grouped when
 *                                    n is placed by lot; 0 = empty entry.
 *                                    Only n's own list is consulted, against
 *                                    those already in a group.
 *     position 0                     not read
 *
 * Result: Anser performs a draw and returns a NEW one-dimensional VT_I2
 * SAFEARRAY of 330 elements, lower bound 0, unlocked:
 *     element 6*(g-1)+f  field f of group g (g = 1..50):
 *                          f = 0..3  seats, participant numbers in seating
 *                                    order, 0 = empty
 *                          f = 4     free places left
 *                          f = 5     1 for a group of three places
 *     element 301        status: TAVRIX1_ALL_SEATED, TAVRIX1_ATTEMPTS_SPENT
 *                        or TAVRIX1_TIME_LIMIT (the groups are then the
 *                        partial seating of the last attempt)
 *     all other elements 0
 *
 * Ownership
 *   - Input arrays stay the host's: they are read during the call, never
 *     locked, changed or kept.
 *   - The array Anser returns belongs to the caller, who destroys it with
 *     SafeArrayDestroy (VBA does so when it takes it over).  It stays valid
 *     after the library is unloaded.  Every call returns a new array.
 *   - Anser returns NULL when no array could be built, when the system's
 *     random source failed, or when the last Sanka or Dame_hyo was refused
 *     (below).  Nothing needs freeing then.
 *
 * Refused loads
 *   An input the library cannot read safely -- a null reference or
 *   descriptor, null data, no dimension, elements that are not 2 bytes wide,
 *   or fewer elements than the load needs -- is not loaded: the table keeps
 *   what it held, one line saying why goes to the debugger output channel,
 *   and Anser returns NULL until that table is loaded again from a good array.
 *
 * Time: Anser returns after at most about 6 seconds plus one attempt.
 * Diagnostics: Sanka and Dame_hyo write a readable trace of what they
 * received to the debugger output channel (OutputDebugStringA).
 */
#ifndef TAVRIX1_H
#define TAVRIX1_H

#if defined(_WIN32)
#include <windows.h>
#include <oleauto.h>
#else
#include "platform/linux/Standin_oleauto.h" /* native test build only */
#endif

/* One macro carries linkage and calling convention for every export. */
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

/* Positions in the roster array. */
#define TAVRIX1_ROSTER_ELEMENTS 207
#define TAVRIX1_TRY_HUNDREDS 201
#define TAVRIX1_SEAT_TOTAL 202
#define TAVRIX1_FOUR_GROUPS 203
#define TAVRIX1_THREE_GROUPS 204
#define TAVRIX1_GROUP_COUNT 205

/* The dame array: participant n's list at positions 18*(n-1)+1 .. 18*n. */
#define TAVRIX1_DAME_ELEMENTS 3601
#define TAVRIX1_DAME_WIDTH 18

/* The result array: field f of group g at 6*(g-1)+f, status at 301. */
#define TAVRIX1_RESULT_ELEMENTS 330
#define TAVRIX1_GROUP_FIELDS 6
#define TAVRIX1_STATUS 301

#define TAVRIX1_ALL_SEATED 77
#define TAVRIX1_ATTEMPTS_SPENT 99
#define TAVRIX1_TIME_LIMIT 6000

/* Loads the roster; `roster` is the address of the host's array pointer. */
TAVRIX1_API(void) Sanka(SAFEARRAY** roster);

/* Loads the dame lists; `dame` is the address of the host's array pointer. */
TAVRIX1_API(void) Dame_hyo(SAFEARRAY** dame);

/* Draws and returns a new result array, which the caller destroys; or NULL. */
TAVRIX1_API(SAFEARRAY*) Anser(void);

#endif /* TAVRIX1_H */
