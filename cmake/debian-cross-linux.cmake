# The part that the arm toolchain files share: Debian's cross compiler for
# KALENDO_CROSS_TRIPLE, its sysroot in /usr/TRIPLE, and qemu-user (Debian's
# qemu-user, no binfmt registration) to run what is built for the tests, with
# that sysroot as the root for the target's libraries.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${KALENDO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KALENDO_CROSS_TRIPLE}-g++)

set(KALENDO_CROSS_SYSROOT /usr/${KALENDO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${KALENDO_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KALENDO_QEMU ${KALENDO_QEMU_NAME})
if(KALENDO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KALENDO_QEMU} -L ${KALENDO_CROSS_SYSROOT})
endif()
