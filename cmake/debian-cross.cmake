# Cross-building for one of Debian's release architectures with Debian's cross compiler
# (package g++-TRIPLET), statically linked so that qemu-user can run the programs as they are:
#   cmake -B build-arm64 --toolchain cmake/debian-cross.cmake -DCARROWICK_DEBIAN_ARCH=arm64
# The tests and the programs they start run under qemu-user (package qemu-user), except on
# i386, which an x86-64 kernel runs itself.
set(CMAKE_SYSTEM_NAME Linux)
set(architectures arm64 armhf i386 ppc64el riscv64 s390x)
set(triplets aarch64-linux-gnu arm-linux-gnueabihf i686-linux-gnu powerpc64le-linux-gnu
             riscv64-linux-gnu s390x-linux-gnu)
set(emulators qemu-aarch64 qemu-arm "" qemu-ppc64le qemu-riscv64 qemu-s390x)
list(FIND architectures "${CARROWICK_DEBIAN_ARCH}" index)
if(index LESS 0)
  message(FATAL_ERROR "CARROWICK_DEBIAN_ARCH must be one of: ${architectures}")
endif()
list(GET triplets ${index} triplet)
list(GET emulators ${index} emulator)
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CARROWICK_DEBIAN_ARCH)

string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${triplet})
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
if(emulator)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} CACHE FILEPATH "What runs the target's programs")
endif()
