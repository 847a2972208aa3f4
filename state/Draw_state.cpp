#include "state/Draw_state.h"

// Zero-initialised static storage: no code runs to set it up, so a freshly
// loaded library answers as if nothing had been loaded.
Draw_state_tables Draw_state;
