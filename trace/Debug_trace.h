// The readable record of what a load received, written to the debugger
// output channel: one channel message per call, each formatted afresh on the
// stack.  Digits are ASCII and independent of any locale; the two labels are
// fixed code-page-932 bytes sent as they are.
#pragma once

#include <cstdint>

void Trace_dims(uint16_t dims);          // "次元；" dims LF
void Trace_elements(uint32_t elements);  // "要素数；" elements LF
void Trace_entry(int32_t index, int32_t value);  // "[" index "]" value
void Trace_value(int32_t value);         // value " "
void Trace_line_end();                   // LF

// A plain-ASCII note for the host's developer, sent as one message.
void Trace_note(const char* text);
