#include "engine/storage/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Distinctive enough that no other program's temporary files look like ours.
constexpr std::string_view kTempMarker = ".partial-save-";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX that mkstemp fills in
constexpr mode_t kNewFileMode = 0644;

SafeFileWriter::BeforeReplaceHook& Hook() {
  static SafeFileWriter::BeforeReplaceHook hook;
  return hook;
}

std::string ErrnoText(int error) { return std::strerror(error); }

WriteResult Fail(const fs::path& target, const std::string& why) {
  return WriteResult{.ok = false, .error = "could not write " + target.string() + ": " + why};
}

// The temporary file of one write: closed and removed unless it was renamed into place.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TempFile() {
    Close();
    if (!committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Returns errno of a failed close, 0 on success.
  int Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Commit() { committed_ = true; }

 private:
  int fd_ = -1;
  std::string path_;
  bool committed_ = false;
};

// Returns errno of the first failed write, 0 when every byte went out.
int WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void SafeFileWriter::SetBeforeReplaceHook(BeforeReplaceHook hook) { Hook() = std::move(hook); }

WriteResult SafeFileWriter::Write(const fs::path& target, std::string_view bytes) {
  if (target.filename().empty()) return Fail(target, "the path names no file");
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  std::string tempName = ".";  // appended piecewise: GCC 12 warns falsely about "." + string
  tempName += target.filename().string();
  tempName += kTempMarker;
  tempName += "XXXXXX";
  std::string pattern = (folder / tempName).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    return Fail(target,
                "no temporary file could be made in " + folder.string() + " (" + ErrnoText(errno) + ")");
  }
  TempFile temp(fd, std::string(name.data()));

  struct stat existing {};
  mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
  if (::fchmod(temp.fd(), mode) != 0) return Fail(target, ErrnoText(errno));
  if (int e = WriteAll(temp.fd(), bytes); e != 0) return Fail(target, ErrnoText(e));
  if (::fsync(temp.fd()) != 0) return Fail(target, ErrnoText(errno));
  if (int e = temp.Close(); e != 0) return Fail(target, ErrnoText(e));

  if (const BeforeReplaceHook& hook = Hook(); hook && !hook(target)) {
    return Fail(target, "interrupted before the new file replaced the old one");
  }
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return Fail(target, ErrnoText(errno));
  temp.Commit();

  // The new content is in place; syncing the folder makes the rename durable. Some file systems
  // can't sync a folder, which is no reason to call the write failed.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return WriteResult{.ok = true, .error = {}};
}

bool SafeFileWriter::IsTemporaryName(std::string_view fileName) {
  if (fileName.size() < 1 + kTempMarker.size() + kTempSuffixLength || fileName.front() != '.') return false;
  std::size_t marker = fileName.size() - kTempSuffixLength - kTempMarker.size();
  if (marker <= 1 || fileName.substr(marker, kTempMarker.size()) != kTempMarker) return false;
  for (char c : fileName.substr(fileName.size() - kTempSuffixLength)) {
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;  // mkstemp fills in letters and digits only
  }
  return true;
}

int SafeFileWriter::RemoveLeftovers(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || !IsTemporaryName(it->path().filename().string())) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

WriteResult WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  return SafeFileWriter::Write(target, bytes);
}

}  // namespace engine
