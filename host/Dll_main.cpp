// The entry point answers every notification with success and does nothing:
// Draw_state is zeroed static storage and needs no setting up or tearing down.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
