#include <iostream>

#include "cli/draw/Os_text.h"
#include "cli/draw/Tavrix_draw.h"

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
    SetConsoleOutputCP(CP_UTF8);  // names are printed as the file spells them
#endif
    std::ios::sync_with_stdio(true);
    return Tavrix_draw_main(Os_arguments(argc, argv), std::cout, std::cerr);
}
