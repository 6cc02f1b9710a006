# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the files that go with the programs rather than of the programs themselves: licence
# headers, menu entries and AppStream data, manual pages. Included after Packaging.cmake, which
# lists the programs that are built.
set(KALMIR_CHECKS ${PROJECT_SOURCE_DIR}/tests/checks)
add_test(NAME licences COMMAND bash ${KALMIR_CHECKS}/licences.sh)
add_test(NAME desktop_metadata COMMAND bash ${KALMIR_CHECKS}/metadata.sh)
add_test(NAME manual_pages COMMAND bash ${KALMIR_CHECKS}/manpages.sh ${KALMIR_PROGRAMS_BUILT})
set_tests_properties(licences desktop_metadata manual_pages PROPERTIES TIMEOUT 120 LABELS files)

# A program with options lists them in --help and in its manual page; the two must name the same
# ones.
foreach(program IN ITEMS kalmir-bericht kalmir-import KALMIRFragebogen)
    if(TARGET ${program})
        add_test(NAME manual_options_${program}
                 COMMAND bash ${KALMIR_CHECKS}/manpage_options.sh $<TARGET_FILE:${program}>
                         ${PROJECT_SOURCE_DIR}/man/${program}.1)
        set_tests_properties(manual_options_${program} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 120 LABELS files)
    endif()
endforeach()
