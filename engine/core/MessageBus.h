#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Messages addressed to a scene object by name, for a method it registered. Posting is
// thread-safe (a host may answer from its own thread); delivery happens on the main thread at
// the start of a later frame.
class MessageBus {
 public:
  struct Message {
    std::string objectName;
    std::string method;
    std::string value;
  };

  void Post(Message message);
  // Takes everything posted so far.
  std::vector<Message> TakeAll();

 private:
  std::mutex mutex_;
  std::vector<Message> queue_;
};

}  // namespace engine
