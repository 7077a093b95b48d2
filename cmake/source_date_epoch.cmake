# The times each artefact can hold, and refuse_unheld_source_date_epoch(TIMES), which stops
# with one line naming the range when SOURCE_DATE_EPOCH is set to a time outside it: at
# configure, before anything is built, and again when the packages and the tarball are made,
# for SOURCE_DATE_EPOCH may have changed since. TIMES names the narrowest range of what the
# build folder makes:
#   zip  MS-DOS times, in steps of two seconds, from 1980-01-01 00:00:00 to 2107-12-31
#        23:59:58 (written as UTC by rewrite_zip.py); an odd second would be held one second
#        early.
#   rpm  unsigned 32-bit times, to 2106-02-07 06:28:15 (4294967295); rpmbuild writes
#        4294967296 as 0 and 5000000000 as 705032704. The Debian package holds every time
#        from 0 to 15032385535 (2446) and GNU tar's base-256 any, so the RPM's range is the
#        Linux build's.
# The range's first second is 0 at the earliest, for SOURCE_DATE_EPOCH is a count of seconds
# since 1970.

function(refuse_unheld_source_date_epoch times)
  if(times STREQUAL "zip")
    set(first 315532800)
    set(last 4354819198)
    set(step 2)
    set(range "a zip can hold: 315532800 to 4354819198 in even seconds (1980-01-01 00:00:00 to 2107-12-31 23:59:58 UTC)")
  elseif(times STREQUAL "rpm")
    set(first 0)
    set(last 4294967295)
    set(step 1)
    set(range "an RPM can hold: 0 to 4294967295 (1970-01-01 00:00:00 to 2106-02-07 06:28:15 UTC)")
  else()
    message(FATAL_ERROR "refuse_unheld_source_date_epoch: no range named \"${times}\"")
  endif()

  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    return()
  endif()
  # Leading zeros aside, more than 12 digits is past every range, and past what math() holds.
  # The zeros are cut off by their count: a REGEX REPLACE anchored at ^ matches again where its
  # first match ended, and would take the zeros after the first digit too.
  string(REGEX MATCH "^0+" zeros "${epoch}")
  string(LENGTH "${zeros}" zero_count)
  string(SUBSTRING "${epoch}" ${zero_count} -1 digits)
  if(digits STREQUAL "")
    set(digits 0)
  endif()
  string(LENGTH "${digits}" length)
  if(epoch MATCHES "^[0-9]+$" AND length LESS_EQUAL 12)
    math(EXPR remainder "${digits} % ${step}")
    if(NOT digits LESS first AND NOT digits GREATER last AND remainder EQUAL 0)
      return()
    endif()
  endif()
  # Indented, so that CMake prints the line as it is, unwrapped.
  message(FATAL_ERROR " SOURCE_DATE_EPOCH=${epoch} is not a time ${range}")
endfunction()
