/*
 * Checks that WriteFileAtomically replaces a file completely or not at all. New content goes to a
 * temporary file beside the target, which is then renamed over it; a ScopedHook runs between the
 * two steps and can look at both files or abort by returning false. The remaining tests cover
 * permissions, missing folders and clearing temporary files that a crashed run left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/storage/SafeFileWriter.h"
#include "support/TempFolder.h"

using engine::SafeFileWriter;
using engine::WriteFileAtomically;
using testing_support::ReadFileText;
using testing_support::TempFolder;
using testing_support::WriteFileText;

namespace {

using Names = std::vector<std::string>;

// The mask drops the file-type bits that stat puts in the same field, leaving just the permission
// bits to compare with values such as 0600.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(SafeFileWriter, CreatesAndReplacesWholeFilesLeavingNothingElseBehind) {
  TempFolder folder;
  auto file = folder / "save.json";

  ASSERT_TRUE(WriteFileAtomically(file, "{\"first\":1}"));
  EXPECT_EQ(ReadFileText(file), "{\"first\":1}");
  // A shorter second write must not keep a tail of the first.
  ASSERT_TRUE(WriteFileAtomically(file, "{}"));
  EXPECT_EQ(ReadFileText(file), "{}");
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  EXPECT_EQ(ReadFileText(file), "");
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteFileAtomically(file, std::string(1000 + i, 'x')));
  // The last pass of the loop has i = 19, hence 1019 characters.
  EXPECT_EQ(ReadFileText(file), std::string(1019, 'x'));
  EXPECT_EQ(folder.Entries(), Names{"save.json"});
}

TEST(SafeFileWriter, NewContentIsCompleteOnDiskBeforeItReplacesTheOldFile) {
  TempFolder folder;
  auto file = folder / "save.json";
  WriteFileText(file, "old");
  std::string oldAtHook;
  std::string tempAtHook;
  // When the hook runs, the temporary file is complete and the target is still untouched, so both
  // contents can be read at the same moment.
  SafeFileWriter::ScopedHook hook([&](const std::filesystem::path& target) {
    EXPECT_EQ(target, file);
    oldAtHook = ReadFileText(file);
    // The temporary file is looked for in the target's own folder. It has to be there because a
    // rename is atomic only within one file system.
    for (const auto& name : folder.Entries()) {
      if (SafeFileWriter::IsTemporaryName(name)) tempAtHook = ReadFileText(folder / name);
    }
    return true;
  });
  ASSERT_TRUE(WriteFileAtomically(file, "new content"));
  EXPECT_EQ(oldAtHook, "old");
  EXPECT_EQ(tempAtHook, "new content");
  EXPECT_EQ(ReadFileText(file), "new content");
  EXPECT_EQ(folder.Entries(), Names{"save.json"});
}

TEST(SafeFileWriter, AWriteInterruptedBeforeTheRenameKeepsTheOldFileIntact) {
  TempFolder folder;
  auto file = folder / "save.json";
  ASSERT_TRUE(WriteFileAtomically(file, "{\"level\":3}"));
  {
    // Returning false stops the write just before the rename, the point where a crash would do the
    // most harm.
    SafeFileWriter::ScopedHook crash([](const std::filesystem::path&) { return false; });
    engine::WriteResult result = WriteFileAtomically(file, "{\"level\":4,\"more\":true}");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    // A file that did not exist yet is not created either.
    EXPECT_FALSE(WriteFileAtomically(folder / "other.json", "x"));
  }
  EXPECT_EQ(ReadFileText(file), "{\"level\":3}");
  // An aborted write removes its own temporary file. After a real crash nobody does, which is why
  // RemoveLeftovers exists.
  EXPECT_EQ(folder.Entries(), Names{"save.json"});
  // Once the hook is gone the same write goes through.
  ASSERT_TRUE(WriteFileAtomically(file, "{\"level\":4}"));
  EXPECT_EQ(ReadFileText(file), "{\"level\":4}");
}

TEST(SafeFileWriter, ReportsAFolderThatIsNotThereAndCreatesNothing) {
  TempFolder folder;
  // The writer does not make missing parent folders, so the write fails with an error naming the
  // target.
  auto file = folder / "missing" / "save.json";
  engine::WriteResult result = WriteFileAtomically(file, "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
  EXPECT_TRUE(folder.Entries().empty());
  EXPECT_FALSE(WriteFileAtomically(folder.path(), "x").ok) << "a path ending in a folder names no file";
}

// The replacement is a newly made file, so the old permissions must be carried over to it or a
// private file would change its mode with the next save.
TEST(SafeFileWriter, ReplacedFileKeepsItsPermissionsAndNewFilesAreReadableByAll) {
  TempFolder folder;
  auto file = folder / "private.json";
  WriteFileText(file, "old");
  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(ModeOf(file), 0600u);
  ASSERT_TRUE(WriteFileAtomically(folder / "fresh.json", "new"));
  // mkstemp makes files with mode 0600, so a new file is readable by others only if the mode is
  // widened before the rename.
  EXPECT_EQ(ModeOf(folder / "fresh.json"), 0644u);
}

TEST(SafeFileWriter, LeftoversOfACrashedWriteAreRecognisedAndRemoved) {
  struct Case {
    const char* name;
    bool temporary;
  };
  // A temporary name is a dot, the target's name, ".partial-save-" and exactly six letters or
  // digits. Each false row breaks one part of this or uses another marker.
  const Case cases[] = {
      {".save.json.partial-save-Ab3xYz", true},
      {".PlayerPrefs.json.partial-save-000000", true},
      {"save.json", false},
      {".hidden", false},
      {"save.json.partial-save-Ab3xYz", false},   // no leading dot: not one of ours
      {".save.json.partial-save-Ab3", false},     // suffix too short
      {".save.json.partial-save-Ab3.x~", false},  // not what mkstemp fills in
      {"..partial-save-Ab3xYz", false},           // no file name before the marker
      {".save.json.corrupt-20250101-120000Z", false},
      {".notes.txt.tmp-abc123", false},  // another program's temporary file
      {".save.json.tmp-Ab3xYz", false},
  };
  TempFolder folder;
  // The name alone would pass as temporary, so this entry shows that RemoveLeftovers also checks
  // what kind of entry it is.
  std::filesystem::create_directory(folder / ".dir.partial-save-Ab3xYz");
  Names kept{".dir.partial-save-Ab3xYz"};  // folders are never touched
  int expectedRemoved = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(SafeFileWriter::IsTemporaryName(c.name), c.temporary) << c.name;
    WriteFileText(folder / c.name, "x");
    if (c.temporary) {
      ++expectedRemoved;
    } else {
      kept.push_back(c.name);
    }
  }
  // The names were collected in table order, while Entries lists them sorted.
  std::sort(kept.begin(), kept.end());
  // The return value is the number of files removed, here the two rows marked true.
  EXPECT_EQ(SafeFileWriter::RemoveLeftovers(folder.path()), expectedRemoved);
  EXPECT_EQ(folder.Entries(), kept);
}
