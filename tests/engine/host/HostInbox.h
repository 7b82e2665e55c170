/*
 * Gives host tests a receiver that turns delivered messages into comparable records. An Inbox
 * registers its method names in Awake, and each call appends a Received to a Journal shared with
 * the test.
 */
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace host_test {

// One message as a receiver saw it.
struct Received {
  std::string object;
  std::string method;
  std::string value;
  int frame = 0;
  bool onMainThread = false;
  // Compares all five fields, so an expected entry must also match in frame and thread.
  bool operator==(const Received&) const = default;
};
using Journal = std::vector<Received>;

inline void PrintTo(const Received& r, std::ostream* out) {
  *out << r.object << "." << r.method << "(\"" << r.value << "\") at frame " << r.frame
       << (r.onMainThread ? "" : " off the main thread");
}

// Registers `methods` and notes every message it gets, with the frame and the thread.
class Inbox : public engine::Component {
 public:
  // Takes the constructing thread as the main one, so an Inbox must be created on the thread that
  // steps the engine.
  Inbox(std::shared_ptr<Journal> journal, std::vector<std::string> methods)
      : journal_(std::move(journal)), methods_(std::move(methods)), mainThread_(std::this_thread::get_id()) {}
  void Awake() override {
    for (const std::string& m : methods_) {
      // `m` is captured as a copy of the string, so each handler keeps its own method name.
      RegisterMethod(m, Method([this, m](const std::string& value) {
                       journal_->push_back({gameObject().name, m, value, engine::Time::frameCount(),
                                            std::this_thread::get_id() == mainThread_});
                     }));
    }
  }

 private:
  std::shared_ptr<Journal> journal_;
  std::vector<std::string> methods_;
  std::thread::id mainThread_;
};

}  // namespace host_test
