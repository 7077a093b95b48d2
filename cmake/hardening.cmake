# Hardening of the program as the distributions build theirs, and as the OpenSSF's compiler
# options hardening guide for C and C++ recommends, for GCC and Clang on targets other than
# Windows: each option where this compiler supports it on this target.
#
# A distributor's own flags win: CXXFLAGS and LDFLAGS from the environment (CMake takes them
# into CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS at the first configure) and CPPFLAGS (taken
# here, into CARROWICK_CPPFLAGS, for CMake does not read it) are passed on as they are, and an
# option of ours that they choose otherwise, such as another _FORTIFY_SOURCE level or no stack
# protector, is left out.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(CARROWICK_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
    "Preprocessor flags for every compilation; by default CPPFLAGS at the first configure")
string(APPEND CMAKE_CXX_FLAGS " ${CARROWICK_CPPFLAGS}")

# hardening_option(KIND CHOSEN_BY OPTION...): adds the options unless the distributor's flags
# match the regular expression CHOSEN_BY, or this compiler or linker refuses them. KIND is
# compile or link, or define for the preprocessor's -D and -U, which every compiler takes.
function(hardening_option kind chosen_by)
  if(kind STREQUAL "link")
    set(theirs "${CMAKE_EXE_LINKER_FLAGS}")
  else()
    set(theirs "${CMAKE_CXX_FLAGS}")
  endif()
  if(theirs MATCHES "${chosen_by}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "carrowick_has_${ARGN}" result)
  set(CMAKE_REQUIRED_QUIET ON)
  if(kind STREQUAL "define")
    add_compile_options(${ARGN})
  elseif(kind STREQUAL "compile")
    set(CMAKE_REQUIRED_FLAGS -Werror)
    check_cxx_compiler_flag("${ARGN}" ${result})
    if(${result})
      add_compile_options(${ARGN})
    endif()
  else()
    check_linker_flag(CXX "${ARGN}" ${result})
    if(${result})
      add_link_options(${ARGN})
    endif()
  endif()
endfunction()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
  # A position-independent program, said outright for compilers that do not make one by
  # default. -fPIE, not the -fPIC that CMake's POSITION_INDEPENDENT_CODE gives a static
  # library: that would keep the compiler from inlining the register's own functions into
  # one another (a third more time per insert).
  hardening_option(compile "-f(no-)?(PIE|pie|PIC|pic)( |$)" -fPIE)
  hardening_option(link "-(no-)?pie( |$)" -fPIE -pie)
  hardening_option(compile "-f(no-)?stack-protector" -fstack-protector-strong)
  hardening_option(compile "-f(no-)?stack-clash-protection" -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    hardening_option(compile "-f(no-)?cf-protection" -fcf-protection=full)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    hardening_option(compile "-mbranch-protection" -mbranch-protection=standard)
  endif()
  hardening_option(define "_GLIBCXX_ASSERTIONS" -D_GLIBCXX_ASSERTIONS)
  # Fortify needs the optimiser, which a Debug build has not, and its checked functions would
  # stand between the sanitizers and the calls they watch.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CARROWICK_SANITIZE)
    hardening_option(define "_FORTIFY_SOURCE" -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
  endif()
  hardening_option(link "-z,relro" -Wl,-z,relro)
  hardening_option(link "-z,(now|lazy)" -Wl,-z,now)
  hardening_option(link "-z,(no)?execstack" -Wl,-z,noexecstack)
endif()
