#include "engine/storage/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    const int why = errno;
    ::close(fd);
    return fail(std::strerror(why));
  }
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
  return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(at), size));
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace engine
