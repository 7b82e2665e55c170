/*
 * Checks that a MappedFile can give up its resident pages and still show the same bytes
 * afterwards. WritePattern makes a file with a known byte sum, Sum reads it back through the
 * mapping, and ResidentBytes shows what is loaded before and after ReleasePages. The second test
 * does the same while other threads are reading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/MappedFile.h"
#include "support/TempFolder.h"

using engine::MappedFile;
using testing_support::TempFolder;

namespace {

// A file of `bytes` bytes that are not all alike, and what they add up to.
std::uint64_t WritePattern(const std::string& path, std::size_t bytes) {
  std::vector<char> data(bytes);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    // The first values are 0, 16, 32 and 49, so neighbouring bytes differ. Byte 0 being zero is
    // relied on by the first look into the mapping.
    data[i] = static_cast<char>((i * 131u) >> 3);
    // The cast matters where char is signed: without it, bytes above 127 would be added as
    // negative numbers.
    sum += static_cast<unsigned char>(data[i]);
  }
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(bytes));
  return sum;
}

// Reads each byte, so besides checking the content it brings the whole file into memory.
std::uint64_t Sum(const MappedFile& file) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < file.size(); ++i) sum += file.data()[i];
  return sum;
}

}  // namespace

TEST(MappedFile, PagesLetGoAreReadAgainUnchangedWhenNextLookedAt) {
  TempFolder folder;
  const std::string path = (folder / "outlines.bin").string();
  const std::size_t bytes = 3 * 1024 * 1024 + 123;  // ends inside a page
  const std::uint64_t sum = WritePattern(path, bytes);
  std::string error;
  auto file = MappedFile::Open(path, &error);
  ASSERT_NE(file, nullptr) << error;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Residency is counted in whole pages, so the size is rounded up: with 4096-byte pages, 3145851
  // bytes take 769 pages, or 3149824 bytes.
  const std::size_t whole = (bytes + page - 1) / page * page;

  // This must come before the first access through data(), which would already load pages.
  EXPECT_EQ(file->ResidentBytes(), 0u) << "nothing read yet";
  EXPECT_EQ(file->data()[0], 0);
  EXPECT_GT(file->ResidentBytes(), 0u);
  EXPECT_LT(file->ResidentBytes(), whole) << "one look reads in only the pages around it";
  EXPECT_EQ(Sum(*file), sum);
  EXPECT_EQ(file->ResidentBytes(), whole);

  file->ReleasePages();
  EXPECT_EQ(file->ResidentBytes(), 0u);
  EXPECT_EQ(Sum(*file), sum) << "read again from the file";
  EXPECT_EQ(file->ResidentBytes(), whole);
  file->ReleasePages();
  file->ReleasePages();  // twice is harmless
  EXPECT_EQ(file->ResidentBytes(), 0u);
}

TEST(MappedFile, ReadersOnOtherThreadsGoOnReadingWhilePagesAreLetGo) {
  TempFolder folder;
  const std::string path = (folder / "outlines.bin").string();
  const std::uint64_t sum = WritePattern(path, 1024 * 1024);
  std::string error;
  auto file = MappedFile::Open(path, &error);
  ASSERT_NE(file, nullptr) << error;
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::atomic<int> reads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        if (Sum(*file) != sum) ++wrong;
        ++reads;
      }
    });
  }
  // Goes on until there have been at least 200 releases and 20 complete reads. A fixed count of
  // releases could be over before a reader had even started.
  for (int i = 0; i < 200 || reads.load() < 20; ++i) {
    file->ReleasePages();
    std::this_thread::yield();
  }
  stop = true;
  // The readers use the mapping and the counters by reference, so they must finish before the
  // results are checked and those locals go away.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GE(reads.load(), 20);
}
