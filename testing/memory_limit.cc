// Linked into test-only builds of the programs: the memory that operator new
// hands out and that is not yet deleted may not exceed
// KALENDO_TEST_MEMORY_LIMIT bytes; past it an allocation fails as on a
// machine out of memory, so that a test sees what a program holds and what
// it does when memory runs out. Without the variable nothing fails. Every
// form but the aligned ones is replaced, so that each block comes back to
// the same pair of functions.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Each block starts with its size, in room that keeps the rest aligned.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> gHeld{0};

std::size_t memoryLimit() {
  // Read once; getenv and strtoull allocate nothing.
  static const std::size_t limit = [] {
    const char* value = std::getenv("KALENDO_TEST_MEMORY_LIMIT");
    return value == nullptr
               ? SIZE_MAX
               : static_cast<std::size_t>(std::strtoull(value, nullptr, 10));
  }();
  return limit;
}

void* allocate(std::size_t size) {
  const std::size_t limit = memoryLimit();
  if (size > limit - kHeader || gHeld.load() > limit - kHeader - size) {
    return nullptr;
  }
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  gHeld += size;
  return static_cast<char*>(block) + kHeader;
}

void release(void* memory) {
  if (memory == nullptr) return;
  char* block = static_cast<char*>(memory) - kHeader;
  std::size_t size;
  std::memcpy(&size, block, sizeof size);
  gHeld -= size;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}

void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  release(memory);
}
