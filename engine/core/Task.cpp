#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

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
  auto& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.run != nullptr) promise.run->finished = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Task ended by an exception: ") + e.what());
  } catch (...) {
    LogError("Task ended by an unknown exception");
  }
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().run = parent.promise().run;
  child.promise().continuation = parent;
  return child;
}

namespace detail {
void Suspend(Task::Handle h, TaskWait wait) {
  TaskRun* run = h.promise().run;
  if (run == nullptr) return;  // an unstarted task awaited outside the scheduler
  run->wait = std::move(wait);
  run->leaf = h;
}
}  // namespace detail

void Delay::await_suspend(Task::Handle h) const {
  const Timeline& t = Engine::Get().timeline();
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
  detail::Suspend(h, TaskWait{.kind = TaskWait::Kind::Predicate, .predicate = predicate});
}

}  // namespace engine
