/*
 * Gathers messages under a lock and hands them over in posting order; the swap leaves the queue
 * empty.
 */
#include "engine/core/MessageBus.h"

namespace engine {

void MessageBus::Post(Message message) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(message));
}

std::vector<MessageBus::Message> MessageBus::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<Message> out;
  out.swap(queue_);
  return out;
}

}  // namespace engine
