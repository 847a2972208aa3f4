// Os_text.h on Windows: the system's own code page conversions.
#include "cli/draw/Os_text.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

namespace {

std::wstring Wide(std::string_view utf8)
{
    std::wstring w;
    if (utf8.empty()) return w;
    // Bytes that are not UTF-8 become U+FFFD rather than ending the text.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    w.resize(size_t(n));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}

std::string Utf8(const wchar_t* w, int length)
{
    std::string s;
    if (length <= 0) return s;
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, length, nullptr, 0, nullptr, nullptr);
    s.resize(size_t(n));
    WideCharToMultiByte(CP_UTF8, 0, w, length, s.data(), n, nullptr, nullptr);
    return s;
}

bool Decodes(unsigned code_page, const char* bytes, int n, std::wstring* w)
{
    const int size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, n, nullptr, 0);
    if (size <= 0) return false;
    if (w) {
        w->resize(size_t(size));
        MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes, n, w->data(), size);
    }
    return true;
}

}  // namespace

unsigned Os_ansi_code_page() { return GetACP(); }

char Os_list_separator()
{
    wchar_t sep[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SLIST, sep, 8) > 0 && (sep[0] == L';' || sep[0] == L',') && sep[1] == 0)
        return char(sep[0]);
    return ',';
}

int Os_decode(unsigned code_page, std::string_view bytes, std::string* utf8, size_t* bad_at)
{
    utf8->clear();
    if (!IsValidCodePage(code_page)) return -1;
    if (bytes.empty()) return 1;
    std::wstring w;
    if (Decodes(code_page, bytes.data(), int(bytes.size()), &w)) {
        *utf8 = Utf8(w.data(), int(w.size()));
        return 1;
    }
    // The conversion says only that it failed.  Find the first byte that
    // starts no character: step one character at a time, a character being
    // one byte or, in the double-byte code pages, a lead byte and one more.
    size_t i = 0;
    while (i < bytes.size()) {
        if (Decodes(code_page, bytes.data() + i, 1, nullptr)) {
            ++i;
        } else if (i + 1 < bytes.size() && Decodes(code_page, bytes.data() + i, 2, nullptr)) {
            i += 2;
        } else {
            break;
        }
    }
    *bad_at = i < bytes.size() ? i : bytes.size() - 1;
    return 0;
}

std::vector<std::string> Os_arguments(int argc, char** argv)
{
    int n = 0;
    wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!w) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int k = 0; k < n; ++k) args.push_back(Utf8(w[k], int(wcslen(w[k]))));
    LocalFree(w);
    return args;
}

std::filesystem::path Os_path(const std::string& utf8_name) { return std::filesystem::path(Wide(utf8_name)); }

void Os_write(int stream, std::string_view utf8)
{
    const HANDLE h = GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (h == INVALID_HANDLE_VALUE || h == nullptr) return;
    DWORD mode = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring w = Wide(utf8);
        // Older consoles refuse very long writes; a few thousand characters
        // at a time always pass.
        for (size_t at = 0; at < w.size();) {
            const DWORD part = DWORD(std::min<size_t>(w.size() - at, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(h, w.data() + at, part, &written, nullptr) || written == 0) return;
            at += written;
        }
        return;
    }
    for (size_t at = 0; at < utf8.size();) {
        DWORD written = 0;
        if (!WriteFile(h, utf8.data() + at, DWORD(utf8.size() - at), &written, nullptr) || written == 0) return;
        at += written;
    }
}
