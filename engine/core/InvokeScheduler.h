#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Timeline;

// Calls registered methods by name after a delay in scaled time, once or repeatedly.
class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Timeline& timeline) : timeline_(timeline) {}

  void Schedule(Component& owner, std::string method, float delay, float repeatRate);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, const std::string& method);
  bool IsPending(const Component& owner, const std::string& method) const;
  // Runs every call that is due; a repeating call runs once per due interval.
  void RunDue();

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string method;
    double due = 0.0;
    float repeatRate = 0.0f;  // seconds; 0 or less: once
    bool cancelled = false;
  };

  const Timeline& timeline_;
  std::vector<Entry> entries_;
  bool running_ = false;
};

}  // namespace engine
