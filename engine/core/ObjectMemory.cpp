#include "engine/core/ObjectMemory.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr bool kKeepBlocks = ObjectMemory::KeepsBlocks();

constexpr std::size_t kSizes = ObjectMemory::kLargest / ObjectMemory::kStep;

struct FreeBlock {
  FreeBlock* next = nullptr;
};

// Plain data, so it is there (zeroed) from the thread's start to its very end, after the
// thread's other objects are gone: objects freed that late go straight back to the allocator.
struct Kept {
  std::array<FreeBlock*, kSizes> first{};
  std::array<std::size_t, kSizes> count{};
  std::size_t bytes = 0;
  bool drainerMade = false;
  bool ended = false;
};
thread_local Kept t_keptObjects;

// Hands every kept block back to the allocator when its thread ends.
struct Drainer {
  Drainer() = default;
  Drainer(const Drainer&) = delete;
  Drainer& operator=(const Drainer&) = delete;
  ~Drainer() {
    ObjectMemory::GiveAllBack();
    t_keptObjects.ended = true;
  }
};

// The size class of `size`, kSizes for sizes not kept (and for 0).
std::size_t ClassOf(std::size_t size) {
  if (size == 0 || size > ObjectMemory::kLargest) return kSizes;
  return (size - 1) / ObjectMemory::kStep;
}

}  // namespace

void* ObjectMemory::Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kKeepBlocks || c == kSizes) return ::operator new(size);
  Kept& kept = t_keptObjects;
  if (FreeBlock* block = kept.first[c]) {
    kept.first[c] = block->next;
    --kept.count[c];
    kept.bytes -= (c + 1) * kStep;
    return block;
  }
  // Always the whole class's size, so any block of the class serves any size in it.
  return ::operator new((c + 1) * kStep);
}

void ObjectMemory::Give(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (!kKeepBlocks || c == kSizes) {
    ::operator delete(block);
    return;
  }
  const std::size_t bytes = (c + 1) * kStep;
  Kept& kept = t_keptObjects;
  if (kept.ended || kept.count[c] >= kKeptPerSize || kept.bytes + bytes > kKeptBytes) {
    ::operator delete(block);
    return;
  }
  if (!kept.drainerMade) {
    kept.drainerMade = true;
    thread_local Drainer drainer;
  }
  auto* free = ::new (block) FreeBlock{kept.first[c]};
  kept.first[c] = free;
  ++kept.count[c];
  kept.bytes += bytes;
}

void ObjectMemory::GiveAllBack() noexcept {
  Kept& kept = t_keptObjects;
  for (std::size_t c = 0; c < kSizes; ++c) {
    while (FreeBlock* block = kept.first[c]) {
      kept.first[c] = block->next;
      ::operator delete(block);
    }
    kept.count[c] = 0;
  }
  kept.bytes = 0;
}

std::size_t ObjectMemory::KeptBytes() { return t_keptObjects.bytes; }

}  // namespace engine
