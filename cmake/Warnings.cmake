# Options for code that ends up inside the library: warnings as errors, and
# no exceptions or RTTI, so no exception can ever be raised in it, let alone
# cross an export into the host's frames.
function(tavrix_library_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror
        -fno-exceptions -fno-rtti)
    if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # An inline variable or a static in an inline function would
        # otherwise become a "unique" symbol, which makes the loader keep
        # the library mapped after its last dlclose: a reload would then
        # see the old Draw_state instead of zeros.
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
endfunction()
