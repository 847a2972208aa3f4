// Collects the messages that reach the debugger output channel while a
// capture is active, in this process: through the stand-in's listener
// natively, and through a vectored exception handler on Windows, where
// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the message and its
// length.  Each message keeps every byte it was sent with, except the NUL
// that ends it.
#pragma once

#include <string>
#include <vector>

struct Trace_capture {
    std::vector<std::string> messages;
    Trace_capture();
    ~Trace_capture();
    Trace_capture(const Trace_capture&) = delete;
    Trace_capture& operator=(const Trace_capture&) = delete;
};

// Bytes as hex pairs, "8E 9F 31 0A", for readable failure messages.
std::string Hex(const std::string& bytes);
