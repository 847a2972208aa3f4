// The libFuzzer harness of tavrix-draw's input: every byte a user hands the
// program, as a file or on the command line.  An input is three bytes that
// say what to do with the rest, then the rest:
//   [0] what reads it:  0 a roster, 1 a history (against a roster of the
//       names below), 2 a command line (the rest split at NUL bytes into
//       arguments), 3 the CSV parser and delimiter sniffing on the bytes as
//       they are;
//   [1] the --encoding, an index into Encodings (0: the file says);
//   [2] the --groups, an index into Layouts (0: the default layout).
// A file is read from disk, through the same Read_table_file the program
// uses.  Beyond what ASan and UBSan catch, the harness checks what the
// readers promise: a refused file says why, a read one has a header, no
// field holds a byte-order mark or a NUL, and every record's line lies
// within the file.  `tools/fuzz.sh files` runs it; Fuzz_replay.cpp
// replays its corpus, tests/robust/files-corpus, in every native build.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "roster/Roster_input.h"
#include "cli/draw/Draw_options.h"
#include "roster/Pre_draw_checks.h"
#include "cli/draw/Repeat.h"
#include "roster/Roster_arrays.h"
#include "cli/draw/Table_file.h"
#include "cli/draw/Text_decode.h"
#include "cli/rounds/History_file.h"
#include "cli/rounds/History_save.h"
#include "cli/rounds/Rounds_options.h"

namespace {

const char* const Encodings[] = {"",       "utf-8",       "utf-16", "utf-16le", "utf-16be", "windows-1252",
                                 "shift_jis", "cp1250", "cp1251", "cp936",    "cp949",    "cp437"};
const char* const Layouts[] = {"", "1x4", "1x3", "2x3", "10x4,2x3", "50x4", "3x4,1x3"};
constexpr size_t Header_bytes = 3;

// The roster a fuzzed history is matched against: names that the seeds use.
const char* const History_roster = "name,club\nAnna,Rooks\nBen,Rooks\nCara,\nDan,\nEva,Pawns\nFinn,Pawns\nGus,\nHal,\n";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_files: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// One file per process: libFuzzer's -fork workers each have their own.
// It goes when the process ends.
const char* Scratch_path()
{
    static char path[4096];
    if (!path[0]) {
        const char* dir = std::getenv("TMPDIR");
        std::snprintf(path, sizeof path, "%s/tavrix-fuzz-files-%d.csv", dir && *dir ? dir : "/tmp", int(getpid()));
        std::atexit([] { std::remove(path); });
    }
    return path;
}

void Put(const std::string& bytes)
{
    std::ofstream f(Scratch_path(), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) Fail(std::string("cannot write ") + Scratch_path());
}

int Count_lines(const std::string& bytes)
{
    // LF, CRLF and CR alone each end a line.
    int lines = 1;
    for (size_t i = 0; i < bytes.size(); ++i)
        lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    return lines;
}

// What every table that was read must be.
void Check_table(const Table_file& t, const std::string& bytes)
{
    if (t.records.empty()) Fail("a table was read without a header record");
    const int most = Count_lines(t.text);
    if (t.text.find("\xEF\xBB\xBF") != std::string::npos) Fail("the text of a table holds a byte-order mark");
    // The decoded text has the lines of the file: no encoding read here
    // holds a line end inside another character.
    if (t.code_page != Cp_utf16le && t.code_page != Cp_utf16be && t.code_page != Cp_utf8 && most != Count_lines(bytes))
        Fail("decoding changed the number of lines");
    for (const Csv_record& r : t.records) {
        if (r.line < 1 || r.line > most) Fail("a record on line " + std::to_string(r.line) + " of a file of " + std::to_string(most));
        for (const std::string& f : r.fields) {
            if (f.find("\xEF\xBB\xBF") != std::string::npos) Fail("a field holds a byte-order mark");
            if (f.find('\0') != std::string::npos) Fail("a field holds a NUL");
            if (First_non_utf8(f) != std::string::npos) Fail("a field is not UTF-8");
        }
    }
}

void Check_refusal(const Text_problem& p)
{
    if (p.text.empty()) Fail("a file was refused without a reason");
    if (p.line < 0) Fail("a negative line");
}

bool Read(const std::string& bytes, unsigned code_page, const Table_columns& columns, Table_file* t)
{
    Put(bytes);
    Text_problem error;
    if (!Read_table_file(Scratch_path(), code_page, columns, t, &error)) {
        Check_refusal(error);
        return false;
    }
    Check_table(*t, bytes);
    return true;
}

void Fuzz_roster(const std::string& bytes, unsigned code_page, const Group_layout* layout)
{
    Table_file t;
    if (!Read(bytes, code_page, {Roster_columns, Roster_columns_hint}, &t)) return;
    const Draw_input in = Read_participants({t.records}, layout);
    if (!in.errors.empty()) return;
    if (in.people.empty() || int(in.people.size()) > Max_participants) Fail("a roster without errors has " + std::to_string(in.people.size()) + " people");
    for (const Participant& p : in.people) {
        if (p.name.empty()) Fail("an empty name was accepted");
        if (int(p.avoid.size()) > Max_avoid) Fail("too long an avoid list was accepted");
    }
    const Check_findings f = Check_before_draw(in);
    if (!f.impossible.empty()) return;
    const Roster_arrays a = Build_arrays(in, 100);
    if (a.roster.size() != 207 || a.dame.size() != 3601) Fail("arrays of the wrong size");
}

void Fuzz_history(const std::string& bytes, unsigned code_page)
{
    std::vector<Csv_record> records;
    Csv_error csv_error;
    if (!Read_csv(History_roster, &records, &csv_error)) Fail("the history's roster does not read");
    const Draw_input in = Read_participants({records}, nullptr);
    Put(bytes);
    History h;
    Read_history_file(Scratch_path(), code_page, in, &h);
    for (const Problem& p : h.errors)
        if (p.text.empty()) Fail("a history error without a reason");
    if (!h.errors.empty()) return;
    for (const Round_seating& s : h.rounds)
        for (const Group_outcome& g : s.result.groups)
            if (int(g.members.size()) > g.places) Fail("a group of a history holds more people than places");
    // What --save would write back, with a round after the last: UTF-8
    // that reads as the same rounds and that one.
    const char d = h.delimiter;
    std::string rows = "round,group,seat,name,club,pinned,draw\n" + std::to_string(h.last_round + 1) + ",1,1,Anna,Rooks,no,all seated\n";
    for (char& c : rows)
        if (c == ',') c = d;
    const std::string saved = History_text_to_save(bytes, h, rows);
    Put(saved);
    History again;
    Read_history_file(Scratch_path(), Cp_utf8, in, &again);
    if (!again.errors.empty()) Fail("the history as --save writes it back does not read: " + again.errors.front().text);
    if (again.rounds.size() != h.rounds.size() + 1 || again.last_round != h.last_round + 1)
        Fail("the history as --save writes it back has other rounds");
}

void Fuzz_command_line(const std::string& bytes)
{
    std::vector<std::string> args;
    size_t start = 0;
    for (;;) {
        const size_t cut = bytes.find('\0', start);
        args.push_back(bytes.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    CLI::App app{"", "tavrix-draw"};
    app.allow_windows_style_options(false);
    Draw_options o;
    Add_draw_options(app, &o);
    Repeat_options repeat;
    Add_repeat_options(app, &repeat);
    Rounds_options rounds;
    Add_rounds_options(app, &rounds);
    try {
        std::vector<std::string> rest(args.rbegin(), args.rend());
        app.parse(rest);
    } catch (const CLI::ParseError&) {
        return;
    }
    (void)o.code_page();
    if (!o.groups.empty()) {
        Group_layout l;
        std::string why;
        if (Parse_groups(o.groups, &l, &why)) {
            if (l.count() < 1 || l.count() > Max_groups) Fail("--groups accepted " + std::to_string(l.count()) + " groups");
        } else if (why.empty()) {
            Fail("--groups refused without a reason");
        }
    }
    if (o.tries < 0 || o.tries > 32767) Fail("--tries out of its range was accepted");
    if (rounds.rounds < 0 || rounds.rounds > Max_rounds) Fail("--rounds out of its range was accepted");
}

void Fuzz_csv(const std::string& bytes)
{
    for (char d : Csv_delimiters) {
        std::vector<Csv_record> records;
        Csv_error error;
        if (!Read_csv(bytes, &records, &error, d)) {
            if (error.text.empty() || error.line < 1) Fail("a CSV error without a reason or a line");
            continue;
        }
        int last = 0;
        for (const Csv_record& r : records) {
            if (r.line <= last) Fail("records out of line order");
            last = r.line;
        }
    }
    (void)Find_delimiter(bytes, Roster_columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < Header_bytes) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + Header_bytes, size - Header_bytes);
    const char* encoding = Encodings[data[1] % std::size(Encodings)];
    unsigned code_page = 0;
    if (*encoding && !Parse_encoding(encoding, &code_page)) Fail(std::string("the encoding ") + encoding + " is not known");
    const char* groups = Layouts[data[2] % std::size(Layouts)];
    Group_layout layout;
    std::string why;
    if (*groups && !Parse_groups(groups, &layout, &why)) Fail(std::string("the layout ") + groups + " does not parse");
    switch (data[0] % 4) {
    case 0: Fuzz_roster(bytes, code_page, *groups ? &layout : nullptr); break;
    case 1: Fuzz_history(bytes, code_page); break;
    case 2: Fuzz_command_line(bytes); break;
    default: Fuzz_csv(bytes); break;
    }
    return 0;
}
