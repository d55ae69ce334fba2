# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-thread
# compilers: the win32 ones have no std::thread). Programs built for the tests
# run under wine.
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALENDO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KALENDO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALENDO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KALENDO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KALENDO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine's own loader: the `wine` wrapper script prints notices of its own.
find_program(KALENDO_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KALENDO_WINE64 wine64)
if(KALENDO_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KALENDO_WINE64})
endif()
