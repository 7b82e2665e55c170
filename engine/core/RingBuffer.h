#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// The newest `capacity` items, oldest first. Adding one when full overwrites the oldest, so the
// millionth push costs what the first did (an erase from the front of a vector costs the whole
// vector). The whole capacity is reserved at the first push and then reused: a later push never
// allocates, nor moves the items already kept (records written in the middle of a frame, such as
// each sound played, cost one item's writing). The reserved pages are only touched as items come.
template <class T>
class RingBuffer {
 public:
  explicit RingBuffer(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  void push_back(T item) {
    if (items_.size() < capacity_) {
      if (items_.capacity() < capacity_) items_.reserve(capacity_);
      items_.push_back(std::move(item));
      return;
    }
    items_[first_] = std::move(item);
    first_ = (first_ + 1) % capacity_;
  }
  void clear() {
    items_.clear();
    first_ = 0;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t capacity() const { return capacity_; }
  // The i-th oldest.
  const T& operator[](std::size_t i) const { return items_[(first_ + i) % items_.size()]; }
  // The i-th oldest, checked: throws std::out_of_range past the end.
  const T& at(std::size_t i) const {
    if (i >= items_.size()) throw std::out_of_range("RingBuffer::at");
    return (*this)[i];
  }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[items_.size() - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator(const RingBuffer* ring, std::size_t index) : ring_(ring), index_(index) {}
    reference operator*() const { return (*ring_)[index_]; }
    pointer operator->() const { return &(*ring_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }

   private:
    const RingBuffer* ring_;
    std::size_t index_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, items_.size()}; }

 private:
  std::size_t capacity_;
  std::vector<T> items_;
  std::size_t first_ = 0;  // index of the oldest once full
};

}  // namespace engine
