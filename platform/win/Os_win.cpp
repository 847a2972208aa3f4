#include <windows.h>

#include "platform/Os.h"

uint32_t Os_tick() { return GetTickCount(); }

void Os_debug_string(const char* message) { OutputDebugStringA(message); }
