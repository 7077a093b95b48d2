# Read by CPack for each package it makes: the components that package is made of, and the
# time of everything in it.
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
