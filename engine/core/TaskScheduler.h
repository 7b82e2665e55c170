#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

class Component;
class Timeline;

// One started task: its root coroutine, the innermost coroutine now suspended, and its wait.
struct TaskRun {
  Component* owner = nullptr;
  bool stopsOnDeactivate = false;  // frame-stepped routines stop when the object is hidden
  Task::Handle root{};
  std::coroutine_handle<> leaf{};
  TaskWait wait;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

// Runs the tasks of one engine. Tasks resume after Update; a task is destroyed with its owner,
// so no task ever resumes against a freed object.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Timeline& timeline) : timeline_(timeline) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the task at once up to its first wait; keeps it if it did not finish.
  void Start(Component& owner, Task task, bool stopsOnDeactivate);
  // Resumes every task whose wait is over (tasks started meanwhile wait for the next frame).
  void ResumeDue();
  // Ends the owner's tasks (all, or only its frame-stepped routines).
  void CancelOwner(const Component& owner, bool onlyStopsOnDeactivate = false);
  bool IsReady(const TaskWait& wait) const;
  std::size_t activeCount() const;

  const Timeline& timeline() const { return timeline_; }

 private:
  void Resume(TaskRun& run);
  void Finish(TaskRun& run);
  void Compact();

  const Timeline& timeline_;
  std::vector<std::unique_ptr<TaskRun>> runs_;
  static constexpr std::size_t kSpareRuns = 16;
  std::vector<std::unique_ptr<TaskRun>> spareRuns_;  // ended runs, for the next tasks started
  int resumeDepth_ = 0;
};

}  // namespace engine
