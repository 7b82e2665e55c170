#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A whole file mapped read-only into memory. Its bytes are the file's own pages: the system
// reads in only the parts that are looked at, shares them with every other reader of the file
// and can drop them again under pressure, where a copy would stay resident whole. Readers on
// any thread may share one mapping; it is unmapped when the last owner lets go.
//
// The file must not be shortened while it is mapped (reading a page past its new end stops the
// process): map files the game only reads, such as its installed assets.
class MappedFile {
 public:
  // The mapping of `path`, or null with `error` saying why (the system's reason; an empty file
  // is an error too, there is nothing to map).
  static std::shared_ptr<const MappedFile> Open(const std::string& path, std::string* error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Lets go of the pages read in so far: they stop counting in the process's memory and are
  // read again, from the system's file cache when they are still there, when next looked at.
  // Nothing is lost (the mapping is never written) and readers on other threads may go on
  // reading meanwhile.
  void ReleasePages() const;
  // The bytes of the mapping this process holds in memory now (whole pages).
  std::size_t ResidentBytes() const;

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace engine
