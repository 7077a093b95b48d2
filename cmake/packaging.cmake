# Installation, and the packages made by CPack: a Debian package and an RPM on Linux, a zip on
# Windows, and the source tarball.
#
# What is installed comes in components, so that each package takes the documents its own
# format asks for: `program` (the program and, on Linux, its manual page), `licence` (the
# licence, where the platform keeps licences), `debian` (Debian's copyright file and
# changelog). A plain `cmake --install` installs them all.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME carrowick)
set(CPACK_PACKAGE_VENDOR "The Carrowick developers")
set(CPACK_PACKAGE_CONTACT "Carrowick developers <developers@carrowick.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console payroll of three employee categories")
set(CPACK_PACKAGE_DESCRIPTION
    "Carrowick keeps the employees of three categories, Administrative, Factory
and Sales, each paid by the hour, for one operator at a terminal. The
operator adds, deletes and looks up employees, sets the hours they have
worked and prints each category's payroll report. Each category is a
height-balanced search tree that traces every step it takes on the console.
Nothing is kept after the program ends.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # One folder holds it all: the program, a readme and the licence, as Windows text files.
  install(TARGETS carrowick RUNTIME DESTINATION . COMPONENT program)
  configure_file(${PROJECT_SOURCE_DIR}/docs/windows-readme.txt.in
                 ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT program)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT licence)
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS carrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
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
  install(FILES ${PROJECT_BINARY_DIR}/carrowick.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/carrowick COMPONENT debian)

  set(CPACK_GENERATOR DEB RPM)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  set(CPACK_RPM_PACKAGE_LICENSE MIT)
  set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
  set(CPACK_RPM_PACKAGE_RELEASE 1)
  # The same summary, capitalised as RPM summaries are (a Debian synopsis starts in lower case).
  set(CPACK_RPM_PACKAGE_SUMMARY "Console payroll of three employee categories")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}")
  # Folders that the system's own packages own.
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
      /usr/share/licenses ${CMAKE_INSTALL_FULL_MANDIR} ${CMAKE_INSTALL_FULL_MANDIR}/man1)
  set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
  set(CPACK_RPM_USER_FILELIST "%license ${CMAKE_INSTALL_FULL_DATADIR}/licenses/carrowick/LICENSE")
endif()

# One package each, made of the components its format wants (cmake/cpack_components.cmake).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_components.cmake)

# The source tarball: what a build needs, without build folders, version control or CI.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME carrowick-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES
    "^${PROJECT_SOURCE_DIR}/build[^/]*/"
    "^${PROJECT_SOURCE_DIR}/\\\\.git"
    "^${PROJECT_SOURCE_DIR}/\\\\.ci/"
    "__pycache__/")
include(CPack)
