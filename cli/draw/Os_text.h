// What the operating system knows about text, kept to one small file per
// system (Os_text_win.cpp, Os_text_linux.cpp): the code pages it decodes,
// the one its spreadsheets save in, file names and program arguments as
// UTF-8, and the console.  Everything else in tavrix-draw is UTF-8 and
// portable.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The code page a spreadsheet saves "CSV" in on this system: GetACP() on
// Windows; 1252 (Windows-1252) elsewhere, as no such setting exists there.
unsigned Os_ansi_code_page();

// The delimiter a spreadsheet here opens a CSV file with on a double-click:
// the list separator of the user's locale on Windows (';' where the comma
// is the decimal mark) when it is ',' or ';'; ',' elsewhere.
char Os_list_separator();

// Decodes `bytes` of a Windows code page (932 for Shift_JIS, 1250, ...)
// into UTF-8.  Returns 1 on success; 0 when a byte sequence is not a
// character of that code page, with *bad_at the offset of its first byte;
// -1 when this system does not know the code page.
int Os_decode(unsigned code_page, std::string_view bytes, std::string* utf8, size_t* bad_at);

// The program's arguments in UTF-8 (Windows passes main() the ANSI code
// page, which cannot hold every name).
std::vector<std::string> Os_arguments(int argc, char** argv);

// A path from a UTF-8 file name.
std::filesystem::path Os_path(const std::string& utf8_name);

// Writes UTF-8 text to standard output (stream 1) or standard error (2).
// A Windows console is handed wide characters, so that names show as they
// are whatever its code page; files and pipes get the UTF-8 bytes.
void Os_write(int stream, std::string_view utf8);
