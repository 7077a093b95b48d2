# Read by CPack for each package it makes: the components that package is made of, and the
# time of everything in it; and what stops it at once, before a package is begun, with the
# reason in one line (indented, so that CMake does not wrap it).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL program debian)
elseif(CPACK_GENERATOR MATCHES "^(RPM|ZIP)$")
  set(CPACK_COMPONENTS_ALL program licence)
endif()

# The DEB generator and rpmbuild take their time stamps from SOURCE_DATE_EPOCH; without it,
# the time of the build would be in every package.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CARROWICK_RELEASE_EPOCH})
endif()

# The configure refused a time the packages cannot hold; SOURCE_DATE_EPOCH may have changed since.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
refuse_unheld_source_date_epoch(${CPACK_CARROWICK_ARTEFACT_TIMES})
# rpmbuild cannot build in a folder whose path holds a space, as one given to `cpack -B` may.
if(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_PACKAGE_DIRECTORY MATCHES " ")
  message(FATAL_ERROR " The RPM cannot be made in a folder whose path holds a space: "
                      "${CPACK_PACKAGE_DIRECTORY}")
endif()
