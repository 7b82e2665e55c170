/*
 * Keeps delayed and repeating method calls in one list timed by the timeline, and RunDue makes
 * those that have come due. Cancelling only marks an entry; the erase at the end of RunDue removes
 * it, so indices hold while calls schedule or cancel others.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Timeline.h"

namespace engine {

void InvokeScheduler::Schedule(Component& owner, std::string method, float delay, float repeatRate) {
  owner.invoked_ = true;
  // A negative delay counts as zero, so the call is due at the current time.
  entries_.push_back(Entry{Ref<Component>(owner), &owner, std::move(method),
                           timeline_.time() + std::max(0.0f, delay), repeatRate, false});
}

void InvokeScheduler::Cancel(const Component& owner) {
  if (!owner.invoked_) return;  // most components never invoke: no walk of every entry
  for (auto& e : entries_) {
    if (e.ownerKey == &owner) e.cancelled = true;
  }
}

void InvokeScheduler::Cancel(const Component& owner, const std::string& method) {
  for (auto& e : entries_) {
    if (e.ownerKey == &owner && e.method == method) e.cancelled = true;
  }
}

bool InvokeScheduler::IsPending(const Component& owner, const std::string& method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.ownerKey == &owner && e.method == method;
  });
}

void InvokeScheduler::RunDue() {
  if (running_) return;
  running_ = true;
  double now = timeline_.time();
  // Calls may schedule or cancel others; new entries wait for the next frame.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are reached by index because a call that schedules another may reallocate the
    // vector.
    if (entries_[i].cancelled || now + kTimeEpsilon < entries_[i].due) continue;
    Component* owner = entries_[i].owner.get();
    if (owner == nullptr) {
      entries_[i].cancelled = true;
      continue;
    }
    std::string method = entries_[i].method;
    // Settled before the call, so a one-shot method no longer counts as pending while it runs, and
    // a cancel made inside the call is not overwritten.
    if (entries_[i].repeatRate > 0.0f) {
      // Counts from the previous due time, not from now: due 2.0 at rate 0.5, run at 2.1, is next
      // due at 2.5. A late entry catches up one call per run.
      entries_[i].due += entries_[i].repeatRate;
    } else {
      entries_[i].cancelled = true;
    }
    if (const Component::Method* fn = owner->FindMethod(method)) {
      (*fn)(std::string());
    } else {
      LogError("Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.");
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  running_ = false;
}

}  // namespace engine
