#include "cli/draw/Csv_reader.h"

bool Read_csv(std::string_view text, std::vector<Csv_record>* records, Csv_error* error)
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
                    if (c == '\n') ++line;
                    // A CRLF inside quotes is one line break, as in the cell.
                    if (c == '\r' && i < n && text[i] == '\n') continue;
                    field += c;
                }
                // Spaces after the closing quote are forgiven; anything else
                // would be silently glued onto the field.
                while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    *error = {line, "text after the closing quote of a field"};
                    return false;
                }
                record_has_text = true;
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
                if (!field.empty()) record_has_text = true;
            }
            rec.fields.push_back(std::move(field));
            if (i < n && text[i] == ',') {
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
