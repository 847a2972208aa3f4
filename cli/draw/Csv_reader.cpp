#include "cli/draw/Csv_reader.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "roster/Roster_text.h"

bool Read_csv(std::string_view text, std::vector<Csv_record>* records, Csv_error* error, char delimiter)
{
    records->clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        Csv_record rec;
        rec.line = line;
        bool record_has_text = false;
        // One record: fields up to an unquoted line end or the end of text.
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                const int quote_line = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = {quote_line, "a quoted field is not closed"};
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // A CRLF inside quotes is one line break, as in the cell;
                    // a CR alone ends a line too, as outside quotes.
                    if (c == '\r' && i < n && text[i] == '\n') continue;
                    if (c == '\n' || c == '\r') ++line;
                    field += c;
                }
                // Spaces after the closing quote are forgiven; anything else
                // would be silently glued onto the field.
                while (i < n && text[i] != delimiter && (text[i] == ' ' || text[i] == '\t')) ++i;
                if (i < n && text[i] != delimiter && text[i] != '\n' && text[i] != '\r') {
                    *error = {line, "text after the closing quote of a field"};
                    return false;
                }
                record_has_text = true;
            } else {
                while (i < n && text[i] != delimiter && text[i] != '\n' && text[i] != '\r') field += text[i++];
                if (!field.empty()) record_has_text = true;
            }
            rec.fields.push_back(std::move(field));
            if (i < n && text[i] == delimiter) {
                ++i;
                record_has_text = true;
                continue;
            }
            break;
        }
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
        ++line;
        if (record_has_text) records->push_back(std::move(rec));
    }
    return true;
}

std::string Header_name(const std::string& field) { return Lower(Trim(field)); }

const char* Delimiter_name(char delimiter) { return delimiter == ';' ? "semicolon" : delimiter == '\t' ? "tab" : "comma"; }

char Find_delimiter(std::string_view text, const std::vector<std::string>& known)
{
    struct Score {
        int known = -1, reads = 0, even_rows = 0;
        auto key() const { return std::tuple(known, reads, even_rows); }
    };
    char best = Csv_delimiters[0];
    Score best_score;
    for (char d : Csv_delimiters) {
        std::vector<Csv_record> records;
        Csv_error error;
        Score s;
        s.reads = Read_csv(text, &records, &error, d);
        s.known = 0;
        if (!records.empty()) {
            for (const std::string& f : records.front().fields)
                s.known += std::find(known.begin(), known.end(), Header_name(f)) != known.end();
            for (const Csv_record& r : records) s.even_rows += r.fields.size() == records.front().fields.size();
        }
        if (s.key() > best_score.key()) {
            best = d;
            best_score = s;
        }
    }
    return best;
}
