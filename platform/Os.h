// The few OS services the library uses besides safe arrays, as plain
// functions with no OS header in sight.  One implementation per platform.
#pragma once

#include <cstdint>

// The millisecond tick counter (GetTickCount); wraps every 2^32 ms.
uint32_t Os_tick();

// Fills out[0..count) from the OS's cryptographic random source.  Returns
// false if the source fails; never throws.
bool Os_random(uint32_t* out, uint32_t count);

// Sends one NUL-terminated message to the debugger output channel.
void Os_debug_string(const char* message);
