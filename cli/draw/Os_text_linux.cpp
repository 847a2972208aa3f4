// Os_text.h on Linux: code pages through glibc's iconv, which knows the
// Windows ones by the names CP932, CP1252 and so on.
#include "cli/draw/Os_text.h"

#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <string>

unsigned Os_ansi_code_page() { return 1252; }

char Os_list_separator() { return ','; }

int Os_decode(unsigned code_page, std::string_view bytes, std::string* utf8, size_t* bad_at)
{
    utf8->clear();
    const std::string name = "CP" + std::to_string(code_page);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == iconv_t(-1)) return -1;
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size();
    std::string out(4 * bytes.size() + 16, '\0');  // UTF-8 takes at most 3 bytes per byte of a code page
    char* o = out.data();
    size_t out_left = out.size();
    const size_t rc = iconv(cd, &in, &in_left, &o, &out_left);
    iconv_close(cd);
    if (rc == size_t(-1)) {
        // EILSEQ: no character; EINVAL: the text ends inside one.
        *bad_at = size_t(in - bytes.data());
        return 0;
    }
    out.resize(out.size() - out_left);
    *utf8 = std::move(out);
    return 1;
}

std::vector<std::string> Os_arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::filesystem::path Os_path(const std::string& utf8_name) { return std::filesystem::path(utf8_name); }

void Os_write(int stream, std::string_view utf8)
{
    const int fd = stream == 2 ? 2 : 1;
    for (size_t at = 0; at < utf8.size();) {
        const ssize_t n = write(fd, utf8.data() + at, utf8.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += size_t(n);
    }
}
