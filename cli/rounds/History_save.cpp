#include "cli/rounds/History_save.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Os_text.h"
#include "cli/draw/Output_file.h"
#include "cli/draw/Text_decode.h"

namespace {

// "\r\n", "\r" or "\n", as the first line of `text` ends; "\n" for a text
// of one line or none.
std::string Line_end_of(const std::string& text)
{
    const size_t at = text.find_first_of("\r\n");
    if (at == std::string::npos || text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

std::string History_text_to_save(const std::string& old_bytes, const History& h, const std::string& rows)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // A history of blank space (and marks) holds nothing to keep.
    const bool blank = h.rounds.empty() && h.text.find_first_not_of(" \t\r\n") == std::string::npos;
    std::string text = blank ? std::string() : h.code_page == Cp_utf8 ? old_bytes : std::string(mark) + h.text;
    // The rows' header only where the one in effect at the end of the file
    // names other columns (an appended file may have brought its own).
    const std::string header = rows.substr(0, rows.find('\n') + 1);
    std::vector<Csv_record> header_record;
    Csv_error error;
    bool same_header = false;
    if (!blank && !header.empty() && Read_csv(header, &header_record, &error, h.delimiter) && header_record.size() == 1) {
        std::vector<std::string> names;
        for (const std::string& f : header_record.front().fields) names.push_back(Header_name(f));
        same_header = names == h.last_header;
    }
    // The rows end their lines as the file's first line does (a spreadsheet
    // on Windows writes CRLF), so that the file keeps one kind of line end.
    const std::string eol = Line_end_of(text);
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += eol;
    std::string added = same_header ? rows.substr(header.size()) : rows;
    if (eol != "\n") {
        std::string with;
        for (char c : added) with += c == '\n' ? eol : std::string(1, c);
        added = std::move(with);
    }
    return text + added;
}

std::string History_lock_path(const std::string& history) { return history + ".lock"; }

bool Lock_history(const std::string& history, std::shared_ptr<History_lock>* lock, std::ostream& err, int wait_ms)
{
    auto held = std::make_shared<History_lock>();
    const std::string path = History_lock_path(history);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    bool said = false;
    for (;;) {
        std::string why;
        const int rc = Os_try_lock(path, &held->os, &why);
        if (rc > 0) break;
        if (rc < 0) {
            err << history << ": error: --save cannot lock the history (" << path << "): " << why << "; nothing was drawn\n";
            return false;
        }
        if (std::chrono::steady_clock::now() >= until) {
            err << history << ": error: another run is still saving to this history after " << wait_ms / 1000.0
                << " s; nothing was drawn: run again once it has finished\n";
            return false;
        }
        if (!said) {
            err << history << ": another run is saving to this history; waiting up to " << wait_ms / 1000.0
                << " s for it to finish\n" << std::flush;
            said = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *lock = std::move(held);
    return true;
}

bool Save_history(const std::string& path, const History& h, const std::string& rows, std::ostream& err, std::string* why)
{
    std::string old_bytes;
    {
        std::ifstream f(Os_path(path), std::ios::binary);
        std::ostringstream s;
        if (f) s << f.rdbuf();
        old_bytes = s.str();
    }
    Replacing_file file(path);
    if (!file.ok() || !file.commit(History_text_to_save(old_bytes, h, rows))) {
        *why = file.why();
        return false;
    }
    if (h.code_page != Cp_utf8)
        err << path << ": note: the history was read as " << Encoding_name(h.code_page)
            << "; --save wrote it back whole in UTF-8 with a byte-order mark, its " << Delimiter_name(h.delimiter)
            << " delimiter kept\n";
    return true;
}
