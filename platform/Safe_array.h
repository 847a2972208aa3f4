// SAFEARRAY and the four safe-array functions the library calls.  On Windows
// they are the system's (oleaut32); the native Linux build, which exists for
// tests, sanitizers and benchmarks, gets our own stand-in with the same
// descriptor layout.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <oleauto.h>
#else
#include "platform/linux/Standin_oleauto.h"
#endif
