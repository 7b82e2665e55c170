#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

// A shared library opened while the program runs (dlopen, its symbols kept to itself), and its
// functions looked up by name: for the libraries the game loads when it first needs them rather
// than at start. The library stays loaded for the program's life once it is complete.
class SharedLibrary {
 public:
  // Opens the library of that name (a soname or a path); when it can't, error() says why.
  explicit SharedLibrary(const std::string& soname);

  // Looks up a function; the first one missing makes the library incomplete.
  template <typename Function>
  void Find(const char* name, Function* function) {
    *function = reinterpret_cast<Function>(Symbol(name));
  }
  // After the look-ups: true when the library opened and had every function asked for; else it
  // is closed again and error() reads "<soname> could not be loaded: <why>" (or "…: it has no
  // <function>").
  bool Complete();
  const std::string& error() const { return error_; }

  // Each library once for the program, by the name asked for: `open` makes the holder of its
  // functions (null with `error` set when it can't be loaded) the first time that name is asked
  // for; later calls return the same, or null with the same error.
  template <typename Holder>
  static const Holder* Once(const std::string& soname, std::string* error,
                            std::unique_ptr<Holder> (*open)(const std::string& soname, std::string* error)) {
    struct Opened {
      std::unique_ptr<Holder> holder;
      std::string error;
    };
    // Never destroyed: code that runs while the program exits (an engine kept in a static, shut
    // down by the exit handlers) may still call into the library after this function's own
    // statics would have gone.
    static auto* mutex = new std::mutex;
    static auto* opened = new std::map<std::string, Opened>;
    std::lock_guard lock(*mutex);
    auto it = opened->find(soname);
    if (it == opened->end()) {
      Opened fresh;
      fresh.holder = open(soname, &fresh.error);
      it = opened->emplace(soname, std::move(fresh)).first;
    }
    if (it->second.holder == nullptr && error != nullptr) *error = it->second.error;
    return it->second.holder.get();
  }

 private:
  void* Symbol(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
