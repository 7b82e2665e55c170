/*
 * Launches the built game headless as a child process and judges it from outside, by its exit
 * code, its printed output and the archive file it leaves in the data folder. Scripts, where a
 * test uses one, are written to a temporary folder before launch, and each dump comes back as one
 * line of JSON. Tests that let a run finish go through RunGame; the signal test forks and reads a
 * pipe itself, because it must act while the game is still running.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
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
  // The ordered type keeps the keys as the file has them, which the last check needs: a plain json
  // object sorts its keys and would put isCNLanuge ahead of maps.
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
  // Both runs share one save folder, so the second starts with whatever the first left there and
  // must still print the same dumps.
  std::string args = "--headless --seed 5 --frames 600 --data-dir " + (data / "save").string() +
                     " --script " + (data / "script.txt").string();
  std::string first = RunGame(args);
  std::string second = RunGame(args);
  EXPECT_EQ(first, second);
  std::istringstream lines(first);
  std::string line;
  std::vector<int> frames;
  while (std::getline(lines, line)) frames.push_back(nlohmann::json::parse(line)["frame"].get<int>());
  // Two empty outputs would also be equal, so the frames are checked too.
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
  EXPECT_EQ(out, "carbcourt: " + script + ":2: frame must be a whole number from 1 to 100000000\n")
      << "one message naming file and line, and no dump from a run that never started";
}

// The language given at launch holds wherever the run starts; without it the saved language
// (Chinese in a fresh archive) does.
TEST(HeadlessStart, TheLaunchLanguageHoldsOnEveryFirstScene) {
  const struct {
    std::string start;
    std::string language;
    bool isCN;
  } cases[] = {
      {"", "", true},
      {"", "--lang jp", false},
      {"--scene Load", "--lang cn", true},
      {"--scene Main", "--lang jp", false},
      {"--scene Main", "", true},
      {"--level 简单", "--lang jp", false},
      {"--scene Empty", "--lang jp", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " " + c.language);
    // A fresh folder for each case keeps a language saved by one run from deciding the next.
    TempFolder data;
    // The dump comes before the quit on the same frame, and it is the only one, so the whole
    // output parses as a single JSON document.
    WriteFileText(data / "script.txt", "at 20 dump\nat 20 quit\n");
    int code = -1;
    std::string out = RunGame("--headless --data-dir " + (data / "save").string() + " --script " +
                                  (data / "script.txt").string() + " " + c.start + " " + c.language,
                              &code);
    ASSERT_EQ(code, 0);
    const nlohmann::json dump = nlohmann::json::parse(out);
    bool found = false;
    for (const auto& object : dump["persistent"]) {
      for (const auto& component : object["components"]) {
        if (component["type"] != "DataManager") continue;
        found = true;
        EXPECT_EQ(component["fields"]["IsCNLanguage"], c.isCN);
      }
    }
    // Without this a dump lacking a DataManager would pass, as the loops would compare nothing.
    EXPECT_TRUE(found);
  }
}

TEST(HeadlessStart, AStopSignalEndsTheRunCleanlyAtTheEndOfAFrame) {
  for (int signal : {SIGINT, SIGTERM}) {
    TempFolder data;
    WriteFileText(data / "first.txt", "at 1 dump\n");
    int toGame[2] = {-1, -1};
    ASSERT_EQ(::pipe(toGame), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(toGame[1], STDOUT_FILENO);
      ::close(toGame[0]);
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, STDERR_FILENO);
      // Named strings keep the c_str pointers valid up to execl.
      std::string dir = data.path().string();
      std::string script = (data / "first.txt").string();
      ::execl(CARBCOURT_BINARY, CARBCOURT_BINARY, "--headless", "--dump-at-exit", "--data-dir", dir.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toGame[1]);
    // The run has no end of its own: wait for its first dump, then send the signal.
    FILE* out = ::fdopen(toGame[0], "r");
    std::string first;
    for (int c = 0; (c = std::fgetc(out)) != EOF && c != '\n';) first += static_cast<char>(c);
    // Empty when the game ended before its first dump, for instance when execl failed and the
    // child left with 127.
    ASSERT_FALSE(first.empty());
    ::kill(pid, signal);
    std::string rest;
    // Reads until the pipe closes, which needs every write end gone: the parent shut its own after
    // the fork, and the child's go when it exits.
    for (int c = 0; (c = std::fgetc(out)) != EOF;) rest += static_cast<char>(c);
    std::fclose(out);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game: " << signal;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    while (!rest.empty() && rest.back() == '\n') rest.pop_back();
    // With no newline left rfind gives npos, and adding 1 wraps to 0, so a single line is taken
    // whole. Parsing with exceptions off turns bad text into a discarded value, which fails the
    // is_object check instead of throwing.
    auto last = nlohmann::json::parse(rest.substr(rest.rfind('\n') + 1), nullptr, false);
    ASSERT_TRUE(last.is_object()) << "the run ended with its exit dump";
    EXPECT_GE(last["frame"].get<int>(), 1);
    EXPECT_FALSE(ReadFileText(data / "ArchiveData_MapData.json").empty());
  }
}
