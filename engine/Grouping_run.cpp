#include "engine/Grouping_run.h"

bool Grouping_run(const Run_seam& seam) { return Grouping_run_plain(seam); }
