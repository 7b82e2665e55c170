#include "engine/core/ObjectMemory.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr bool kKeepObjectBlocks = ObjectMemory::KeepsBlocks();

constexpr std::size_t kObjectSizeClasses = ObjectMemory::kLargest / ObjectMemory::kStep;

struct FreeObjectBlock {
  FreeObjectBlock* next = nullptr;
};

// Plain data, so it is there (zeroed) from the thread's start to its very end, after the
// thread's other objects are gone: objects freed that late go straight back to the allocator.
struct KeptObjectBlocks {
  std::array<FreeObjectBlock*, kObjectSizeClasses> first{};
  std::array<std::size_t, kObjectSizeClasses> count{};
  std::size_t bytes = 0;
  bool drainerMade = false;
  bool ended = false;
};
thread_local KeptObjectBlocks t_objectBlocks;

// Hands every kept block back to the allocator when its thread ends.
struct ObjectBlocksDrainer {
  ObjectBlocksDrainer() = default;
  ObjectBlocksDrainer(const ObjectBlocksDrainer&) = delete;
  ObjectBlocksDrainer& operator=(const ObjectBlocksDrainer&) = delete;
  ~ObjectBlocksDrainer() {
    ObjectMemory::GiveAllBack();
    t_objectBlocks.ended = true;
  }
};

// The size class of `size`, kObjectSizeClasses for sizes not kept (and for 0).
std::size_t ObjectSizeClass(std::size_t size) {
  if (size == 0 || size > ObjectMemory::kLargest) return kObjectSizeClasses;
  return (size - 1) / ObjectMemory::kStep;
}

}  // namespace

void* ObjectMemory::Take(std::size_t size) {
  const std::size_t c = ObjectSizeClass(size);
  if (!kKeepObjectBlocks || c == kObjectSizeClasses) return ::operator new(size);
  KeptObjectBlocks& kept = t_objectBlocks;
  if (FreeObjectBlock* block = kept.first[c]) {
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
  const std::size_t c = ObjectSizeClass(size);
  if (!kKeepObjectBlocks || c == kObjectSizeClasses) {
    ::operator delete(block);
    return;
  }
  const std::size_t bytes = (c + 1) * kStep;
  KeptObjectBlocks& kept = t_objectBlocks;
  if (kept.ended || kept.count[c] >= kKeptPerSize || kept.bytes + bytes > kKeptBytes) {
    ::operator delete(block);
    return;
  }
  if (!kept.drainerMade) {
    kept.drainerMade = true;
    thread_local ObjectBlocksDrainer drainer;
  }
  auto* free = ::new (block) FreeObjectBlock{kept.first[c]};
  kept.first[c] = free;
  ++kept.count[c];
  kept.bytes += bytes;
}

void ObjectMemory::GiveAllBack() noexcept {
  KeptObjectBlocks& kept = t_objectBlocks;
  for (std::size_t c = 0; c < kObjectSizeClasses; ++c) {
    while (FreeObjectBlock* block = kept.first[c]) {
      kept.first[c] = block->next;
      ::operator delete(block);
    }
    kept.count[c] = 0;
  }
  kept.bytes = 0;
}

std::size_t ObjectMemory::KeptBytes() { return t_objectBlocks.bytes; }

}  // namespace engine
