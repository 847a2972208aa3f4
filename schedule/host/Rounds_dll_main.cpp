// The entry point answers every notification with success and does nothing:
// Schedule_state is zeroed static storage, rewritten by every call.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
