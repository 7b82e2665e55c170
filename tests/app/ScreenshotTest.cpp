/*
 * Launches the built game as a separate process and judges it by its exit code, its error text and
 * the pictures it leaves behind. Each test puts its files in one shared output folder, hands their
 * paths over as command-line arguments and reads the results once the process has ended.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

std::filesystem::path Output(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "app";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// Runs the game binary headless, with a data folder of its own; returns its exit code.
int RunHeadless(const std::string& arguments, const std::filesystem::path& stderrFile) {
  testing_support::TempFolder data;
  // The shell splits this line at spaces, so the paths put into it must hold none. Standard output
  // is dropped and only the error text is kept.
  std::string command = std::string(CARBCOURT_BINARY) + " --headless --data-dir " + data.path().string() +
                        " " + arguments + " >/dev/null 2>" + stderrFile.string();
  int status = std::system(command.c_str());
  // std::system returns a wait status, from which the exit code has to be extracted.
  return WEXITSTATUS(status);
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SDL_Point PictureSize(const std::filesystem::path& p) {
  SDL_Surface* s = IMG_Load(p.string().c_str());
  // A missing or unreadable picture counts as 0 by 0, so a size check also proves that the file
  // was written.
  if (s == nullptr) return {0, 0};
  SDL_Point size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

}  // namespace

TEST(Screenshot, TheLastFrameAndScriptedFramesAreSavedAsPictures) {
  auto last = Output("last.png");
  auto scripted = Output("at-frame-3.png");
  auto script = Output("screenshot.txt");
  // A picture left by an earlier run would otherwise let the test pass.
  std::filesystem::remove(last);
  std::filesystem::remove(scripted);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << "at 2 window 800 600\nat 3 screenshot " << scripted.string() << "\n";
  int code = RunHeadless("--frames 5 --screenshot " + last.string() + " --script " + script.string(),
                         Output("run.err"));
  ASSERT_EQ(code, 0) << Read(Output("run.err"));
  EXPECT_EQ(PictureSize(scripted).x, 800);
  EXPECT_EQ(PictureSize(scripted).y, 600);
  EXPECT_EQ(PictureSize(last).x, 800);
}

TEST(Screenshot, AnUnwritablePathIsReportedWithTheExitCode) {
  auto err = Output("bad.err");
  int code = RunHeadless("--frames 2 --screenshot /nonexistent-folder/shot.png", err);
  EXPECT_EQ(code, 1);
  EXPECT_NE(Read(err).find("the screenshot /nonexistent-folder/shot.png could not be saved"),
            std::string::npos)
      << Read(err);
}
