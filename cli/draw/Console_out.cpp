#include "cli/draw/Console_out.h"

#include "cli/draw/Os_text.h"

namespace {

// How many bytes at the end of `s` begin a UTF-8 character that is not
// complete yet.  A console is handed only whole characters: half of one
// would show as a replacement mark.
size_t Incomplete_tail(const std::string& s)
{
    for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const unsigned char b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return need > back ? back : 0;
    }
    return 0;
}

}  // namespace

void Os_streambuf::Pass_on(bool all)
{
    const size_t keep = all ? 0 : Incomplete_tail(pending_);
    if (pending_.size() == keep) return;
    Os_write(stream_, std::string_view(pending_).substr(0, pending_.size() - keep));
    pending_.erase(0, pending_.size() - keep);
}

Os_streambuf::int_type Os_streambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (pending_.size() >= 4096) Pass_on(false);
    return c;
}

std::streamsize Os_streambuf::xsputn(const char* s, std::streamsize n)
{
    pending_.append(s, size_t(n));
    if (pending_.size() >= 4096) Pass_on(false);
    return n;
}

int Os_streambuf::sync()
{
    Pass_on(false);
    return 0;
}
