# Run by CPack once it has installed what a package holds into its staging folder
# (CPACK_PRE_BUILD_SCRIPTS), before it packs them: fixed modes and times for all of it, at
# SOURCE_DATE_EPOCH (set by cmake/cpack_components.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/fixed_modes_and_times.cmake)
fix_modes_and_times(${CPACK_TEMPORARY_DIRECTORY} $ENV{SOURCE_DATE_EPOCH})
