# A program's manual page lists what its --help lists, and --version names the
# program and its version.  The entries of --help are its lines indented by two
# spaces (commands, arguments, options, variables); those of the page are the
# terms of its ".TP" items.  Each entry is known by its first word, or by the long
# option of "-h, --help".
#   cmake -DPROGRAM=<program> -DPAGE=<page.1.in> -DVERSION=<version> -P man_page_follows_help.cmake

# The lines of a text as a list, with the characters that lists treat apart made harmless.
function(lines_of text out)
    string(REGEX REPLACE "[][;]" "_" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(entry_of term out)
    string(REGEX REPLACE "\\\\f[BIRP]" "" term "${term}")
    string(REPLACE "\\-" "-" term "${term}")
    string(REPLACE "\"" " " term "${term}")
    string(REGEX REPLACE "^\\.[A-Z]+ " "" term "${term}")
    string(STRIP "${term}" term)
    string(REGEX MATCH "^[^ ,]+" entry "${term}")
    if(entry MATCHES "^-[a-zA-Z]$" AND term MATCHES "^-[a-zA-Z] *, *(--[a-z-]+)")
        set(entry "${CMAKE_MATCH_1}")
    endif()
    set(${out} "${entry}" PARENT_SCOPE)
endfunction()

get_filename_component(name "${PROGRAM}" NAME)
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name} --help ended with ${code}")
endif()
lines_of("${help}" help_lines)
set(from_help "")
foreach(line IN LISTS help_lines)
    if(line MATCHES "^  [^ ]")
        entry_of("${line}" entry)
        list(APPEND from_help "${entry}")
    endif()
endforeach()

file(READ "${PAGE}" page)
lines_of("${page}" page_lines)
set(from_page "")
set(term_follows FALSE)
foreach(line IN LISTS page_lines)
    if(term_follows)
        entry_of("${line}" entry)
        list(APPEND from_page "${entry}")
    endif()
    string(REGEX MATCH "^\\.TP" term_follows "${line}")
endforeach()

list(SORT from_help)
list(SORT from_page)
if(NOT from_help OR NOT from_help STREQUAL from_page)
    message(FATAL_ERROR "${name}: --help lists «${from_help}»\nits manual page lists «${from_page}»")
endif()

execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE version RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT version STREQUAL "${name} ${VERSION}\n")
    message(FATAL_ERROR "${name} --version ended with ${code} and wrote «${version}»")
endif()
