# What `cmake --install` puts below the prefix, and the Debian package made from it.
#
#   bin/                          every program of app/
#   share/workbench/              README.md (the Guide's text), examples/, screenshot.png
#   share/applications/           workbench.desktop
#   share/icons/hicolor/          the icon: scalable SVG and 48, 64, 128, 256 pixel PNGs
#   share/metainfo/               AppStream metadata
#   share/man/man1/               a page per program, made by help2man from its --help
#   share/doc/workbench/          LICENSE, CHANGELOG.md

set(WORKBENCH_APP_ID "org.workbench_developers.workbench" CACHE STRING
    "AppStream id of the desktop program (a reverse-DNS name of its publisher)")
set(WORKBENCH_HOMEPAGE_URL "" CACHE STRING "The project's public web page, when it has one")
set(WORKBENCH_BUGTRACKER_URL "" CACHE STRING "The project's public issue tracker, when it has one")
set(WORKBENCH_SCREENSHOT_URL "" CACHE STRING
    "Public address of docs/workbench.png for the AppStream metadata, when it has one")

# Every program of app/ (its executables; helper targets such as resources are left out).
get_property(appTargets DIRECTORY ${PROJECT_SOURCE_DIR}/app PROPERTY BUILDSYSTEM_TARGETS)
set(WORKBENCH_PROGRAMS "")
foreach(target IN LISTS appTargets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    list(APPEND WORKBENCH_PROGRAMS ${target})
  endif()
endforeach()

install(TARGETS ${WORKBENCH_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/workbench)
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DATADIR}/workbench)
install(FILES docs/workbench.png DESTINATION ${CMAKE_INSTALL_DATADIR}/workbench
        RENAME screenshot.png)
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES dist/workbench.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/icons/workbench.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES dist/icons/workbench-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME workbench.png)
endforeach()

# AppStream metadata; the addresses only when the project has them.
set(WORKBENCH_METAINFO_URLS "")
if(WORKBENCH_HOMEPAGE_URL)
  string(APPEND WORKBENCH_METAINFO_URLS "  <url type=\"homepage\">${WORKBENCH_HOMEPAGE_URL}</url>\n")
endif()
if(WORKBENCH_BUGTRACKER_URL)
  string(APPEND WORKBENCH_METAINFO_URLS
         "  <url type=\"bugtracker\">${WORKBENCH_BUGTRACKER_URL}</url>\n")
endif()
list(TRANSFORM WORKBENCH_PROGRAMS PREPEND "    <binary>" OUTPUT_VARIABLE binaries)
list(TRANSFORM binaries APPEND "</binary>")
list(JOIN binaries "\n" WORKBENCH_METAINFO_BINARIES)
set(WORKBENCH_METAINFO_SCREENSHOTS "")
if(WORKBENCH_SCREENSHOT_URL)
  set(WORKBENCH_METAINFO_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>The test bench over the board window at start</caption>
      <image>${WORKBENCH_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
configure_file(dist/workbench.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/dist/${WORKBENCH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${WORKBENCH_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages: help2man turns each program's --help and --version into a page, with
# the sections of dist/man/PROGRAM.h2m. Their date is the release date. A build whose
# programs cannot run at build time (sanitizers, another machine's) goes without them.
option(WORKBENCH_MAN_PAGES "Make and install the manual pages (help2man)" ON)
if(NOT WORKBENCH_MAN_PAGES)
  set(WORKBENCH_PROGRAMS_WITH_PAGES "")
else()
  set(WORKBENCH_PROGRAMS_WITH_PAGES ${WORKBENCH_PROGRAMS})
  find_program(HELP2MAN help2man REQUIRED)
endif()
execute_process(COMMAND date -u -d "${WORKBENCH_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE WORKBENCH_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(pages "")
foreach(program IN LISTS WORKBENCH_PROGRAMS_WITH_PAGES)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  set(include "")
  set(includeFile ${PROJECT_SOURCE_DIR}/dist/man/${program}.h2m)
  if(EXISTS ${includeFile})
    set(include --include=${includeFile})
  endif()
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            SOURCE_DATE_EPOCH=${WORKBENCH_RELEASE_EPOCH} ${HELP2MAN} --no-info --section=1 ${include} --output=${page}
            $<TARGET_FILE:${program}>
    DEPENDS ${program} ${includeFile}
    COMMENT "Manual page of ${program}" VERBATIM)
  list(APPEND pages ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
if(pages)
  add_custom_target(man ALL DEPENDS ${pages})
endif()

# The Debian package: `cmake --build build --target package` writes
# build/packages/workbench_VERSION_ARCH.deb; its dependencies are found by dpkg-shlibdeps
# from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME workbench)
set(CPACK_PACKAGE_VENDOR "the workbench developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Experiments with Go and with learning boolean functions by decision trees")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop workbench with six windows: a Go board with a computer player and game
records, a bit table with its statistics and decision trees grown from it, decision trees
with their leave-one-out series, and a test bench that reduces boolean functions to
ordered decision diagrams. Also a GTP engine, a match runner between GTP engines and a
headless runner for scripted experiments.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the workbench developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnugo")
include(CPack)
