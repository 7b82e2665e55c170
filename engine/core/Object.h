#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

#include "engine/core/ObjectMemory.h"

namespace engine {

// Base of everything the engine hands out by reference (game objects and components).
// Each object carries a liveness token; a Ref<T> watches it, so code that may outlive its
// target (tasks, tweens, callbacks) can ask whether the target still exists.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Marks the memory as freed, so a debug-build check on a dangling pointer fails.
  virtual ~Object() { *const_cast<volatile std::uint64_t*>(&canary_) = kFreed; }

  std::weak_ptr<const void> LivenessToken() const { return alive_; }

  // Objects and their tokens live in memory kept for reuse (see ObjectMemory): a scene removing
  // and making objects of the same kinds, as a meal does each bite, does not go through the
  // allocator's slow path for each one.
  static void* operator new(std::size_t size) { return ObjectMemory::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Give(block, size); }

 protected:
  // Debug builds stop here when this object has been freed: a pointer kept past the object's
  // destruction (its memory not yet reused) is caught where it is used instead of reading garbage.
  void AssertAlive() const {
    assert(*const_cast<const volatile std::uint64_t*>(&canary_) == kAlive &&
           "using a game object or component that has been destroyed (keep a Ref, not a pointer)");
  }

 private:
  static constexpr std::uint64_t kAlive = 0x0b1ec7a11e0b1ec7ull;
  static constexpr std::uint64_t kFreed = 0xdeadf1ee0deadf1eull;
  std::uint64_t canary_ = kAlive;
  std::shared_ptr<const char> alive_ = std::allocate_shared<const char>(ObjectMemoryAllocator<char>{}, '\0');
};

// Non-owning handle that reads as null once its target has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: implicit like a plain pointer
    if (target != nullptr) token_ = target->LivenessToken();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const { return (target_ != nullptr && !token_.expired()) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const {
    assert(get() != nullptr && "dereferencing a Ref whose object is gone (or was never set)");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  // True when the handle once pointed at something that is now gone.
  bool expired() const { return target_ != nullptr && token_.expired(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
