/*
 * Runs each started task up to its first wait, then resumes it whenever ResumeDue finds that wait
 * over. A resumed task may start or cancel others, so entries leave runs_ only when resumeDepth_
 * is zero and no task is on the stack.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Timeline.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (auto& run : runs_) Finish(*run);
}

void TaskScheduler::Start(Component& owner, Task task, bool stopsOnDeactivate) {
  if (!task.valid()) return;
  std::unique_ptr<TaskRun> run;
  if (spareRuns_.empty()) {
    run = std::make_unique<TaskRun>();
  } else {
    run = std::move(spareRuns_.back());
    spareRuns_.pop_back();
    *run = TaskRun{};
  }
  owner.ownedTasks_ = true;
  run->owner = &owner;
  run->stopsOnDeactivate = stopsOnDeactivate;
  run->root = task.release();
  run->root.promise().run = run.get();
  run->leaf = run->root;
  TaskRun& ref = *run;
  // Listed before the first resume, so that a cancel made by the task's own code finds it.
  runs_.push_back(std::move(run));
  Resume(ref);
}

bool TaskScheduler::IsReady(const TaskWait& wait) const {
  switch (wait.kind) {
    case TaskWait::Kind::None: return true;
    // The slack lets a wait end in a frame whose clock is a rounding error short of the target.
    case TaskWait::Kind::ScaledTime: return timeline_.time() + kTimeEpsilon >= wait.until;
    case TaskWait::Kind::RealTime: return timeline_.realtimeSinceStartup() + kTimeEpsilon >= wait.until;
    case TaskWait::Kind::AfterFrame: return timeline_.frameCount() > wait.frame;
    case TaskWait::Kind::Predicate: return !wait.predicate || wait.predicate();
  }
  return true;
}

void TaskScheduler::Resume(TaskRun& run) {
  // Cleared before resuming, since the coroutine stores its next wait while it runs.
  run.wait = {};
  run.running = true;
  ++resumeDepth_;
  run.leaf.resume();
  --resumeDepth_;
  run.running = false;
  if (run.cancelled || run.finished || run.root.done()) Finish(run);
}

void TaskScheduler::Finish(TaskRun& run) {
  if (run.root) {
    // Nested tasks held in the root's frame go with it, so leaf may dangle until it is cleared
    // below.
    run.root.destroy();
    run.root = {};
  }
  run.leaf = {};
  run.finished = true;
}

void TaskScheduler::ResumeDue() {
  // Tasks started during this pass have already run to their first wait and are first checked in
  // the next pass. Indexing matters, as Start may reallocate the list.
  std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRun& run = *runs_[i];
    if (run.finished || run.cancelled || run.running) continue;
    if (IsReady(run.wait)) Resume(run);
  }
  if (resumeDepth_ == 0) Compact();
}

void TaskScheduler::CancelOwner(const Component& owner, bool onlyStopsOnDeactivate) {
  if (!owner.ownedTasks_) return;  // most components never start one: no walk of every task
  for (auto& run : runs_) {
    if (run->owner != &owner || run->finished) continue;
    if (onlyStopsOnDeactivate && !run->stopsOnDeactivate) continue;
    if (run->running) {
      run->cancelled = true;  // destroyed once it suspends
    } else {
      Finish(*run);
    }
  }
  if (resumeDepth_ == 0) Compact();
}

// Closes the gaps while keeping start order: with A, B, C and B finished, C moves to slot 1 and
// the list shrinks to 2. Finished runs are set aside for Start, up to kSpareRuns.
void TaskScheduler::Compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    std::unique_ptr<TaskRun>& run = runs_[i];
    if (run->finished && !run->running) {
      if (spareRuns_.size() < kSpareRuns) spareRuns_.push_back(std::move(run));
      continue;
    }
    if (i != kept) runs_[kept] = std::move(run);
    ++kept;
  }
  runs_.resize(kept);
}

std::size_t TaskScheduler::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->finished && !r->cancelled; }));
}

}  // namespace engine
