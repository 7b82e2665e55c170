/*
 * Checks PlayerPrefs together with the PreferenceStore module that keeps its values in one JSON
 * file. The static PlayerPrefs calls change values in memory, the end of a frame, a Save or the
 * end of the engine writes them out, and the next engine on the same folder loads them.
 * SafeFileWriter hooks count writes or make them fail, and files prepared by hand cover damaged,
 * foreign and unreadable stores. Values stay usable in memory whether or not they can be written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SafeFileWriter.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using testing_support::ReadFileText;
using testing_support::TempFolder;
using testing_support::TestWorld;
using testing_support::WriteFileText;

namespace {

// One run of the game: an engine with its preference store in `folder`.
struct GameRun {
  // The TempFolder must be declared before the run, so that it is destroyed later: ending the
  // engine may still write to it.
  explicit GameRun(const TempFolder& folder) {
    world = std::make_unique<TestWorld>();
    world->engine().AddModule<PreferenceStore>(folder / "PlayerPrefs.json");
    world->LoadScene("S", [](engine::Scene&) {});
  }
  // Destroying the world is what ends the run, and with it come the final writes.
  std::unique_ptr<TestWorld> world;
};

}  // namespace

TEST(PlayerPrefs, ValuesSurviveARestartOfTheEngine) {
  TempFolder folder;
  {
    // The inner scope ends the first engine before the second one opens the same file, so the
    // values below can only have come from disk.
    GameRun first(folder);
    PlayerPrefs::SetInt("Coin", 35);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("beforeTime", "1727740800000");
    PlayerPrefs::SetString("名字", "鸡蛋");
    PlayerPrefs::SetInt("WEEK", 3);
    // A key set and deleted within the same frame must leave no trace in the file.
    PlayerPrefs::DeleteKey("WEEK");
    first.world->Step(3);
  }
  GameRun second(folder);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 35);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("beforeTime", "0"), "1727740800000");
  EXPECT_EQ(PlayerPrefs::GetString("名字"), "鸡蛋");
  EXPECT_FALSE(PlayerPrefs::HasKey("WEEK"));
  EXPECT_EQ(PlayerPrefs::GetInt("WEEK", -1), -1);
}

// A frame's changes reach the file once, at its end, however many there were; a frame that
// changed nothing writes nothing; the end of the engine writes what is left.
TEST(PlayerPrefs, AFramesChangesAreWrittenOnceAtItsEnd) {
  TempFolder folder;
  int writes = 0;
  // The hook is asked before each replacement, and returning true lets it go ahead. It is declared
  // outside the block because the third write happens while the run is being destroyed.
  engine::SafeFileWriter::ScopedHook count([&writes](const std::filesystem::path&) {
    ++writes;
    return true;
  });
  {
    GameRun run(folder);
    PlayerPrefs::SetInt("TiLi", 10);
    PlayerPrefs::SetFloat("speed", 2.0f);
    PlayerPrefs::SetString("beforeTime", "0");
    EXPECT_EQ(writes, 0) << "nothing is written on the frame path";
    EXPECT_TRUE(PreferenceStore::Current()->unsaved());
    run.world->Step();
    EXPECT_EQ(writes, 1);
    // Keys stand in the order they were first set. The float is written as 2.0, which keeps it
    // distinct from the integer 2 when getters check the type after a reload.
    EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"TiLi\":10,\"speed\":2.0,\"beforeTime\":\"0\"}");
    run.world->Step(3);
    EXPECT_EQ(writes, 1) << "frames that changed nothing write nothing";
    PlayerPrefs::SetInt("TiLi", 9);
    PlayerPrefs::DeleteKey("speed");
    run.world->Step();
    // Changing one key and deleting another in the same frame still costs a single write.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"TiLi\":9,\"beforeTime\":\"0\"}");
    PlayerPrefs::DeleteAll();  // the run ends before its frame does: quitting writes it
  }
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{}");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"PlayerPrefs.json"});
}

TEST(PlayerPrefs, EachGetterOnlyAnswersForItsOwnType) {
  TempFolder folder;
  GameRun run(folder);
  PlayerPrefs::SetInt("int", 7);
  PlayerPrefs::SetFloat("float", 7.0f);
  PlayerPrefs::SetString("text", "7");
  // Holds what each getter must return for a key when asked with the defaults -1, -1.0f and
  // "none". The stored values all mean seven, so only their type can decide the answer.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asText;
  };
  const Case cases[] = {
      {"int", 7, -1.0f, "none"},
      {"float", -1, 7.0f, "none"},
      {"text", -1, -1.0f, "7"},
      {"missing", -1, -1.0f, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), c.asText) << c.key;
    // HasKey looks at presence alone, whatever type the value has.
    EXPECT_EQ(PlayerPrefs::HasKey(c.key), std::string(c.key) != "missing") << c.key;
  }
  // Setting another type replaces the value and its type.
  PlayerPrefs::SetString("int", "seven");
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "seven");
}

TEST(PlayerPrefs, HandEditedOrForeignValuesGiveDefaultsButAreKept) {
  TempFolder folder;
  // 3000000000 is above the 32-bit int limit of 2147483647, and a bool or a list is no int either.
  // The file as a whole is still valid, so it is loaded and not set aside.
  WriteFileText(folder / "PlayerPrefs.json",
                "{\"big\":3000000000,\"flag\":true,\"list\":[1],\"Coin\":5,\"esc\":\"\\u9e21\\u86cb\"}");
  GameRun run(folder);
  EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("list", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("esc"), "鸡蛋");
  PlayerPrefs::SetInt("Coin", 6);
  run.world->Step();
  // Values the getters refuse are written back as they were, and the changed Coin keeps its place.
  // The escaped text comes back as literal UTF-8, which is the same string in other bytes.
  EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"),
            "{\"big\":3000000000,\"flag\":true,\"list\":[1],\"Coin\":6,\"esc\":\"鸡蛋\"}");
}

TEST(PlayerPrefs, AFailedWriteKeepsTheValueAndIsRetried) {
  TempFolder folder;
  GameRun run(folder);
  PlayerPrefs::SetInt("Coin", 1);
  run.world->Step();
  {
    // Each write is refused until this scope ends, while the store keeps its changes in memory.
    engine::SafeFileWriter::ScopedHook diskFull([](const std::filesystem::path&) { return false; });
    PlayerPrefs::SetInt("Coin", 2);
    run.world->Step();
    PlayerPrefs::SetInt("DAY", 5);
    // The second failure carries a new change, yet must not add a second warning.
    run.world->Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 2);
    EXPECT_TRUE(PreferenceStore::Current()->unsaved());
    int warnings = 0;
    for (const auto& e : run.world->log()) warnings += e.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "one warning for a run of failures";
    EXPECT_TRUE(run.world->LogContains(LogLevel::Warning, "PlayerPrefs.json"));
    // Setting a value it already has still retries the write.
    PlayerPrefs::SetInt("DAY", 5);
    run.world->Step();
    // After the failed attempts the file still holds the last content that was written
    // successfully.
    EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"Coin\":1}");
  }
  // With the hook gone, Save writes at once without waiting for a frame to end, and one write
  // carries both changes piled up during the failures.
  PlayerPrefs::Save();
  EXPECT_FALSE(PreferenceStore::Current()->unsaved());
  EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"Coin\":2,\"DAY\":5}");
}

TEST(PlayerPrefs, AnUnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The short texts are cut off, have the wrong top-level type, are empty or are not UTF-8. The
  // nested one is valid JSON refused for its depth alone. In the last, the string by itself fills
  // the limit and the 11 characters around it push the file over.
  const std::string cases[] = {
      "{\"Coin\":5", "[1,2]", "", "\xFF\xFE",
      // Nested deeper than any preference: writing it back would recurse this deep.
      "{\"Coin\":5,\"deep\":" + std::string(7000, '[') + std::string(7000, ']') + "}",
      "{\"Coin\":\"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}",  // too large
  };
  for (const std::string& text : cases) {
    TempFolder folder;
    WriteFileText(folder / "PlayerPrefs.json", text);
    GameRun run(folder);
    // Failure messages show just the first 40 characters, since some of these texts are thousands
    // of characters long.
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin")) << text.substr(0, 40);
    // The rest of the name differs from run to run, so the kept file is found by its prefix, and
    // exactly one must exist.
    auto kept = folder.Entries("PlayerPrefs.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u) << text.substr(0, 40);
    EXPECT_TRUE(run.world->LogContains(LogLevel::Warning, kept[0])) << text.substr(0, 40);
    PlayerPrefs::SetInt("Coin", 1);
    run.world->Step();
    // The store is fully usable after setting the bad file aside: the new file holds only what was
    // set in this run.
    EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"Coin\":1}") << text.substr(0, 40);
    EXPECT_EQ(ReadFileText(folder / kept[0]), text) << "the bad file is not lost";
  }
}

TEST(PlayerPrefs, AFileThatCantBeReadIsLeftAloneAndTheRunKeepsItsValuesInMemory) {
  TempFolder folder;
  // Unlike a damaged file, this one is not renamed: nothing could be learned about its content, so
  // it stays in place and the store stops writing.
  std::filesystem::create_directory(folder / "PlayerPrefs.json");  // there, but not readable as a file
  GameRun run(folder);
  EXPECT_TRUE(run.world->LogContains(LogLevel::Warning, "can't be read"));
  EXPECT_TRUE(PreferenceStore::Current()->memoryOnly());
  // Drops the warning from startup, so the empty log checked below shows that later changes and a
  // failed Save add no further message.
  run.world->ClearLog();
  PlayerPrefs::SetInt("Coin", 4);
  PlayerPrefs::SetString("name", "鸡蛋");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "鸡蛋");
  // Save reports failure through its result alone, because in memory-only mode there is nothing it
  // may write to.
  EXPECT_FALSE(PreferenceStore::Current()->Save());
  EXPECT_TRUE(run.world->log().empty()) << "reported once, at the start";
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"PlayerPrefs.json"});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "PlayerPrefs.json"));
}

TEST(PlayerPrefs, NumbersBeyondFloatRangeReadAsTheDefault) {
  TempFolder folder;
  // The largest float is about 3.4e38, so 1e39 and -1e300 fit a double but would turn into
  // infinities as floats. Despite its key, "tiny" is a huge negative number.
  WriteFileText(folder / "PlayerPrefs.json", "{\"huge\":1e39,\"tiny\":-1e300,\"fine\":2.5}");
  GameRun run(folder);
  EXPECT_EQ(PlayerPrefs::GetFloat("huge", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("fine", -1.0f), 2.5f);
}

// Numbered keys reveal a store that sorts: alphabetically "k10" would come before "k2", and the
// file would no longer match.
TEST(PlayerPrefs, ManyKeysLoadAndSaveInTheirOrder) {
  TempFolder folder;
  std::string text = "{";
  for (int i = 0; i < 20000; ++i)
    text += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  WriteFileText(folder / "PlayerPrefs.json", text);
  GameRun run(folder);
  EXPECT_EQ(PlayerPrefs::GetInt("k19999"), 19999);
  PlayerPrefs::SetInt("k0", 0);  // unchanged: no write
  PlayerPrefs::DeleteKey("k19999");
  run.world->Step();
  // Removing the last key should leave the original text cut before its comma and closed with a
  // brace.
  std::string expected = text.substr(0, text.rfind(",\"k19999\"")) + "}";
  EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), expected);
}

TEST(PlayerPrefs, TheFolderIsMadeAtTheFirstWrite) {
  TempFolder folder;
  TestWorld world;
  // Neither parent directory exists yet. A missing store counts as an empty one, and both
  // directories appear with the first write.
  world.engine().AddModule<PreferenceStore>(folder / "new/deeper/PlayerPrefs.json");
  EXPECT_TRUE(folder.Entries().empty()) << "reading a store that is not there makes nothing";
  PlayerPrefs::SetInt("Level", 2);
  world.Step();
  EXPECT_EQ(ReadFileText(folder / "new/deeper/PlayerPrefs.json"), "{\"Level\":2}");
}

TEST(PlayerPrefs, NonFiniteFloatsAreRefusedAndKeepTheOldValue) {
  TempFolder folder;
  GameRun run(folder);
  PlayerPrefs::SetFloat("volume", 0.5f);
  // JSON has no way to write NaN or infinity, so such a value is refused when set, before it could
  // spoil the file.
  PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_TRUE(run.world->LogContains(LogLevel::Warning, "volume"));
  run.world->Step();
  EXPECT_EQ(ReadFileText(folder / "PlayerPrefs.json"), "{\"volume\":0.5}");
}

TEST(PlayerPrefs, WithoutAStoreGettersGiveDefaultsAndChangesAreReported) {
  // This world gets no PreferenceStore, so SetInt has nowhere to put its value. Asking with the
  // default 9 shows that the 5 was dropped.
  TestWorld world;
  PlayerPrefs::SetInt("Coin", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 9), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
  EXPECT_TRUE(world.LogContains(LogLevel::Warning, "SetInt(\"Coin\")"));
}
