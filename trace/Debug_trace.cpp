#include "trace/Debug_trace.h"

#include "platform/Os.h"

namespace {

// "次元；" and "要素数；" in code page 932, each ending in the full-width
// semicolon 81 47.
constexpr char Label_dims[] = "\x8E\x9F\x8C\xB3\x81\x47";
constexpr char Label_elements[] = "\x97\x76\x91\x66\x90\x94\x81\x47";

// Room for the longest message: an 8-byte label, "-2147483648" twice, the
// brackets, a line feed and the NUL.
struct Message {
    char text[48];
    int length;
};

void Put_text(Message& m, const char* s)
{
    while (*s)
        m.text[m.length++] = *s++;
}

void Put_unsigned(Message& m, uint32_t v)
{
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        m.text[m.length++] = digits[--n];
}

void Put_signed(Message& m, int32_t v)
{
    if (v < 0) {
        m.text[m.length++] = '-';
        // Negate in unsigned arithmetic so that -2147483648 has a magnitude.
        Put_unsigned(m, 0u - static_cast<uint32_t>(v));
    } else {
        Put_unsigned(m, static_cast<uint32_t>(v));
    }
}

void Send(Message& m)
{
    m.text[m.length] = '\0';
    Os_debug_string(m.text);
}

}  // namespace

void Trace_dims(uint16_t dims)
{
    Message m{{}, 0};
    Put_text(m, Label_dims);
    Put_unsigned(m, dims);
    Put_text(m, "\n");
    Send(m);
}

void Trace_elements(uint32_t elements)
{
    Message m{{}, 0};
    Put_text(m, Label_elements);
    Put_unsigned(m, elements);
    Put_text(m, "\n");
    Send(m);
}

void Trace_entry(int32_t index, int32_t value)
{
    Message m{{}, 0};
    Put_text(m, "[");
    Put_signed(m, index);
    Put_text(m, "]");
    Put_signed(m, value);
    Send(m);
}

void Trace_value(int32_t value)
{
    Message m{{}, 0};
    Put_signed(m, value);
    Put_text(m, " ");
    Send(m);
}

void Trace_line_end() { Os_debug_string("\n"); }

void Trace_note(const char* text) { Os_debug_string(text); }
