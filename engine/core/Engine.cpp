#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Every engine alive, in creation order. The current one is the newest unless an older one is
// being torn down; engines may be destroyed in any order.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
std::uint64_t g_enginesMade = 0;
}  // namespace

Engine::Engine(EngineDef config)
    : headless_(config.headless),
      seed_(config.seed),
      serial_(++g_enginesMade),
      timeline_(std::move(config.clock)),
      tasks_(timeline_),
      invokes_(timeline_),
      scenes_(*this) {
  LiveEngines().push_back(this);
  g_current = this;
  screen_.SetSize(config.screenWidth, config.screenHeight);
  Random::InitState(seed_);
  logSubscription_ = Logger::Instance().Subscribe([this](const LogEntry& e) { logSinceDump_.push_back(e); });
}

Engine::~Engine() {
  // The hooks run while tearing down read Engine::Get(): this engine is current until it is gone,
  // whichever engine was current before.
  Engine* outer = g_current;
  g_current = this;
  scenes_.UnloadAll();
  Logger::Instance().Unsubscribe(logSubscription_);
  // Modules may hold scene-wide resources; drop them while this engine is still current, the
  // last added first: a module may hold what an earlier one made (the renderer's pictures live
  // in the window's renderer), and each is gone before what it was built on.
  while (!modules_.empty()) modules_.pop_back();
  std::erase(LiveEngines(), this);
  if (outer != this && std::find(LiveEngines().begin(), LiveEngines().end(), outer) != LiveEngines().end()) {
    g_current = outer;
  } else {
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
  }
}

Engine& Engine::Get() {
  assert(g_current != nullptr && "no engine is running (Engine::Get outside an engine's life)");
  return *g_current;
}
Engine* Engine::TryGet() { return g_current; }

void Engine::Start(const std::string& sceneName) { scenes_.LoadNow(sceneName); }

void Engine::Step() {
  timeline_.BeginFrame();
  for (auto& m : modules_) m->OnInput(*this);
  for (auto& m : modules_) m->OnEvents(*this);
  DeliverMessages();
  RunStarts();
  RunUpdates(false);
  tasks_.ResumeDue();
  invokes_.RunDue();
  RunDelayedDestroys();
  for (auto& m : modules_) m->OnAnimate(*this);
  for (auto& m : modules_) m->OnPhysics(*this);
  RunUpdates(true);
  for (auto& m : modules_) m->OnLateAnimate(*this);
  for (auto& m : modules_) m->OnDraw(*this);
  EndOfFrame();
  for (auto& m : modules_) m->OnFrameEnd(*this);
}

void Engine::DeliverMessages() {
  for (auto& message : messages_.TakeAll()) {
    SendMessage(message.objectName, message.method, message.value);
  }
}

int Engine::SendMessage(const std::string& objectName, const std::string& method, const std::string& value) {
  GameObject* target = nullptr;
  for (Scene* scene : scenes_.loadedScenes()) {
    scene->ForEachObject([&](GameObject& o) {
      if (target == nullptr && o.activeInHierarchy() && o.name == objectName) target = &o;
    });
    if (target != nullptr) break;
  }
  if (target == nullptr) return 0;
  int delivered = 0;
  Ref<GameObject> guard(target);
  // Collect first: a receiver may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components()) {
    if (c->FindMethod(method) != nullptr) receivers.emplace_back(c.get());
  }
  for (auto& receiver : receivers) {
    if (Component* c = receiver.get()) {
      if (const Component::Method* fn = c->FindMethod(method)) {
        Component::Method call = *fn;  // the receiver may re-register while running
        call(value);
        ++delivered;
      }
    }
  }
  return delivered;
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
  for (auto& [type, listeners] : listenersByType_) listenersBefore_.push_back(std::move(listeners));
  listenersByType_.clear();
  modules_.push_back(std::move(module));
  return *modules_.back();
}

const ComponentListeners& Engine::ListenersOf(const Component& component) {
  std::unique_ptr<ComponentListeners>& found = listenersByType_[&typeid(component)];
  if (!found) {
    found = std::make_unique<ComponentListeners>();
    for (auto& m : modules_) {
      if (std::uint32_t registries = m->RegistriesFor(component); registries != 0) {
        found->listeners.push_back({m.get(), registries});
      }
    }
  }
  return *found;
}

void Engine::NotifyEnabled(Component& component) {
  const ComponentListeners& listeners = ListenersOf(component);
#ifndef NDEBUG
  // Each module's answer is kept per type: a module whose answer changes within a type (or a
  // module that learns of new kinds after being asked) would miss components.
  for (auto& m : modules_) {
    std::uint32_t kept = 0;
    for (const auto& l : listeners.listeners) {
      if (l.module == m.get()) kept = l.registries;
    }
    assert(m->RegistriesFor(component) == kept && "a module's registries for a component type changed");
  }
#endif
  component.listeners_ = &listeners;
  for (const auto& l : listeners.listeners) l.module->OnComponentEnabled(*this, component, l.registries);
}

void Engine::NotifyDisabled(Component& component) {
  const ComponentListeners* listeners = component.listeners_;
  assert(listeners != nullptr && "a component disabled that the modules never heard enabled");
  component.listeners_ = nullptr;
  if (listeners == nullptr) return;
  for (const auto& l : listeners->listeners) l.module->OnComponentDisabled(*this, component, l.registries);
}

void Engine::RegisterComponent(Component& component) {
  component.registryIndex_ = components_.size();
  components_.push_back(&component);
}

void Engine::UnregisterComponent(Component& component) {
  if (component.registryIndex_ < components_.size() && components_[component.registryIndex_] == &component) {
    components_[component.registryIndex_] = nullptr;
    ++componentsRemoved_;
  }
  component.registryIndex_ = static_cast<std::size_t>(-1);
}

void Engine::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.emplace_back(&component);
}

void Engine::RunStarts() {
  // Start may enable more components; those start in this same pass, before any Update.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Engine::RunUpdates(bool late) {
  std::size_t count = components_.size();  // components added meanwhile wait for their Start
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void Engine::Destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(object), timeline_.time() + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Engine::RunDelayedDestroys() {
  double now = timeline_.time();
  for (auto& d : delayedDestroys_) {
    if (GameObject* o = d.object.get(); o != nullptr && now + kTimeEpsilon >= d.due) {
      Destroy(*o);
      d.object = Ref<GameObject>();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Engine::EndOfFrame() {
  // Destroying may run OnDestroy hooks that destroy more; loop until the queues are empty.
  // Each batch is swapped out of its queue, so both keep their room from frame to frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::swap(componentDestroyBatch_, componentDestroyQueue_);
    for (auto& ref : componentDestroyBatch_) {
      if (Component* c = ref.get()) Lifecycle::DestroyNow(*c);
    }
    componentDestroyBatch_.clear();
    std::swap(destroyBatch_, destroyQueue_);
    for (auto& ref : destroyBatch_) {
      if (GameObject* o = ref.get()) Lifecycle::DestroyNow(*o);
    }
    destroyBatch_.clear();
  }
  scenes_.ApplyPendingLoad();
  CompactComponents();
}

void Engine::CompactComponents() {
  // Closing up walks the whole list, so it waits until a quarter of it is gaps (every walk skips
  // them): a frame that removes one object, a grain eaten, does not pay for every component.
  if (componentsRemoved_ == 0 || componentsRemoved_ * 4 < components_.size()) return;
  componentsRemoved_ = 0;
  std::size_t out = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i] == nullptr) continue;
    components_[i]->registryIndex_ = out;
    components_[out++] = components_[i];
  }
  components_.resize(out);
}

namespace {

nlohmann::ordered_json DumpObject(Engine& engine, const GameObject& o) {
  nlohmann::ordered_json entry;
  entry["path"] = o.Path();
  entry["active"] = o.activeInHierarchy();
  entry["activeSelf"] = o.activeSelf();
  if (o.tag != "Untagged") entry["tag"] = o.tag;
  Vector3 p = o.transform().localPosition();
  entry["position"] = Inspector::ToJson(p);
  entry["worldPosition"] = Inspector::ToJson(o.transform().position());
  for (const auto& m : engine.modules()) m->ContributeObjectDump(engine, o, entry);
  auto components = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) {
    Inspector inspector;
    c->Inspect(inspector);
    nlohmann::ordered_json item;
    item["type"] = c->TypeName();
    item["enabled"] = c->enabled();
    item["fields"] = inspector.fields();
    components.push_back(std::move(item));
  }
  entry["components"] = std::move(components);
  return entry;
}

nlohmann::ordered_json DumpScene(Engine& engine, const Scene& scene) {
  auto objects = nlohmann::ordered_json::array();
  scene.ForEachObject([&](GameObject& o) { objects.push_back(DumpObject(engine, o)); });
  return objects;
}

}  // namespace

nlohmann::ordered_json Engine::Dump() {
  nlohmann::ordered_json dump;
  dump["frame"] = timeline_.frameCount();
  dump["time"] = timeline_.time();
  dump["unscaledTime"] = timeline_.unscaledTime();
  dump["timeScale"] = Inspector::ShortFloat(timeline_.timeScale());
  Scene* active = scenes_.activeScene();
  dump["scene"] = active != nullptr ? active->name() : "";
  dump["objects"] = active != nullptr ? DumpScene(*this, *active) : nlohmann::ordered_json::array();
  dump["persistent"] = DumpScene(*this, scenes_.persistentScene());
  dump["sounds"] = nlohmann::ordered_json::array();
  for (auto& m : modules_) m->ContributeDump(*this, dump);
  auto log = nlohmann::ordered_json::array();
  for (const auto& e : logSinceDump_) {
    log.push_back({{"level", LogLevelName(e.level)}, {"message", e.message}});
  }
  logSinceDump_.clear();
  dump["log"] = std::move(log);
  return dump;
}

}  // namespace engine
