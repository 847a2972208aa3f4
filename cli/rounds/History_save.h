// --save: what is written back to the history, and the one writer at a
// time that writes it.  A history is rewritten whole (Output_file.h): the
// file's own text, then the new rounds.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "cli/draw/Os_file.h"
#include "cli/rounds/History_file.h"

// The new history: `old_bytes` (the file as it is on disk, as read into
// `h`) followed by `rows`, the new rounds as --csv writes them with the
// header first and h.delimiter between fields.  The header is left out
// where the header in effect at the end of the file names the same
// columns (h.last_header).  A file that was read in
// another encoding than UTF-8 is written back in UTF-8 with a byte-order
// mark (a spreadsheet then opens it as UTF-8), its delimiter kept; a UTF-8
// file keeps its bytes as they are.  The rows end their lines as the
// file's first line ends (CRLF, LF or CR).
std::string History_text_to_save(const std::string& old_bytes, const History& h, const std::string& rows);

// One --save at a time on a history.  The lock is taken on a lock file
// beside the history, "FILE.lock", not on the history itself: --save
// replaces the history by renaming a new file over it, and a lock on the
// file it replaced would not keep out the run after it.  The lock file is
// left in place (removing it would let two runs lock two different files);
// its mere existence means nothing, as the lock dies with the process that
// held it, however that process ended.
struct History_lock {
    Os_lock os;
    History_lock() = default;
    History_lock(const History_lock&) = delete;
    History_lock& operator=(const History_lock&) = delete;
    ~History_lock() { Os_unlock(&os); }
};

std::string History_lock_path(const std::string& history);

// How long a run waits for another run's --save on the same history.
constexpr int History_lock_wait_ms = 5000;

// Takes the lock of `history`, waiting up to `wait_ms` if another run holds
// it, and says so on `err` while waiting.  False, with the reason on `err`,
// when it is still held after that or cannot be taken.
bool Lock_history(const std::string& history, std::shared_ptr<History_lock>* lock, std::ostream& err,
                  int wait_ms = History_lock_wait_ms);

// Writes History_text_to_save of the file as it is now (the caller holds
// the lock, so it is the file that `h` was read from) durably over it; says
// on `err` when the file is written back in UTF-8.  False with *why.
bool Save_history(const std::string& path, const History& h, const std::string& rows, std::ostream& err, std::string* why);
