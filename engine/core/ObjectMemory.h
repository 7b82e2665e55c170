#pragma once

#include <cstddef>

namespace engine {

// Memory for game objects, components and their liveness tokens, kept per thread by size when
// freed and handed out again to the next of a size. Scenes build and remove objects of a few
// sizes over and over (a grain eaten each bite, a burst or a dish made): the allocator's own
// quick lists hold only a handful a size, so a run of frees took its slow path, which reads and
// merges the neighbouring blocks, each time. Blocks beyond a size's share, or beyond the room kept
// in all, go back to the allocator, as does everything kept when the thread ends. Fresh blocks
// come from the global operator new, so counted allocations stay counted.
class ObjectMemory {
 public:
  // A block of at least `size` bytes, aligned as the global operator new aligns.
  static void* Take(std::size_t size);
  // Gives back a block Take handed out for the same `size`.
  static void Give(void* block, std::size_t size) noexcept;
  // Hands every block the calling thread keeps back to the allocator.
  static void GiveAllBack() noexcept;
  // Bytes held for reuse by the calling thread (blocks freed and not yet handed out again).
  static std::size_t KeptBytes();
  // False in sanitizer builds, which must see every block freed to catch reads of freed objects:
  // there every block goes straight back to the allocator.
  static constexpr bool KeepsBlocks() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
  }

  // Block sizes step by this many bytes; larger blocks than kLargest are not kept.
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargest = 1024;
  // At most this many blocks a size, and this many bytes in all, are kept by a thread.
  static constexpr std::size_t kKeptPerSize = 512;
  static constexpr std::size_t kKeptBytes = 256 * 1024;
};

// An allocator over ObjectMemory, for the liveness tokens' shared blocks.
template <class T>
struct ObjectMemoryAllocator {
  using value_type = T;
  static constexpr std::size_t kItemSize =
      sizeof(value_type);  // NOLINT(bugprone-sizeof-expression): items may be pointers
  ObjectMemoryAllocator() = default;
  template <class U>
  ObjectMemoryAllocator(const ObjectMemoryAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Take(n * kItemSize)); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectMemory::Give(p, n * kItemSize); }
  template <class U>
  bool operator==(const ObjectMemoryAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
