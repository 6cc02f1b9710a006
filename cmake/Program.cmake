# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# kalmir_program(<library> <executable> SOURCES <files...>): the windows and flow of one program
# as a static library, so that tests can drive them in-process, and the program itself, which is
# only main.cpp on top of it.
function(kalmir_program library executable)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "SOURCES")
    add_library(${library} STATIC ${ARG_SOURCES})
    target_include_directories(${library} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${library} PUBLIC kalmir_windows)
    target_compile_definitions(${library} PRIVATE QT_NO_CONTEXTLESS_CONNECT)
    add_executable(${executable} main.cpp)
    target_link_libraries(${executable} PRIVATE ${library})
    target_compile_definitions(${executable} PRIVATE QT_NO_CONTEXTLESS_CONNECT)
endfunction()
