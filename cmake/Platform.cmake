# What differs between the native build and the two Windows builds.
option(TAVRIX_TESTS "Build the test programs" ON)

if(WIN32)
    # Test programs run under Wine, in a prefix of this build tree's own, so
    # they never touch a user's Wine set-up.  A test program may run twice
    # when Wine itself crashes (wine-run.sh says when).
    set(TAVRIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh --again-after-wine-crash ${TAVRIX_WINEPREFIX})

    # What ships is the same file wherever, whenever and by whomever it is
    # built.  The linker would stamp the link time into the PE header; the
    # compiler would write the folders of the clone and the build tree into
    # the debug information, whose checksum the stripped image carries.  The
    # clone becomes "." and the build tree out/win64 or out/win32, so gdb
    # started in the clone finds the sources.  -g costs nothing at run time:
    # the debug information goes to a file of its own (Ship.cmake).  Any use
    # of __DATE__ or __TIME__ would put the build's time back in: an error.
    math(EXPR tavrix_bits "8 * ${CMAKE_SIZEOF_VOID_P}")
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-g;-Werror=date-time;-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.;-ffile-prefix-map=${CMAKE_BINARY_DIR}=out/win${tavrix_bits}>")
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# Links the C++ runtime, libgcc and winpthread into the image, so that it
# imports nothing but system DLLs.
function(tavrix_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()
