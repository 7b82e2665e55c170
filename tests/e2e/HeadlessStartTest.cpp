#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

using testing_support::ReadFileText;
using testing_support::RunGame;
using testing_support::TempFolder;
using testing_support::WriteFileText;

TEST(HeadlessStart, AnEmptyDataFolderGetsTheFirstArchive) {
  TempFolder data;
  int code = -1;
  RunGame("--headless --frames 3 --data-dir " + data.path().string(), &code);
  EXPECT_EQ(code, 0);
  std::string text = ReadFileText(data / "ArchiveData_MapData.json");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "compact: no whitespace anywhere";
  auto archive = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(archive["maps"].size(), 6u);
  const char* levels[] = {"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(archive["maps"][i]["mapName"], levels[i]);
    EXPECT_EQ(archive["maps"][i]["isUnlocked"], i == 0);
  }
  EXPECT_EQ(archive["isCNLanuge"], true);
  EXPECT_EQ(archive.begin().key(), "maps");
}

TEST(HeadlessStart, AScriptedRunPrintsItsDumpsTheSameWayTwice) {
  TempFolder data;
  WriteFileText(data / "script.txt",
                "at 2 key tap space\n"
                "at 10 tap 960 540\n"
                "at 30 dump\n"
                "at 60 dump\n"
                "at 90 quit\n");
  std::string args = "--headless --seed 5 --frames 600 --data-dir " + (data / "save").string() +
                     " --script " + (data / "script.txt").string();
  std::string first = RunGame(args);
  std::string second = RunGame(args);
  EXPECT_EQ(first, second);
  std::istringstream lines(first);
  std::string line;
  std::vector<int> frames;
  while (std::getline(lines, line)) frames.push_back(nlohmann::json::parse(line)["frame"].get<int>());
  EXPECT_EQ(frames, (std::vector<int>{30, 60}));
}

TEST(HeadlessStart, ABadScriptStopsBeforeTheRunWithItsLine) {
  TempFolder data;
  WriteFileText(data / "bad.txt", "at 5 dump\nat x quit\n");
  int code = -1;
  std::string script = (data / "bad.txt").string();
  std::string out =
      RunGame("--headless --data-dir " + data.path().string() + " --script " + script, &code, true);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out, "carbcourt: " + script + ":2: frame must be a whole number from 1 on\n")
      << "one message naming file and line, and no dump from a run that never started";
}
