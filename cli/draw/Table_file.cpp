#include "cli/draw/Table_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli/draw/Os_text.h"
#include "roster/Roster_text.h"
#include "roster/Table_header.h"

namespace {

// The file's bytes, or false with *error set.  The size is checked before
// reading and again by what was read, as a file may grow meanwhile.
bool Read_bytes(const std::string& path, std::string* bytes, Text_problem* error)
{
    namespace fs = std::filesystem;
    const fs::path p = Os_path(path);
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found) {
        *error = {0, "cannot read the file: there is no such file"};
        return false;
    }
    if (st.type() == fs::file_type::directory) {
        *error = {0, "this is a folder, not a file: give the CSV file in it"};
        return false;
    }
    if (!ec && st.type() != fs::file_type::regular) {
        *error = {0, "this is not an ordinary file"};
        return false;
    }
    const auto size = fs::file_size(p, ec);
    if (!ec && size > Max_table_file_bytes) {
        *error = {0, "the file has " + std::to_string(size) + " bytes, more than the 1 MB read (200 rows take far less): is it the right file?"};
        return false;
    }
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        *error = {0, "cannot read the file: it cannot be opened (is it open elsewhere, or not yours to read?)"};
        return false;
    }
    bytes->assign(Max_table_file_bytes + 1, '\0');
    f.read(bytes->data(), std::streamsize(bytes->size()));
    if (f.bad()) {
        *error = {0, "cannot read the file: reading it failed"};
        return false;
    }
    bytes->resize(size_t(f.gcount()));
    if (bytes->size() > Max_table_file_bytes) {
        *error = {0, "the file has more than the 1 MB read (200 rows take far less): is it the right file?"};
        return false;
    }
    return true;
}

// A byte-order mark (U+FEFF) after the start of a file: where files were
// pasted together, or a cell copied from another program.  It shows as
// nothing, so kept it would make a name that differs from the one on
// screen; it is dropped, with a warning naming the first line.  True when
// any was dropped.
bool Drop_inner_marks(std::string* utf8, Text_problem* warning)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    size_t at = utf8->find(mark);
    if (at == std::string::npos) return false;
    int line = 1 + int(std::count(utf8->begin(), utf8->begin() + std::ptrdiff_t(at), '\n'));
    int count = 0;
    for (; at != std::string::npos; at = utf8->find(mark, at)) {
        utf8->erase(at, mark.size());
        ++count;
    }
    *warning = {line, "a byte-order mark (U+FEFF, an invisible character) inside the file was dropped" +
                          (count > 1 ? " with " + std::to_string(count - 1) + " more after it" : std::string()) +
                          "; it can be no part of a name"};
    return true;
}

}  // namespace

bool Read_table_file(const std::string& path, unsigned code_page, const Table_columns& columns, Table_file* table,
                     Text_problem* error)
{
    *table = {};
    std::string bytes;
    if (!Read_bytes(path, &bytes, error)) return false;
    Decoded_text text;
    Text_problem warning;
    if (!Decode_text(bytes, code_page, &text, error, &warning)) return false;
    if (!warning.text.empty()) table->warnings.push_back(warning);
    table->code_page = text.code_page;
    if (Text_problem marks; Drop_inner_marks(&text.utf8, &marks)) table->warnings.push_back(marks);
    const std::string empty = "the file is empty: it needs a header row with a " + columns.names.front() + " column";
    if (text.utf8.find_first_not_of(" \t\r\n") == std::string::npos) {
        *error = {0, empty};
        table->blank = true;
        return false;
    }
    table->delimiter = Find_delimiter(text.utf8, columns.names);
    Csv_error csv_error;
    if (!Read_csv(text.utf8, &table->records, &csv_error, table->delimiter)) {
        *error = {csv_error.line, csv_error.text};
        return false;
    }
    if (table->records.empty()) {  // defence: blank text, which is refused above, is all that reads as no record
        *error = {0, empty};
        table->blank = true;
        return false;
    }
    table->text = std::move(text.utf8);
    const Csv_record& header = table->records.front();
    const Table_header h = Read_header(header, columns.names, columns.hint);
    if (h.at.front() < 0) {
        // A column that looks like the needed one is most likely it, typed
        // wrong; else the encoding or the delimiter may be at fault.
        *error = {header.line, h.like.front() >= 0 ? Column_like_text(Trim(header.fields[size_t(h.like.front())]), columns.names.front(), columns.hint)
                                                   : No_column_text(header, columns.names.front(), columns.hint) + "; it was read as " +
                                                         Encoding_name(text.code_page) + ", and no comma, semicolon or tab split it into one"};
        return false;
    }
    return true;
}
