# What differs between the native build and the two Windows builds.
option(TAVRIX_TESTS "Build the test programs" ON)

if(WIN32)
    # Test programs run under Wine, in a prefix of this build tree's own, so
    # they never touch a user's Wine set-up.
    set(TAVRIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${TAVRIX_WINEPREFIX})
endif()

# Links the C++ runtime, libgcc and winpthread into the image, so that it
# imports nothing but system DLLs.
function(tavrix_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()
