# The files that ship are the files the tests load: each is stripped right
# after its link, and its debug information kept beside it in NAME.debug,
# which the stripped image names in a .gnu_debuglink section (with the
# file's CRC), so gdb finds it there or in a .debug folder beside it.
# objcopy stamps the time of its run into the PE header unless
# SOURCE_DATE_EPOCH says otherwise; 0 keeps the header as the linker left it
# (--no-insert-timestamp), without a time.
function(tavrix_ship target)
    if(NOT WIN32)
        return()
    endif()
    set(file $<TARGET_FILE_NAME:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                ${TAVRIX_OBJCOPY} --only-keep-debug ${file} ${file}.debug
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                ${TAVRIX_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
        VERBATIM)
endfunction()

# A DLL that ships, as both of ours are built: plain export names from its
# .def (stdcall without "@N" in the 32-bit build), its version resource, the
# C++ runtime linked in, stripped with its debug file; natively a shared
# object that finds its neighbours beside itself.
function(tavrix_shipped_dll target dll_main def rc)
    set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
    tavrix_library_options(${target})
    if(NOT WIN32)
        set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN")
        return()
    endif()
    target_sources(${target} PRIVATE ${dll_main} ${def})
    # The version resource, compiled apart so that the library's C++ options
    # never reach windres.
    enable_language(RC)
    add_library(${target}_version OBJECT ${rc})
    target_compile_definitions(${target}_version PRIVATE
        TAVRIX1_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} TAVRIX1_VERSION_MINOR=${PROJECT_VERSION_MINOR}
        TAVRIX1_VERSION_PATCH=${PROJECT_VERSION_PATCH} TAVRIX1_VERSION_TWEAK=0 TAVRIX1_BITS=${tavrix_bits})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_version>)
    target_link_libraries(${target} PRIVATE oleaut32)
    tavrix_static_runtime(${target})
    tavrix_ship(${target})
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # stdcall exports by their plain names only, without "@N"; the .def
        # names the undecorated symbols, which the fixup binds without a warning.
        target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
    endif()
endfunction()
