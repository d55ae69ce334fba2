# Cross-compiling for 64-bit arm Linux (Raspberry Pi OS 64-bit, Debian arm64)
# with Debian's g++-aarch64-linux-gnu; the tests run under qemu-aarch64.
#   cmake -S . -B build-arm64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KALENDO_CROSS_TRIPLE aarch64-linux-gnu)
set(KALENDO_QEMU_NAME qemu-aarch64)
set(KALENDO_DEBIAN_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
