// tavrix-draw's one entry: reads the options and hands the run to the part
// of the program that serves them: a single draw (cli/draw), a series of
// draws and its fairness report (cli/draw/Repeat, cli/fairness), or a
// schedule of rounds (cli/rounds).  Only this folder knows all three.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The whole program; args[0] is the program name.  Returns the exit code
// (Exit_code in cli/draw/Tavrix_draw.h).
int Tavrix_draw_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
