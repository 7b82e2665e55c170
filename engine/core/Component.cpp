/*
 * Ties a component to services the engine owns: tasks, timed invokes and the update registry, with
 * the component itself passed as the key. The destructor withdraws it from all three, so they
 * don't call into a dead object. SetEnabled turns a flag change into lifecycle hooks, and the
 * method table maps names to callables for messages and invokes.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace engine {

Component::~Component() {
  // TryGet, since a component may be destroyed when no engine is left. Unregistering only sets the
  // registry slot to null, so a RunUpdates pass in progress keeps its indices.
  if (Engine* engine = Engine::TryGet()) {
    engine->tasks().CancelOwner(*this);
    engine->invokes().Cancel(*this);
    engine->UnregisterComponent(*this);
  }
}

Transform& Component::transform() const { return gameObject().transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hooks, so isActiveAndEnabled already gives the new value inside them. On a
  // detached or inactive object only this flag changes.
  enabled_ = enabled;
  if (gameObject_ == nullptr || !gameObject_->live() || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    Lifecycle::Enable(*this);
  } else {
    Lifecycle::Disable(*this);
  }
}

void Component::StartTask(Task task) { Engine::Get().tasks().Start(*this, std::move(task), false); }

void Component::StartCoroutine(Task task) {
  // Like a frame routine of a hidden object, a routine started on an inactive object never runs.
  if (!gameObject_->activeInHierarchy()) {
    LogWarning("Coroutine couldn't be started because the game object '" + gameObject_->name +
               "' is inactive!");
    return;
  }
  Engine::Get().tasks().Start(*this, std::move(task), true);
}

void Component::StopAllCoroutines() { Engine::Get().tasks().CancelOwner(*this, true); }

void Component::RegisterMethod(std::string name, Method method) {
  for (auto& [n, m] : methods_) {
    // Registering a name again replaces its callable. Adding a new name may move the table and
    // leave pointers from FindMethod dangling, so Engine::SendMessage copies the callable before
    // running it.
    if (n == name) {
      m = std::move(method);
      return;
    }
  }
  methods_.emplace_back(std::move(name), std::move(method));
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  RegisterMethod(std::move(name), Method([m = std::move(method)](const std::string&) { m(); }));
}

const Component::Method* Component::FindMethod(std::string_view name) const {
  for (const auto& [n, m] : methods_) {
    if (n == name) return &m;
  }
  return nullptr;
}

void Component::Invoke(const std::string& method, float delay) {
  // Rate 0 marks a single call; InvokeRepeating passes its own rate.
  Engine::Get().invokes().Schedule(*this, method, delay, 0.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  Engine::Get().invokes().Schedule(*this, method, delay, rate);
}

void Component::CancelInvoke() { Engine::Get().invokes().Cancel(*this); }

void Component::CancelInvoke(const std::string& method) { Engine::Get().invokes().Cancel(*this, method); }

bool Component::IsInvoking(const std::string& method) const {
  return Engine::Get().invokes().IsPending(*this, method);
}

void Component::Inspect(Inspector&) const {}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free. If it
  // fails, the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Namespaces are noise in dumps: "engine::Camera" reads "Camera".
  auto colon = name.rfind("::");
  // Template names stay whole, because the last "::" may sit inside the arguments:
  // "engine::Pool<engine::Camera>" would be cut to "Camera>".
  if (colon != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
