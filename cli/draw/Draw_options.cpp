#include "cli/draw/Draw_options.h"

#include <CLI/CLI.hpp>

#include "cli/draw/Text_decode.h"

unsigned Draw_options::code_page() const
{
    unsigned cp = 0;
    return !encoding.empty() && Parse_encoding(encoding, &cp) ? cp : 0;
}

void Add_draw_options(CLI::App& app, Draw_options* o)
{
    app.add_option("file", o->file, "CSV file: one row per participant, columns name, group, club, avoid")
        ->required();
    app.add_option("-g,--groups", o->groups,
                   "groups as COUNTxSIZE, SIZE 4 or 3, for example 10x4,2x3 (default: the fewest groups that seat everybody; "
                   "1, 2 or 5 people need it); with --rounds the places left over are spread, so that no group holds fewer than three");
    app.add_option("-t,--tries", o->tries, "attempt allowance, in hundreds of failed attempts")
        ->check(CLI::Range(0, 32767))
        ->capture_default_str();
    auto* csv = app.add_flag("--csv", o->csv, "print one CSV row per participant");
    auto* json = app.add_flag("--json", o->json, "print JSON");
    csv->excludes(json);
    json->excludes(csv);
    app.add_option("-o,--output", o->output,
                   "write the draw to FILE instead of printing it; FILE is replaced only once the draw is complete, and a CSV "
                   "has a byte-order mark and the delimiter of the roster, for a spreadsheet")
        ->type_name("FILE");
    app.add_option("--encoding", o->encoding,
                   "the encoding of the file: utf-8, utf-16, windows-1252, shift_jis, or cpNNN (default: the file's byte-order mark, "
                   "else UTF-8 if it is, else the system's code page or Shift_JIS, the one its text reads as names in)")
        ->check(
            [](const std::string& name) {
                unsigned cp = 0;
                return Parse_encoding(name, &cp) ? std::string()
                                                 : "unknown encoding \"" + name + "\" (utf-8, utf-16, windows-1252, shift_jis, cpNNN)";
            },
            "")
        ->type_name("NAME");
    app.add_option("--seat-names", o->seat_names,
                   "names for the seats of a group, in seat order, one for each place of the largest group, for example "
                   "\"East,South,West,North\" (default: 1, 2, 3, 4)")
        ->type_name("NAMES");
    app.add_option("--library", o->library, "the library to load (default: Tavrix1.dll or Tavrix1.so beside this program)");
}
