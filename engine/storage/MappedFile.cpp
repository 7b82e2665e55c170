/*
 * Maps a regular file read-only and measures or drops the pages it occupies. Open checks the file
 * and passes the mapping to a shared owner, whose last release unmaps it. The size is taken once
 * at opening and used for every later call on the mapping.
 */
#include "engine/storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::string* error) {
  auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return nullptr;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, since close may overwrite errno.
    const int why = errno;
    ::close(fd);
    return fail(std::strerror(why));
  }
  // Opening a folder read-only succeeds, so the kind has to be checked here.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("not a file");
  }
  if (info.st_size <= 0) {
    ::close(fd);
    return fail("the file is empty");
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const int why = errno;
  ::close(fd);  // the mapping keeps the file
  if (at == MAP_FAILED) return fail(std::strerror(why));
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(at), size));
}

void MappedFile::ReleasePages() const { ::madvise(const_cast<std::uint8_t*>(data_), size_, MADV_DONTNEED); }

std::size_t MappedFile::ResidentBytes() const {
  // /proc/self/pagemap holds a word for every page of the address space; bit 63 says whether the
  // page is in memory.
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t first = reinterpret_cast<std::uintptr_t>(data_) / page;
  // Rounded up so a partial last page counts: with 4096-byte pages, 4097 bytes take 2.
  const std::size_t count = (size_ + page - 1) / page;
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::vector<std::uint64_t> words(count, 0);
  // Each word is 8 bytes, so the entry for page number `first` starts at byte first * 8.
  const ssize_t read = ::pread(fd, words.data(), count * sizeof(std::uint64_t),
                               static_cast<off_t>(first * sizeof(std::uint64_t)));
  ::close(fd);
  std::size_t resident = 0;
  // Only words actually read are counted: a short read gives a lower total, and a failed one gives
  // 0.
  for (std::size_t i = 0; read > 0 && i < static_cast<std::size_t>(read) / sizeof(std::uint64_t); ++i)
    resident += (words[i] >> 63) != 0 ? page : 0;
  return resident;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace engine
