/*
 * Connects coroutines to the scheduler's TaskRun and recycles their frames. An awaited task takes
 * over its parent's run, so a wait at any depth is recorded in that one run together with the
 * coroutine to resume. When a nested task ends, control goes straight back to its parent; when the
 * root ends, the run is marked finished.
 */
#include "engine/core/Task.h"

#include <array>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {
namespace {

// Ended coroutine frames, by size in steps of kFrameStep bytes, for the next tasks to reuse.
class FrameStore {
 public:
  static constexpr std::size_t kFrameStep = 64;
  static constexpr std::size_t kSizes = 32;  // frames up to 2 KB are kept
  static constexpr std::size_t kKeptPerSize = 16;

  FrameStore() {
    for (auto& frames : free_) frames.reserve(kKeptPerSize);  // keeping one never allocates
  }
  static FrameStore& Get() {
    static auto* store = new FrameStore;  // never destroyed: tasks may end during exit
    return *store;
  }
  void* Take(std::size_t size) {
    // Rounds up: a 100 byte frame takes 2 steps, and its 128 byte block can later serve any frame
    // of 65 to 128 bytes. Keep must round the same way, or a block could be handed out for a frame
    // too big for it.
    const std::size_t steps = (size + kFrameStep - 1) / kFrameStep;
    if (steps >= kSizes) return ::operator new(size);
    {
      std::lock_guard lock(mutex_);
      if (std::vector<void*>& frames = free_[steps]; !frames.empty()) {
        void* frame = frames.back();
        frames.pop_back();
        return frame;
      }
    }
    return ::operator new(kFrameStep* steps);
  }
  void Keep(void* frame, std::size_t size) noexcept {
    const std::size_t steps = (size + kFrameStep - 1) / kFrameStep;
    if (steps < kSizes) {
      std::lock_guard lock(mutex_);
      if (std::vector<void*>& frames = free_[steps]; frames.size() < kKeptPerSize) {
        frames.push_back(frame);
        return;
      }
    }
    ::operator delete(frame);
  }

 private:
  std::mutex mutex_;  // tasks belong to the main thread, but nothing here relies on it
  std::array<std::vector<void*>, kSizes> free_;
};

}  // namespace

void* Task::promise_type::operator new(std::size_t size) { return FrameStore::Get().Take(size); }

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  FrameStore::Get().Keep(frame, size);
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  // The frame stays suspended here until its owner destroys it, so the promise can still be read.
  auto& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.run != nullptr) promise.run->finished = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrown only to sort it by type. It stops here: the coroutine goes on to its final suspend,
    // and an awaiting parent continues as after a normal return.
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Task ended by an exception: ") + e.what());
  } catch (...) {
    LogError("Task ended by an unknown exception");
  }
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
  // Both links must be set before the child runs, which is as soon as its handle is returned.
  child.promise().run = parent.promise().run;
  child.promise().continuation = parent;
  return child;
}

namespace detail {
void Suspend(Task::Handle h, TaskWait wait) {
  TaskRun* run = h.promise().run;
  if (run == nullptr) return;  // an unstarted task awaited outside the scheduler
  run->wait = std::move(wait);
  // The innermost coroutine is the one to resume: if A awaits B and B awaits a Delay, this is B.
  run->leaf = h;
}
}  // namespace detail

void Delay::await_suspend(Task::Handle h) const {
  const Timeline& t = Engine::Get().timeline();
  // Kept as a point in time: Delay(0.5f) at time 10 waits until 10.5.
  detail::Suspend(h, TaskWait{.kind = TaskWait::Kind::ScaledTime, .until = t.time() + seconds});
}

void DelayRealtime::await_suspend(Task::Handle h) const {
  const Timeline& t = Engine::Get().timeline();
  detail::Suspend(h, TaskWait{.kind = TaskWait::Kind::RealTime, .until = t.realtimeSinceStartup() + seconds});
}

void NextFrame::await_suspend(Task::Handle h) const {
  detail::Suspend(
      h, TaskWait{.kind = TaskWait::Kind::AfterFrame, .frame = Engine::Get().timeline().frameCount()});
}

void WaitUntil::await_suspend(Task::Handle h) const {
  // An empty predicate also gets here, and IsReady then counts it as fulfilled.
  detail::Suspend(h, TaskWait{.kind = TaskWait::Kind::Predicate, .predicate = predicate});
}

}  // namespace engine
