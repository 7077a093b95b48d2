# Makes the source tarball, run as a script:
#   cmake -DSOURCE_DIR=... -DNAME=carrowick-VERSION -DOUTPUT=....tar.gz -DRELEASE_EPOCH=...
#         -DTIMES=rpm -P cmake/source_tarball.cmake
# TIMES names the range of times the build folder's artefacts hold
# (cmake/source_date_epoch.cmake), which SOURCE_DATE_EPOCH, when set, must be in.
#
# In a git checkout it holds exactly the files git tracks, but for CI's own (.ci/ and
# .gitignore), as they are in the work tree; whatever else lies there stays out. Elsewhere, as
# in an unpacked tarball, it holds every file but the build folders (build*/), so that an
# unpacked tarball makes the same tarball again.
#
# Every file is under NAME/, in the order of its name, owned by root, with mode 0644 or 0755
# and the time SOURCE_DATE_EPOCH or, when that is not set, RELEASE_EPOCH; gzip keeps no name or
# time. So the same files make the same bytes, wherever and whenever they are packed.

foreach(required SOURCE_DIR NAME OUTPUT RELEASE_EPOCH TIMES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "source_tarball.cmake needs -D${required}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
refuse_unheld_source_date_epoch(${TIMES})
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(epoch ${RELEASE_EPOCH})
endif()

# A git checkout of this very folder, not a folder inside someone else's checkout.
find_program(GIT git)
set(top_level "")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
file(REAL_PATH "${SOURCE_DIR}" source_real)
if(top_level)
  file(REAL_PATH "${top_level}" top_level)
endif()

if(top_level STREQUAL source_real)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c core.quotePath=false ls-files
                  OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" files "${listed}")
  list(FILTER files EXCLUDE REGEX "^(\\.ci/|\\.gitignore$)")
  foreach(file IN LISTS files)
    if(NOT EXISTS ${SOURCE_DIR}/${file})
      message(FATAL_ERROR "${file} is tracked but missing from the work tree")
    endif()
  endforeach()
else()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER files EXCLUDE REGEX "^build[^/]*/")
endif()
list(SORT files)

list(JOIN files "\n" file_list)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(WRITE ${output_dir}/source_tarball_files.txt "${file_list}\n")
find_program(TAR NAMES gtar tar REQUIRED)
find_program(GZIP gzip REQUIRED)
execute_process(
  COMMAND ${TAR} --create --format=gnu --owner=0 --group=0 --numeric-owner
          --mode=a+rX,u+w,go-w --mtime=@${epoch} --transform=s,^,${NAME}/,
          --directory=${SOURCE_DIR} --no-recursion --verbatim-files-from
          --files-from=${output_dir}/source_tarball_files.txt
  COMMAND ${GZIP} -9n
  OUTPUT_FILE ${OUTPUT}
  RESULTS_VARIABLE results)
if(NOT results MATCHES "^0;0$")
  message(FATAL_ERROR "packing ${OUTPUT} failed: ${results}")
endif()
list(LENGTH files count)
message(STATUS "${OUTPUT}: ${count} files")
