# Read by CPack for each package it makes: the components that package is made of.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL program debian)
elseif(CPACK_GENERATOR MATCHES "^(RPM|ZIP)$")
  set(CPACK_COMPONENTS_ALL program licence)
endif()
