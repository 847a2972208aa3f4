#include "platform/Os.h"
#include "platform/linux/Standin_oleauto.h"

uint32_t Os_tick() { return GetTickCount(); }

void Os_debug_string(const char* message) { OutputDebugStringA(message); }
