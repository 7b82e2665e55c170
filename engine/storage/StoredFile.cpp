/*
 * Reads a saved file within a size limit and moves an unusable one aside under a time-stamped
 * name. Read() reports its outcome as a status with an error text, so a caller can tell a file
 * that is absent from one that must not be overwritten. KeepAside() renames the file within its
 * own folder, then lists the copies there with KeptCopies() and deletes the oldest beyond the
 * limit. The names alone carry the order of the copies, so TimeStamp(), the numbering and the
 * parsing must agree.
 */
#include "engine/storage/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/storage/BoundedRead.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// UTC with fixed-width fields, largest unit first, so comparing two stamps as text compares their
// times, and a clock change for summer time can't reorder them.
std::string TimeStamp(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

struct KeptCopy {
  std::string stamp;
  // 1 stands for a name without a number; written numbers start at 2.
  int number = 1;
  fs::path path;
};

// The kept-aside copies of `file` in its folder, oldest first. Names sort by their time stamp,
// then by the number after it (none comes first).
std::vector<KeptCopy> KeptCopies(const fs::path& file) {
  std::string prefix = file.filename().string() + StoredFile::kKeptSuffix;
  std::vector<KeptCopy> copies;
  std::error_code ec;
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = name.substr(prefix.size());
    KeptCopy copy{.stamp = rest, .number = 1, .path = it->path()};
    // The search starts at the Z because the stamp has a dash of its own between day and time. A
    // name ending in 093000Z-2 gives number 2; one ending in 093000Z keeps number 1.
    if (auto dash = rest.find('-', rest.find('Z')); dash != std::string::npos) {
      copy.stamp = rest.substr(0, dash);
      copy.number = std::atoi(rest.c_str() + dash + 1);
    }
    copies.push_back(std::move(copy));
  }
  // Numbers are compared as ints, since as text 10 would sort before 2.
  std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
  });
  return copies;
}

}  // namespace

StoredFile::Contents StoredFile::Read(const fs::path& file, std::size_t maxBytes) {
  Contents contents;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return contents;  // no such file, or no such folder
    contents.status = Status::Unreadable;
    contents.error = std::strerror(errno);
    return contents;
  }
  struct stat info {};
  // Opening a folder for reading can succeed, so the kind of file is checked on the descriptor.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    contents.status = Status::Unreadable;
    contents.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
    ::close(fd);
    return contents;
  }
  // Refused before any of it is read into memory; exactly `maxBytes` is still accepted.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    contents.status = Status::TooLarge;
    contents.error = "it holds " + std::to_string(info.st_size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " a saved file may";
    ::close(fd);
    return contents;
  }
  std::string text;
  int e = ReadUpTo(fd, maxBytes, text);
  ::close(fd);
  if (e != 0) {
    contents.status = Status::Unreadable;
    contents.error = std::strerror(e);
    return contents;
  }
  if (text.size() > maxBytes) {  // grew while we read
    contents.status = Status::TooLarge;
    contents.error = "it holds more than the " + std::to_string(maxBytes) + " bytes a saved file may";
    return contents;
  }
  contents.status = Status::Read;
  contents.text = std::move(text);
  return contents;
}

fs::path StoredFile::KeepAside(const fs::path& file, std::string* error, std::time_t now) {
  std::string base = file.string() + kKeptSuffix + TimeStamp(now);
  // After the newest copy of this second, never in a gap an older one left.
  std::vector<KeptCopy> copies = KeptCopies(file);
  // With copies 1 and 3 of this second present, the new one becomes 4. Taking the free 2 would
  // sort it before 3, and the clean-up below would delete it too early.
  int number = 1;
  std::string stamp = TimeStamp(now);
  for (const KeptCopy& c : copies) {
    if (c.stamp == stamp) number = std::max(number, c.number + 1);
  }
  fs::path aside = number == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(number));
  // Renaming replaces an existing file without asking, so the number rises until the name is free.
  // Links are not followed, so even a dangling one counts as taken.
  std::error_code ec;
  while (fs::exists(fs::symlink_status(aside, ec))) aside = base + "-" + std::to_string(++number);
  fs::rename(file, aside, ec);
  if (ec) {
    if (error != nullptr) *error = ec.message();
    return {};
  }
  // Listed again so that the new copy counts. Adding on the left avoids an unsigned underflow when
  // there are fewer copies than the limit. A failed removal doesn't matter to the caller, whose
  // file is already aside.
  copies = KeptCopies(file);
  for (std::size_t i = 0; i + kKeptCopies < copies.size(); ++i) {
    std::error_code ignored;
    fs::remove(copies[i].path, ignored);
  }
  return aside;
}

}  // namespace engine
