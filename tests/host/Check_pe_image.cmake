# Reads a built image and fails unless it is fit to ship:
#  - the headers, read byte by byte: the machine of its width, no link time
#    (so two builds of one commit agree), ASLR (DYNAMIC_BASE, with the base
#    relocations it needs), DEP (NX_COMPAT), on 64 bits HIGH_ENTROPY_VA, and
#    no section both writable and executable;
#  - stripped, naming its debug file NAME.debug in a .gnu_debuglink section;
#  - importing nothing but system DLLs; a DLL exports exactly EXPORTS by
#    plain name (Sanka, Dame_hyo and Anser unless told otherwise);
#  - a DLL holds none of the machinery that raises or unwinds a C++
#    exception (read from the symbols of its debug file), so none can reach
#    a host through an export.
# cmake -DOBJDUMP=... -DIMAGE=... -DBITS=4|8 -DKIND=dll|exe [-DEXPORTS=A,B] -P Check_pe_image.cmake
if(NOT DEFINED EXPORTS)
    set(EXPORTS "Anser,Dame_hyo,Sanka")
endif()
string(REPLACE "," ";" want_exports "${EXPORTS}")
list(SORT want_exports)
set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

# A little-endian unsigned field of SIZE bytes at OFFSET in the image.
function(read_field var offset size)
    file(READ ${IMAGE} hex OFFSET ${offset} LIMIT ${size} HEX)
    set(value "")
    foreach(i RANGE 0 ${size})
        if(i EQUAL size)
            break()
        endif()
        math(EXPR at "2 * ${i}")
        string(SUBSTRING "${hex}" ${at} 2 byte)
        set(value "${byte}${value}")
    endforeach()
    math(EXPR value "0x${value}")
    set(${var} ${value} PARENT_SCOPE)
endfunction()
# True when every bit of MASK is set in VALUE.
function(has_bits var value mask)
    math(EXPR both "${value} & ${mask}")
    if(both EQUAL mask)
        set(${var} TRUE PARENT_SCOPE)
    else()
        set(${var} FALSE PARENT_SCOPE)
    endif()
endfunction()

# ---- Headers -----------------------------------------------------------------
read_field(pe 60 4)  # e_lfanew
read_field(signature ${pe} 4)
if(NOT signature EQUAL 0x4550)  # "PE\0\0"
    message(FATAL_ERROR "${IMAGE} is not a PE image")
endif()
math(EXPR coff "${pe} + 4")
math(EXPR optional "${coff} + 20")
read_field(machine ${coff} 2)
math(EXPR at "${coff} + 2")
read_field(section_count ${at} 2)
math(EXPR at "${coff} + 4")
read_field(stamp ${at} 4)
math(EXPR at "${coff} + 16")
read_field(optional_size ${at} 2)
math(EXPR at "${coff} + 18")
read_field(characteristics ${at} 2)
read_field(magic ${optional} 2)
math(EXPR at "${optional} + 70")
read_field(dll_characteristics ${at} 2)

if(BITS EQUAL 8)
    set(want_machine 0x8664)  # AMD64
    set(want_magic 0x20b)     # PE32+
    math(EXPR directories "${optional} + 112")
else()
    set(want_machine 0x14c)   # i386
    set(want_magic 0x10b)     # PE32
    math(EXPR directories "${optional} + 96")
endif()
if(NOT machine EQUAL want_machine OR NOT magic EQUAL want_magic)
    fail("machine ${machine} and optional header ${magic}, want ${want_machine} and ${want_magic}")
endif()
if(NOT stamp EQUAL 0)
    fail("the PE header carries a time stamp (${stamp}): two builds of one commit would differ")
endif()

has_bits(is_dll ${characteristics} 0x2000)
if(KIND STREQUAL "dll" AND NOT is_dll)
    fail("not marked as a DLL")
endif()
has_bits(relocs_stripped ${characteristics} 0x0001)
math(EXPR at "${directories} + 5 * 8 + 4")  # size of the base relocation table
read_field(relocation_size ${at} 4)
if(relocs_stripped OR relocation_size EQUAL 0)
    fail("no base relocations: the loader cannot move it, whatever DYNAMIC_BASE says")
endif()
set(want_flags "DYNAMIC_BASE=0x0040" "NX_COMPAT=0x0100")
if(BITS EQUAL 8)
    list(APPEND want_flags "HIGH_ENTROPY_VA=0x0020")
endif()
foreach(flag IN LISTS want_flags)
    string(REGEX MATCH "^[A-Z_]+" name "${flag}")
    string(REGEX MATCH "0x[0-9]+$" mask "${flag}")
    has_bits(set_ ${dll_characteristics} ${mask})
    if(NOT set_)
        fail("${name} is not set in DllCharacteristics (${dll_characteristics})")
    endif()
endforeach()

# The section table: writable (IMAGE_SCN_MEM_WRITE) and executable
# (IMAGE_SCN_MEM_EXECUTE) together would leave code an attacker can write.
math(EXPR table "${optional} + ${optional_size}")
math(EXPR last "${section_count} - 1")
foreach(i RANGE 0 ${last})
    math(EXPR at "${table} + 40 * ${i} + 36")
    read_field(flags ${at} 4)
    has_bits(wx ${flags} 0xA0000000)
    if(wx)
        math(EXPR number "${i} + 1")
        fail("section ${number} of ${section_count} is both writable and executable")
    endif()
endforeach()

# ---- Stripped, with its debug link ----------------------------------------------
execute_process(COMMAND ${OBJDUMP} -h ${IMAGE} OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump -h failed on ${IMAGE}")
endif()
string(REGEX MATCHALL "\n +[0-9]+ [^ \n]+" names "${sections}")
string(REGEX REPLACE "\n +[0-9]+ " "" names "${names}")
foreach(n IN LISTS names)
    if(n MATCHES "^\\.debug" OR n MATCHES "^\\.stab")
        fail("not stripped: it holds ${n}")
    endif()
endforeach()
get_filename_component(image_name ${IMAGE} NAME)
execute_process(COMMAND ${OBJDUMP} -s -j .gnu_debuglink ${IMAGE} OUTPUT_VARIABLE link ERROR_QUIET)
# The dump's rows " ADDRESS WORD WORD WORD WORD  TEXT": the words, joined,
# must hold the file name and its closing NUL.
string(REGEX MATCHALL "\n [0-9a-f]+(( [0-9a-f]+)+)  " rows "${link}")
string(REGEX REPLACE "\n [0-9a-f]+ " "" content "${rows}")
string(REGEX REPLACE "[ ;]" "" content "${content}")
string(HEX "${image_name}.debug" want)
string(FIND "${content}" "${want}00" found)
if(NOT "${names}" MATCHES "\\.gnu_debuglink" OR found EQUAL -1)
    fail("no .gnu_debuglink naming ${image_name}.debug")
endif()

# ---- Exports and imports ---------------------------------------------------------
execute_process(COMMAND ${OBJDUMP} -p ${IMAGE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${IMAGE}")
endif()
set(names "")
if(KIND STREQUAL "dll")
    # The name table of the export directory, lines "[   n] Name".  Square
    # brackets would confuse CMake's lists, so they become angle brackets first.
    string(REPLACE "[" "<" dump "${dump}")
    string(REPLACE "]" ">" dump "${dump}")
    string(REGEX MATCH "<Ordinal/Name Pointer> Table[^\n]*\n(([ \t]+<[ 0-9]+>[^\n]*\n)+)" table "${dump}")
    string(REGEX MATCHALL "> [^\n]+" entries "${CMAKE_MATCH_1}")
    foreach(e IN LISTS entries)
        string(REGEX REPLACE "^> +" "" n "${e}")
        list(APPEND names "${n}")
    endforeach()
    list(SORT names)
    if(NOT "${names}" STREQUAL "${want_exports}")
        fail("exports are [${names}], want exactly [${want_exports}] with plain names")
    endif()
endif()

if(KIND STREQUAL "dll")
    string(REPLACE "objdump" "nm" nm "${OBJDUMP}")
    execute_process(COMMAND ${nm} ${IMAGE}.debug OUTPUT_VARIABLE symbols RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0)
        fail("cannot read the symbols of ${IMAGE}.debug")
    endif()
    string(REGEX MATCHALL "[ _](__cxa_throw|__cxa_rethrow|_Unwind_RaiseException|_Unwind_Resume|__gxx_personality_[a-z0-9]+)\n"
           raising "${symbols}")
    if(raising)
        list(REMOVE_DUPLICATES raising)
        string(REPLACE "\n" "" raising "${raising}")
        fail("it holds what throws or unwinds a C++ exception: ${raising}")
    endif()
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
# The library may need only these; a program any DLL that comes with
# Windows, but none of the compiler's runtime DLLs (libstdc++-6.dll,
# libgcc_s_*.dll, libwinpthread-1.dll), which a user would not have.
set(allowed "KERNEL32.dll;msvcrt.dll;OLEAUT32.dll;ADVAPI32.dll")
if(KIND STREQUAL "exe")
    list(APPEND allowed SHELL32.dll USER32.dll GDI32.dll OLE32.dll VERSION.dll SHLWAPI.dll
                        WS2_32.dll bcrypt.dll ucrtbase.dll)
endif()
string(TOLOWER "${allowed}" allowed)
foreach(i IN LISTS imports)
    string(REGEX REPLACE "DLL Name: " "" dll "${i}")
    string(TOLOWER "${dll}" dll)
    list(FIND allowed "${dll}" found)
    if(found EQUAL -1)
        fail("imports ${dll}, which is not a system DLL it may need")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${IMAGE}:\n  ${text}")
endif()
message(STATUS "${IMAGE}: DllCharacteristics ${dll_characteristics}, ${section_count} sections, "
               "stripped; exports [${names}]; imports ${imports}")
