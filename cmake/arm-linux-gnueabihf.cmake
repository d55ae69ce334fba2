# Cross-compiling for 32-bit arm Linux (Raspberry Pi OS 32-bit, Debian armhf)
# with Debian's g++-arm-linux-gnueabihf; the tests run under qemu-arm.
#   cmake -S . -B build-armhf -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KALENDO_CROSS_TRIPLE arm-linux-gnueabihf)
set(KALENDO_QEMU_NAME qemu-arm)
set(KALENDO_DEBIAN_ARCHITECTURE armhf)

# GCC's note that passing some structures changed in GCC 7.1 concerns mixing
# objects from compilers before it; everything here comes from one compiler.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
