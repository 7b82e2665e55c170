#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentListeners.h"
#include "engine/core/EngineModule.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBus.h"
#include "engine/core/Object.h"
#include "engine/core/RingBuffer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Timeline.h"

namespace engine {

class Component;
class GameObject;

struct EngineDef {
  std::unique_ptr<Clock> clock;  // null: a fixed 1/60 s clock
  std::uint64_t seed = 0;
  bool headless = true;
  int screenWidth = 1920;
  int screenHeight = 1080;
};

// One running game: the frame loop and everything it drives. There is one current engine per
// process (the game's static views, Time, Input, Find..., read it).
//
// One frame (Step):
//   1. input: each module's OnInput (the input system starts the frame's input, then devices or
//      script feed it), then each module's
//      OnEvents (pointer events for the UI, once every input source has spoken)
//   2. messages posted to named objects are delivered
//   3. Start of components enabled since the last frame
//   4. Update
//   5. tasks and coroutines whose wait is over; Invoke calls that are due; delayed destroys due
//   6. modules' OnAnimate (tweens, animators)
//   7. modules' OnPhysics
//   8. LateUpdate, then modules' OnLateAnimate (skeletons)
//   9. modules' OnDraw
//  10. pending destroys, then a pending scene load; modules' OnFrameEnd
class Engine {
 public:
  explicit Engine(EngineDef config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  // Loads the first scene immediately.
  void Start(const std::string& sceneName);
  void Step();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool headless() const { return headless_; }
  std::uint64_t seed() const { return seed_; }
  // Numbers the engines of the process from 1 in creation order; never reused, so state kept
  // for one engine can tell that it belongs to an earlier one.
  std::uint64_t serial() const { return serial_; }

  Timeline& timeline() { return timeline_; }
  Screen& screen() { return screen_; }
  SceneManager& scenes() { return scenes_; }
  TaskScheduler& tasks() { return tasks_; }
  InvokeScheduler& invokes() { return invokes_; }
  MessageBus& messages() { return messages_; }

  template <class T, class... Args>
  T& AddModule(Args&&... args) {
    static_assert(std::is_base_of_v<EngineModule, T>);
    auto module = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *module;
    AddModule(std::unique_ptr<EngineModule>(std::move(module)));
    return ref;
  }
  EngineModule& AddModule(std::unique_ptr<EngineModule> module);
  template <class T>
  T* GetModule() const {
    // Asked for many times a frame (every sound played asks for the audio system): a module
    // found once is remembered, and used while it is still in its place in the list.
    const std::type_info& type = typeid(T);
    for (const ModuleLookup& found : moduleLookups_) {
      if (found.type == &type && found.index < modules_.size() && modules_[found.index].get() == found.module)
        return static_cast<T*>(found.result);
    }
    for (std::size_t i = 0; i < modules_.size(); ++i) {
      if (auto* t = dynamic_cast<T*>(modules_[i].get())) {
        moduleLookups_.push_back(
            {&type, i, modules_[i].get(), const_cast<void*>(static_cast<const void*>(t))});
        return t;
      }
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

  // Delivers `value` to every component of the active object named `objectName` that registered
  // `method`. Returns how many were called; unknown objects or methods are ignored.
  int SendMessage(const std::string& objectName, const std::string& method, const std::string& value);

  // Destruction at the end of the frame, or after `delay` seconds of scaled time.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);

  // One automation dump: frame, clocks, scenes and objects, plus what modules add (sounds).
  // Log lines are those written since the previous dump.
  nlohmann::ordered_json Dump();

  // Called by components and the lifecycle.
  void RegisterComponent(Component& component);
  void UnregisterComponent(Component& component);
  void QueueStart(Component& component);
  // Tell the modules that keep components of its type that a component became active and
  // enabled, or stopped being so (the same modules that heard of its enabling).
  void NotifyEnabled(Component& component);
  void NotifyDisabled(Component& component);

 private:
  void RunStarts();
  void RunUpdates(bool late);
  void DeliverMessages();
  void RunDelayedDestroys();
  void EndOfFrame();
  void CompactComponents();
  const ComponentListeners& ListenersOf(const Component& component);

  bool headless_;
  std::uint64_t seed_;
  std::uint64_t serial_;
  Timeline timeline_;
  Screen screen_;
  TaskScheduler tasks_;
  InvokeScheduler invokes_;
  MessageBus messages_;
  std::vector<Component*> components_;  // creation order; null where removed
  std::size_t componentsRemoved_ = 0;   // entries of components_ that are null
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<GameObject>> destroyBatch_;  // the queue being destroyed now
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<Component>> componentDestroyBatch_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due = 0.0;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  RingBuffer<LogEntry> logSinceDump_{10000};  // a run that logs and never dumps stays bounded
  Logger::SubscriptionId logSubscription_ = 0;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  struct ModuleLookup {
    const std::type_info* type = nullptr;
    std::size_t index = 0;
    const EngineModule* module = nullptr;
    void* result = nullptr;  // the module as the type asked for
  };
  mutable std::vector<ModuleLookup> moduleLookups_;
  // Per component type, the modules that keep it. A module added later makes every type be asked
  // again; the lists made before stay, for the components enabled while they held.
  std::unordered_map<const std::type_info*, std::unique_ptr<ComponentListeners>> listenersByType_;
  std::vector<std::unique_ptr<ComponentListeners>> listenersBefore_;
  SceneManager scenes_;  // last: its objects go before the schedulers they use
  bool quitRequested_ = false;
};

}  // namespace engine
