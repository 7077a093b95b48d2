# The documents that distributions ship beside the program, made at configure time from the
# two that the project keeps: LICENSE and CHANGELOG.md. The release's entry in CHANGELOG.md is
# the one for PROJECT_VERSION, headed "## VERSION (YYYY-MM-DD)", each change a "- " item
# whose further lines are indented by two spaces.
#
# Sets CARROWICK_RELEASE_DATE (YYYY-MM-DD, also the manual page's date), CARROWICK_CHANGES
# (the entry's items, one list element each) and writes, in the build folder:
#   debian/copyright  the licence in Debian's machine-readable copyright format
#   debian/changelog  the entry as a Debian changelog
#   rpm/changelog     the entry as the body of an RPM %changelog

set(maintainer "${CPACK_PACKAGE_CONTACT}")

# The lines of a file as a list. A ";" in the text, which would split a list element, stands
# as the placeholder <semicolon> until the documents are written.
function(read_lines path out)
  file(READ ${path} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_document path text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The release's entry.
read_lines(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(in_entry FALSE)
set(CARROWICK_CHANGES "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
    set(in_entry FALSE)
    if(CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
      set(in_entry TRUE)
      set(year ${CMAKE_MATCH_2})
      set(month ${CMAKE_MATCH_3})
      set(day ${CMAKE_MATCH_4})
    endif()
  elseif(in_entry AND line MATCHES "^- (.*)$")
    list(APPEND CARROWICK_CHANGES "${CMAKE_MATCH_1}")
  elseif(in_entry AND line MATCHES "^  (.*)$")
    list(POP_BACK CARROWICK_CHANGES item)
    list(APPEND CARROWICK_CHANGES "${item}\n${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT DEFINED year OR NOT CARROWICK_CHANGES)
  message(FATAL_ERROR "CHANGELOG.md has no entry for version ${PROJECT_VERSION}")
endif()
set(CARROWICK_RELEASE_DATE "${year}-${month}-${day}")

# The weekday the changelogs name: the date as seconds since 1970 (days from the civil date),
# formatted by string(TIMESTAMP), which takes its time from SOURCE_DATE_EPOCH when set.
math(EXPR shifted_year "${year} - (14 - ${month}) / 12")
math(EXPR shifted_month "(${month} + 9) % 12")
math(EXPR days "365 * ${shifted_year} + ${shifted_year} / 4 - ${shifted_year} / 100 \
  + ${shifted_year} / 400 + (153 * ${shifted_month} + 2) / 5 + ${day} - 1 - 719468")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR seconds "${days} * 86400")
set(ENV{SOURCE_DATE_EPOCH} ${seconds})
string(TIMESTAMP debian_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP rpm_date "%a %b %d %Y" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# Each change as a list item: `first` before its first line, `more` before the others.
function(write_items items first more out)
  set(text "")
  foreach(item IN LISTS items)
    string(REPLACE "\n" "\n${more}" item "${item}")
    string(APPEND text "${first}${item}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

write_items("${CARROWICK_CHANGES}" "  * " "    " debian_items)
write_document(${PROJECT_BINARY_DIR}/debian/changelog
  "carrowick (${PROJECT_VERSION}) unstable; urgency=medium\n\n${debian_items}\n\
 -- ${maintainer}  ${debian_date}\n")

write_items("${CARROWICK_CHANGES}" "- " "  " rpm_items)
write_document(${PROJECT_BINARY_DIR}/rpm/changelog
  "* ${rpm_date} ${maintainer} - ${PROJECT_VERSION}-1\n${rpm_items}")

# The licence: its notice line as the copyright, the rest as the licence's text, each line
# indented by one space and each blank line a lone ".".
read_lines(${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(notice "")
set(licence_text "")
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(notice "${CMAKE_MATCH_1}")
  elseif(notice AND line STREQUAL "")
    string(APPEND licence_text " .\n")
  elseif(notice)
    string(APPEND licence_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" licence_text "${licence_text}")
write_document(${PROJECT_BINARY_DIR}/debian/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: carrowick
Upstream-Contact: ${maintainer}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${notice}
License: Expat
${licence_text}")
