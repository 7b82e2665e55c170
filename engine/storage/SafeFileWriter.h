#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file write: ok, or why it failed in words
// ("could not write /home/me/save.json: No space left on device").
struct WriteResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Writes whole files so that a crash, a power cut or a full disk never leaves half a file.
// The bytes go to a unique temporary file in the target's folder (".NAME.partial-save-XXXXXX", a
// name no other program uses, so clearing leftovers never touches another program's file), which is
// flushed to the disk and then renamed over the target; a rename within one folder is atomic, so
// a reader sees either the old file or the new one. The folder is synced last so the rename
// itself survives a power cut. A write that fails removes its temporary file and leaves the
// target as it was.
//
// The replaced file keeps its permission bits; a new file gets rw-r--r--.
class SafeFileWriter {
 public:
  // Test hook, run after the temporary file is complete and synced and before it replaces the
  // target. Returning false makes the write fail right there, the way a crash at that moment
  // would: the target keeps its old content.
  using BeforeReplaceHook = std::function<bool(const std::filesystem::path& target)>;

  static WriteResult Write(const std::filesystem::path& target, std::string_view bytes);

  // Installs `hook` for every write (empty: none). Main thread only, like the writes it watches.
  static void SetBeforeReplaceHook(BeforeReplaceHook hook);

  // Installs a hook for as long as it lives.
  class ScopedHook {
   public:
    explicit ScopedHook(BeforeReplaceHook hook) { SetBeforeReplaceHook(std::move(hook)); }
    ~ScopedHook() { SetBeforeReplaceHook({}); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;
  };

  // True for the names of the temporary files this writer makes.
  static bool IsTemporaryName(std::string_view fileName);
  // Deletes temporary files that a process killed in the middle of a write left in `folder`
  // (not its subfolders). Returns how many were removed. Only call it when no other process
  // writes into the folder.
  static int RemoveLeftovers(const std::filesystem::path& folder);
};

// The same as SafeFileWriter::Write.
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
