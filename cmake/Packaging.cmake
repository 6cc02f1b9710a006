# SPDX-FileCopyrightText: 2026 Dornhag
# SPDX-License-Identifier: GPL-3.0-or-later
# Installation of the programs with their menu entries, AppStream data, manual pages, icon and
# documentation, and the Debian package built from it (`cmake --build <build> --target package`
# or `cpack` in the build folder).
set(KALMIR_PACKAGE_NAME kalmir-auswertung)
set(KALMIR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${KALMIR_PACKAGE_NAME})

# Program target, then its AppStream component ID. A program that is not part of the build is
# left out. Each program has its manual page man/<program>.1; its menu entry
# packaging/<ID>.desktop and its AppStream data packaging/<ID>.metainfo.xml are installed where
# they exist (a command-line program has no menu entry).
set(KALMIR_INSTALLED_PROGRAMS
    KALMIRAuswertung example.dornhag.KALMIRAuswertung
    KALMIRAuswertungGruppe example.dornhag.KALMIRAuswertungGruppe
    KALMIRFragebogen example.dornhag.KALMIRFragebogen
    kalmir-bericht example.dornhag.kalmir-bericht
    kalmir-import example.dornhag.kalmir-import)

# kalmir_gzip(<source> <output>): <output> in the build folder, compressed as Debian wants it:
# at the highest level and without the time stamp of the source.
set(KALMIR_GZIPPED)
function(kalmir_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source} VERBATIM)
    set(KALMIR_GZIPPED ${KALMIR_GZIPPED} ${output} PARENT_SCOPE)
endfunction()

set(KALMIR_PROGRAMS_BUILT)
set(programs ${KALMIR_INSTALLED_PROGRAMS})
while(programs)
    list(POP_FRONT programs program componentId)
    if(NOT TARGET ${program})
        continue()
    endif()
    list(APPEND KALMIR_PROGRAMS_BUILT ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
    if(EXISTS ${page})
        kalmir_gzip(${page} ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
        install(FILES ${CMAKE_BINARY_DIR}/man/${program}.1.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    foreach(file IN ITEMS ${componentId}.desktop ${componentId}.metainfo.xml)
        set(destination ${CMAKE_INSTALL_DATADIR}/applications)
        if(file MATCHES "metainfo")
            set(destination ${CMAKE_INSTALL_DATADIR}/metainfo)
        endif()
        if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/${file})
            install(FILES ${PROJECT_SOURCE_DIR}/packaging/${file} DESTINATION ${destination})
        endif()
    endforeach()
endwhile()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalmir-auswertung.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The type of the answer files, so that the desktop opens them with the questionnaire.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalmir-auswertung.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The package's changelog and its copyright file in the machine-readable format, which records
# the licence of the fonts built into the programs as well.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelogHead LIMIT_COUNT 1)
if(NOT changelogHead MATCHES "^${KALMIR_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog beginnt nicht mit Version ${PROJECT_VERSION}: "
                        "${changelogHead}")
endif()
kalmir_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/antwortdatei.md
        DESTINATION ${KALMIR_DOC_DIR})
add_custom_target(kalmir_compressed_docs ALL DEPENDS ${KALMIR_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KALMIR_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR Dornhag)
set(CPACK_PACKAGE_CONTACT "KALMIR-Auswertung <kalmir-auswertung@dornhag.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Auswertung des KALMIR-Fragebogens zur Projektmanagement-Kompetenz")
# Lines of at most 80 characters, as the package description expects them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "KALMIRFragebogen stellt die 96 Aussagen des Fragebogens am Bildschirm zur Wahl"
    "oder erfasst ausgefüllte Papierbögen, auf Wunsch mit Kontrolleingabe, und"
    "speichert die Antworten als Antwortdatei ohne Namen."
    "KALMIRAuswertung zeigt für die Antwortdatei einer Person ein Balkendiagramm"
    "der acht Kompetenzbereiche, KALMIRAuswertungGruppe fasst alle Antwortdateien"
    "eines Ordners zu einem Team-Diagramm zusammen. Beide speichern die Diagramme"
    "auf Wunsch als JPEG-Bilder. kalmir-bericht schreibt dieselben Auswertungen"
    "ohne Fenster als Tabelle, PDF-Bericht oder CSV-Werte und den Fragebogen als"
    "PDF zum Drucken. kalmir-import übernimmt Antworten aus Tabellenkalkulationen"
    "und Online-Formularen in Antwortdateien.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Evaluates the data of a questionnaire: a tool for scientific work in Debian's terms.
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names every linked library with its least version (libqt6core6, libqt6gui6,
# libqt6widgets6, libqt6charts6, libjpeg62-turbo, the C and C++ runtime); named here is what the
# programs load at run time without linking it: Qt's platform plugins beyond the X11 one that
# comes with libqt6gui6 and Qt's German texts. The font is built into the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
