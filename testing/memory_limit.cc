// Linked into test-only builds of the programs: an allocation through
// operator new of more than KALENDO_TEST_LARGEST_ALLOCATION bytes fails, as
// on a machine out of memory, so that a test sees what the program does
// then. Without the variable nothing fails.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::size_t largestAllocation() {
  // Read once; getenv and strtoull allocate nothing.
  static const std::size_t largest = [] {
    const char* value = std::getenv("KALENDO_TEST_LARGEST_ALLOCATION");
    return value == nullptr
               ? SIZE_MAX
               : static_cast<std::size_t>(std::strtoull(value, nullptr, 10));
  }();
  return largest;
}

}  // namespace

void* operator new(std::size_t size) {
  if (size > largestAllocation()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
