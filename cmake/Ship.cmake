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
