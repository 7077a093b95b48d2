# Installation, and the release: a Debian package and an RPM on Linux and a zip on Windows,
# made by CPack, and the source tarball, made by cmake/source_tarball.cmake. Every time stamp
# in them is SOURCE_DATE_EPOCH or, when that is not set, the release date of CHANGELOG.md, and
# nothing in them depends on the build's folder, host or file system: the same commit makes
# the same bytes.
#
# What is installed comes in components, so that each package takes the documents its own
# format asks for: `program` (the program and, on Linux, its manual page), `licence` (the
# licence, where the platform keeps licences: the RPM's and the zip's), `debian` (Debian's
# copyright file and changelog, for the .deb alone). A plain `cmake --install` installs the
# program and the licence; a distribution's own packaging takes `--component program` and
# adds its own documents.
include(GNUInstallDirs)
include(cmake/release_entry.cmake)
include(cmake/source_date_epoch.cmake)

# The narrowest range of times among the artefacts this folder makes: the zip's on Windows,
# the RPM's on Linux. A SOURCE_DATE_EPOCH outside it stops the configure, and so every way
# of making them, before anything is built.
if(WIN32)
  set(CARROWICK_ARTEFACT_TIMES zip)
else()
  set(CARROWICK_ARTEFACT_TIMES rpm)
endif()
refuse_unheld_source_date_epoch(${CARROWICK_ARTEFACT_TIMES})

# The project's own contact names the upstream (the Debian copyright file's Upstream-Contact);
# whoever ships the packages names themselves as their maintainer and packager, with
# -DCARROWICK_PACKAGE_CONTACT or, at a build folder's first configure, the environment's
# CARROWICK_PACKAGE_CONTACT, which reaches the workflow preset and cmake/release.sh too. As
# with CMake's own CXXFLAGS, the folder keeps it from then on: a later configure whose
# environment names another contact says so.
set(CARROWICK_UPSTREAM_CONTACT "Carrowick developers <developers@carrowick.example.org>")
set(contact "$ENV{CARROWICK_PACKAGE_CONTACT}")
if(contact STREQUAL "")
  set(contact "${CARROWICK_UPSTREAM_CONTACT}")
endif()
set(CARROWICK_PACKAGE_CONTACT "${contact}"
    CACHE STRING "The packages' maintainer and packager, as \"Name <address>\"")
if(NOT "$ENV{CARROWICK_PACKAGE_CONTACT}" STREQUAL "" AND
   NOT "$ENV{CARROWICK_PACKAGE_CONTACT}" STREQUAL CARROWICK_PACKAGE_CONTACT)
  message(STATUS "The packages name ${CARROWICK_PACKAGE_CONTACT}, this build folder's contact, "
                 "not the environment's CARROWICK_PACKAGE_CONTACT: configure with --fresh or "
                 "-DCARROWICK_PACKAGE_CONTACT=... to change it")
endif()

set(CPACK_PACKAGE_NAME carrowick)
set(CPACK_PACKAGE_VENDOR "The Carrowick developers")
set(CPACK_PACKAGE_CONTACT "${CARROWICK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console payroll of three employee categories")
set(CPACK_PACKAGE_DESCRIPTION
    "Carrowick keeps the employees of three categories, Administrative, Factory
and Sales, each paid by the hour, for one operator at a terminal. The
operator adds, deletes and looks up employees, sets the hours they have
worked and prints each category's payroll report. Each category is a
height-balanced search tree that traces every step it takes on the console.
Nothing is kept after the program ends.")
set(CPACK_STRIP_FILES ON)
# For cmake/cpack_components.cmake.
set(CPACK_CARROWICK_RELEASE_EPOCH ${CARROWICK_RELEASE_EPOCH})
set(CPACK_CARROWICK_ARTEFACT_TIMES ${CARROWICK_ARTEFACT_TIMES})

if(WIN32)
  # One folder holds it all: the program, a readme and the licences, as Windows text files.
  install(TARGETS carrowick RUNTIME DESTINATION . COMPONENT program)
  configure_file(${PROJECT_SOURCE_DIR}/docs/windows-readme.txt.in
                 ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT program)
  foreach(licence LICENSE LICENSE-UNICODE)
    configure_file(${PROJECT_SOURCE_DIR}/${licence} ${PROJECT_BINARY_DIR}/${licence}.txt
                   @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/${licence}.txt DESTINATION . COMPONENT licence)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME carrowick-${PROJECT_VERSION}-win64)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)  # unpacks into carrowick-VERSION-win64/
else()
  install(TARGETS carrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/LICENSE-UNICODE
          DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/carrowick COMPONENT licence)

  include(cmake/distribution_documents.cmake)
  # Debian ships its documents compressed, without a time stamp in the gzip header.
  configure_file(${PROJECT_SOURCE_DIR}/docs/carrowick.1.in ${PROJECT_BINARY_DIR}/carrowick.1 @ONLY)
  find_program(GZIP gzip REQUIRED)
  foreach(document carrowick.1 debian/changelog)
    add_custom_command(
      OUTPUT ${PROJECT_BINARY_DIR}/${document}.gz
      COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/${document} > ${PROJECT_BINARY_DIR}/${document}.gz
      DEPENDS ${PROJECT_BINARY_DIR}/${document}
      COMMENT "Compressing ${document}")
  endforeach()
  add_custom_target(compressed_documents ALL
    DEPENDS ${PROJECT_BINARY_DIR}/carrowick.1.gz ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  # The run command builds what a plain install takes, so that an install may follow it.
  add_dependencies(run compressed_documents)
  install(FILES ${PROJECT_BINARY_DIR}/carrowick.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/carrowick COMPONENT debian EXCLUDE_FROM_ALL)

  # rpmbuild cannot build in a folder whose path holds a space: there the Debian package is
  # made alone, as the configure says.
  if(PROJECT_BINARY_DIR MATCHES " ")
    message(STATUS "The RPM cannot be made in a folder whose path holds a space, as this "
                   "one's does: the packages are the Debian package alone")
    set(CPACK_GENERATOR DEB)
  else()
    set(CPACK_GENERATOR DEB RPM)
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  # The Unicode table is made from the Unicode data, under its own licence.
  set(CPACK_RPM_PACKAGE_LICENSE "MIT AND Unicode-DFS-2016")
  set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
  set(CPACK_RPM_PACKAGE_RELEASE 1)
  # The same summary, capitalised as RPM summaries are (a Debian synopsis starts in lower case).
  set(CPACK_RPM_PACKAGE_SUMMARY "Console payroll of three employee categories")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  # rpmbuild takes the build time and the files' times from SOURCE_DATE_EPOCH only when asked,
  # and writes the build host's name unless given one. Its own steps after the install (a
  # second strip of the program, links under /usr/lib/.build-id) would give what they touch or
  # make the time of the build: the program is stripped already, and nothing is left for them.
  string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
         "%define packager ${CPACK_PACKAGE_CONTACT}"
         "%define use_source_date_epoch_as_buildtime 1"
         "%define clamp_mtime_to_source_date_epoch 1"
         "%define _buildhost reproducible"
         "%define __os_install_post %{nil}"
         "%define _build_id_links none")
  # Folders that the system's own packages own.
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
      /usr/share/licenses ${CMAKE_INSTALL_FULL_MANDIR} ${CMAKE_INSTALL_FULL_MANDIR}/man1)
  set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
  set(CPACK_RPM_USER_FILELIST
      "%license ${CMAKE_INSTALL_FULL_DATADIR}/licenses/carrowick/LICENSE"
      "%license ${CMAKE_INSTALL_FULL_DATADIR}/licenses/carrowick/LICENSE-UNICODE")
endif()

# One package each, made of the components its format wants (cmake/cpack_components.cmake).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_components.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/staged_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/reproducible_packages.cmake)

# The source tarball is not CPack's, which packs whatever lies in the work tree, in the order
# the file system lists it: CPack is given no source configuration, and so makes no
# package_source target of its own.
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceConfig.unused)
include(CPack)
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)  # left by earlier versions' builds
add_custom_target(package_source
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DNAME=carrowick-${PROJECT_VERSION}
          -DOUTPUT=${PROJECT_BINARY_DIR}/carrowick-${PROJECT_VERSION}.tar.gz
          -DRELEASE_EPOCH=${CARROWICK_RELEASE_EPOCH} -DTIMES=${CARROWICK_ARTEFACT_TIMES}
          -P ${PROJECT_SOURCE_DIR}/cmake/source_tarball.cmake
  COMMENT "Packing the sources" VERBATIM)
