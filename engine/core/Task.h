#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace engine {

struct TaskRun;

// A coroutine of game code, driven by the frame loop:
//
//   engine::Task Blink(Ref<GameObject> light) {
//     co_await engine::Delay(0.5f);   // scaled seconds; stands still while paused
//     if (light) light->SetActive(false);
//   }
//   component.StartTask(Blink(light));
//
// A task is lazy: it runs when started by a component (StartTask / StartCoroutine), or when
// another task awaits it (it then runs inline and the awaiting task continues when it ends).
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    TaskRun* run = nullptr;                // the started task this coroutine belongs to
    std::coroutine_handle<> continuation;  // the awaiting task, for a nested task

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Coroutine frames are kept when they end and handed to the next task of the same size, so
    // a routine started again and again (one per bite, per tap) allocates nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }
  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_{};
};

// What a suspended task waits for; checked by the scheduler after Update each frame.
struct TaskWait {
  enum class Kind { None, ScaledTime, RealTime, AfterFrame, Predicate };
  Kind kind = Kind::None;
  double until = 0.0;  // ScaledTime / RealTime: resume when the clock reaches this
  int frame = 0;       // AfterFrame: resume in a later frame than this one
  std::function<bool()> predicate;
};

namespace detail {
void Suspend(Task::Handle h, TaskWait wait);
}

// Waits `seconds` of scaled game time; stands still while the time scale is 0.
struct Delay {
  float seconds = 0.0f;
  explicit Delay(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time; runs on while the game is paused.
struct DelayRealtime {
  float seconds = 0.0f;
  explicit DelayRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (from this one on) in which `predicate` is true.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
