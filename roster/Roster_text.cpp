#include "roster/Roster_text.h"

#include <algorithm>

namespace {

// The lower-case form of the letters that names are written in most; any
// other character is its own.
uint32_t Fold(uint32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                 // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs upper and lower case as even and odd,
        // except for the run 0x139..0x148 and 0x179..0x17E, paired odd and even.
        const bool odd_first = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return odd_first ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                              // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c - 0xFF21 + 'a';                  // full-width Latin
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0xFF41 + 'a';
    if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10 + '0';
    return c;
}

}  // namespace

uint32_t Next_code_point(std::string_view s, size_t* i)
{
    const unsigned char b = static_cast<unsigned char>(s[*i]);
    int len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    uint32_t c = len == 1 ? b : len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
    for (int k = 1; k < len; ++k) {
        const size_t at = *i + size_t(k);
        const unsigned char t = at < s.size() ? static_cast<unsigned char>(s[at]) : 0;
        if ((t & 0xC0) != 0x80) {
            len = 0;
            break;
        }
        c = c << 6 | (t & 0x3Fu);
    }
    if (len == 0) {
        ++*i;
        return 0xDC00u + b;
    }
    *i += size_t(len);
    return c;
}

void Append_code_point(uint32_t c, std::string* s)
{
    if (c >= 0xDC80 && c <= 0xDCFF) {  // a byte that was not UTF-8, as it came (Next_code_point)
        *s += char(c - 0xDC00);
    } else if (c < 0x80) {
        *s += char(c);
    } else if (c < 0x800) {
        *s += char(0xC0 | (c >> 6));
        *s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *s += char(0xE0 | (c >> 12));
        *s += char(0x80 | ((c >> 6) & 0x3F));
        *s += char(0x80 | (c & 0x3F));
    } else {
        *s += char(0xF0 | (c >> 18));
        *s += char(0x80 | ((c >> 12) & 0x3F));
        *s += char(0x80 | ((c >> 6) & 0x3F));
        *s += char(0x80 | (c & 0x3F));
    }
}


bool Is_space(uint32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string Trim(const std::string& s)
{
    size_t b = 0;
    while (b < s.size()) {
        size_t next = b;
        if (!Is_space(Next_code_point(s, &next))) break;
        b = next;
    }
    size_t e = b;  // the end of the last character that is not a space
    for (size_t i = b; i < s.size();) {
        if (!Is_space(Next_code_point(s, &i))) e = i;
    }
    return s.substr(b, e - b);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

int Small_number(const std::string& s, int max)
{
    if (s.empty() || s.size() > 4) return 0;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = 10 * v + (c - '0');
    }
    return v >= 1 && v <= max ? v : 0;
}

std::vector<uint32_t> Code_points(const std::string& s)
{
    std::vector<uint32_t> v;
    for (size_t i = 0; i < s.size();) v.push_back(Next_code_point(s, &i));
    return v;
}

std::string Name_key(const std::string& s)
{
    std::string key;
    for (size_t i = 0; i < s.size();) {
        const uint32_t c = Next_code_point(s, &i);
        if (!Is_space(c)) Append_code_point(Fold(c), &key);
    }
    return key;
}

int Edit_distance(const std::string& a, const std::string& b, int cap)
{
    const std::vector<uint32_t> x = Code_points(a), y = Code_points(b);
    const int n = int(x.size()), m = int(y.size());
    if (std::abs(n - m) > cap) return cap + 1;
    // Three rows of the table: d[i][j] is the distance between the first i
    // characters of x and the first j of y (swaps of neighbours count one).
    std::vector<int> before(size_t(m) + 1), last(size_t(m) + 1), row(size_t(m) + 1);
    for (int j = 0; j <= m; ++j) last[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        row[0] = i;
        int least = i;
        for (int j = 1; j <= m; ++j) {
            const size_t J = size_t(j);
            const int change = x[size_t(i - 1)] == y[J - 1] ? 0 : 1;
            int d = std::min({last[J] + 1, row[J - 1] + 1, last[J - 1] + change});
            if (i > 1 && j > 1 && x[size_t(i - 1)] == y[J - 2] && x[size_t(i - 2)] == y[J - 1]) d = std::min(d, before[J - 2] + 1);
            row[J] = d;
            least = std::min(least, d);
        }
        if (least > cap) return cap + 1;
        std::swap(before, last);
        std::swap(last, row);
    }
    return std::min(last[size_t(m)], cap + 1);
}
