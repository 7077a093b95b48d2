# Installation (the program and its manual page) and the Debian package made by CPack.
include(GNUInstallDirs)

install(TARGETS carrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
  # Debian ships manual pages compressed, without a time stamp in the gzip header.
  configure_file(${PROJECT_SOURCE_DIR}/docs/carrowick.1.in ${PROJECT_BINARY_DIR}/carrowick.1 @ONLY)
  find_program(GZIP gzip REQUIRED)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/carrowick.1.gz
    COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/carrowick.1 > ${PROJECT_BINARY_DIR}/carrowick.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/carrowick.1
    COMMENT "Compressing the manual page")
  add_custom_target(manual_page ALL DEPENDS ${PROJECT_BINARY_DIR}/carrowick.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/carrowick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME carrowick)
set(CPACK_PACKAGE_VENDOR "Carrowick developers")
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
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://carrowick.example.org")
include(CPack)
