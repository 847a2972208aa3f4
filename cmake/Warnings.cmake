# Options for code that ends up inside the library: warnings as errors, and
# no exceptions or RTTI, so no exception can ever be raised in it, let alone
# cross an export into the host's frames.
function(tavrix_library_options target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror
        -fno-exceptions -fno-rtti)
endfunction()
