#include "schedule/Schedule_state.h"

Schedule_tables Schedule_state;
