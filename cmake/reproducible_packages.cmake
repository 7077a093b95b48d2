# Run by CPack after it has made a package (CPACK_POST_BUILD_SCRIPTS): mends what CPack would
# leave dependent on the machine that made it.
#  - A Debian package's Installed-Size counts its directories at the size the build's file
#    system gives them (4 KiB each on ext4, a few bytes on tmpfs). It is computed again as
#    dpkg-gencontrol does (a file its size in KiB, rounded up; anything else 1 KiB), and the
#    package made again by dpkg-deb, which sorts the members and writes its own headers at
#    SOURCE_DATE_EPOCH.
#    The extracted tree's own folders, made by the extraction, are given fixed modes and
#    times again first.
#  - A zip records the builder's user and group ids beside each file. It is written again
#    without them (cmake/rewrite_zip.py).
include(${CMAKE_CURRENT_LIST_DIR}/fixed_modes_and_times.cmake)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(work ${package} DIRECTORY)
  if(package MATCHES "\\.deb$")
    find_program(DPKG_DEB dpkg-deb REQUIRED)
    set(tree ${work}/_installed_size)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
    set(kibibytes 1)  # the package's root
    foreach(entry IN LISTS entries)
      if(IS_DIRECTORY ${tree}/${entry} OR IS_SYMLINK ${tree}/${entry})
        math(EXPR kibibytes "${kibibytes} + 1")
      else()
        file(SIZE ${tree}/${entry} bytes)
        math(EXPR kibibytes "${kibibytes} + (${bytes} + 1023) / 1024")
      endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kibibytes}\n" control
           "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    fix_modes_and_times(${tree} $ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zxz --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
  elseif(package MATCHES "\\.zip$")
    find_program(PYTHON3 python3 REQUIRED)
    execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/rewrite_zip.py ${package}
                            $ENV{SOURCE_DATE_EPOCH} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
