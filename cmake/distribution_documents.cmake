# The documents that distributions ship beside the program, made at configure time from the
# documents that the project keeps: its licences and the release's entry in CHANGELOG.md
# (cmake/release_entry.cmake). Writes, in the build folder:
#   debian/copyright  the licences (LICENSE, and LICENSE-UNICODE for the Unicode table) in
#                     Debian's machine-readable copyright format
#   debian/changelog  the entry as a Debian changelog
#   rpm/changelog     the entry as the body of an RPM %changelog

set(maintainer "${CPACK_PACKAGE_CONTACT}")

# Writes a document made of read_lines' lines, with its semicolons and brackets back.
function(write_document path text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<opening-bracket>" "[" text "${text}")
  string(REPLACE "<closing-bracket>" "]" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The weekdays the changelogs name: the release date formatted by string(TIMESTAMP), which
# takes its time from SOURCE_DATE_EPOCH when set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${CARROWICK_RELEASE_EPOCH})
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

# The Unicode data's licence, from its title on, in the same form: the Unicode table is made
# from that data.
read_lines(${PROJECT_SOURCE_DIR}/LICENSE-UNICODE unicode_lines)
set(in_licence FALSE)
set(unicode_text "")
foreach(line IN LISTS unicode_lines)
  if(line MATCHES "^UNICODE, INC. LICENSE AGREEMENT")
    set(in_licence TRUE)
  endif()
  if(in_licence AND line STREQUAL "")
    string(APPEND unicode_text " .\n")
  elseif(in_licence)
    string(APPEND unicode_text " ${line}\n")
  endif()
endforeach()

write_document(${PROJECT_BINARY_DIR}/debian/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: carrowick
Upstream-Contact: ${CARROWICK_UPSTREAM_CONTACT}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${notice}
License: Expat
${licence_text}
Files: output/unicode_table.cpp
Copyright: 1991-2022 Unicode, Inc.
License: Unicode-DFS-2016
${unicode_text}")
