# The release's entry in CHANGELOG.md, the one for PROJECT_VERSION, headed
# "## VERSION (YYYY-MM-DD)", each change a "- " item whose further lines are indented by two
# spaces; any other "## " heading, such as "## Unreleased", begins an entry of its own, which
# is not the release's. Sets:
#   CARROWICK_RELEASE_DATE   YYYY-MM-DD, the manual page's date
#   CARROWICK_RELEASE_EPOCH  that day's midnight UTC in seconds since 1970: the time of every
#                            file in the release when SOURCE_DATE_EPOCH is not set
#   CARROWICK_CHANGES        the entry's items, one list element each
# and the function read_lines, which the other documents use too.

# The lines of a file as a list. A ";" in the text, which would split a list element, stands
# as the placeholder <semicolon> until the documents are written, and so do "[" and "]" as
# <opening-bracket> and <closing-bracket>: a list element with an unmatched bracket would keep
# the semicolons after it from splitting the list.
function(read_lines path out)
  file(READ ${path} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<opening-bracket>" text "${text}")
  string(REPLACE "]" "<closing-bracket>" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The release's entry.
read_lines(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(in_entry FALSE)
set(CARROWICK_CHANGES "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ")
    set(in_entry FALSE)
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$" AND
       CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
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

# The date as seconds since 1970, from the days since then of the civil date.
math(EXPR shifted_year "${year} - (14 - ${month}) / 12")
math(EXPR shifted_month "(${month} + 9) % 12")
math(EXPR days "365 * ${shifted_year} + ${shifted_year} / 4 - ${shifted_year} / 100 \
  + ${shifted_year} / 400 + (153 * ${shifted_month} + 2) / 5 + ${day} - 1 - 719468")
math(EXPR CARROWICK_RELEASE_EPOCH "${days} * 86400")

