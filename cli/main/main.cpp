#include <iostream>

#include "cli/draw/Console_out.h"
#include "cli/draw/Os_text.h"
#include "cli/main/Tavrix_main.h"

int main(int argc, char** argv)
{
    // Names are printed as the file spells them: to a Windows console as
    // wide characters, to a file or pipe as UTF-8.  std::cout and std::cerr
    // stay the streams the program writes to, only their buffers change.
    Os_streambuf out_buf(1), err_buf(2);
    std::streambuf* const was_out = std::cout.rdbuf(&out_buf);
    std::streambuf* const was_err = std::cerr.rdbuf(&err_buf);
    const int rc = Tavrix_draw_main(Os_arguments(argc, argv), std::cout, std::cerr);
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(was_out);
    std::cerr.rdbuf(was_err);
    return rc;
}
