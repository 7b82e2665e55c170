/*
 * Runs the command-line parser on word lists and checks the options, the exit code and the text of
 * both output streams. The Parse helper stands in for main: it builds the argument array and
 * captures what the parser prints, so the tests start no game.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// One parse with everything it printed: out is what a user would see on stdout, err on stderr.
struct Parsed {
  app::ParseResult result;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<std::string> words) {
  // Argument 0 is the program's name, as main receives it.
  words.insert(words.begin(), "carbcourt");
  std::vector<const char*> argv;
  // The pointers lead into words, so the list must not change from here until the parse is done.
  for (const auto& w : words) argv.push_back(w.c_str());
  std::ostringstream out;
  std::ostringstream err;
  Parsed p{app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
  // The streams are read only after the parse has written to them; until then both strings are
  // empty.
  p.out = out.str();
  p.err = err.str();
  return p;
}

}  // namespace

TEST(CommandLine, EveryOptionIsReadAsTheRunNeedsIt) {
  // The seed is 2^64 - 1, the largest 64-bit value: reading it through a signed integer or a
  // double would not bring it back exactly.
  Parsed p = Parse({"--headless", "--frames", "600", "--dt", "0.02", "--seed", "18446744073709551615",
                    "--window", "1920x1080", "--host", "sim", "--data-dir", "/d", "--scene", "Menu",
                    "--fullscreen", "--frames", "7"});
  // An empty exitCode means the program should go on and run.
  ASSERT_FALSE(p.result.exitCode) << p.err;
  const app::AppOptions& o = p.result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 7) << "an option given twice keeps the last value";
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.windowWidth, 1920);
  EXPECT_EQ(o.windowHeight, 1080);
  EXPECT_EQ(o.host, "sim");
  EXPECT_TRUE(o.fullscreen);
  // Without --seed the option stays empty, which keeps "not given" distinct from a seed of 0.
  EXPECT_EQ(Parse({}).result.options.seed, std::nullopt);
}

TEST(CommandLine, ABadValueGetsOnePlainSentenceAndExitCodeTwo) {
  // The values sit at awkward edges: nan compares false with both limits, so a plain "below or
  // above" check would let it through, and 309 nines exceed even a double's range, so the message
  // also has to shorten them.
  struct Case {
    std::vector<std::string> words;
    std::string message;  // the whole line on stderr
  } cases[] = {
      {{"--dt", "nan"}, "--dt takes a number of seconds from 0.0001 to 1, not 'nan'"},
      {{"--dt", "0"}, "--dt takes a number of seconds from 0.0001 to 1, not '0'"},
      {{"--frames", "-3"}, "--frames takes a whole number from 0 to 100000000, not '-3'"},
      {{"--frames", std::string(309, '9')},
       "--frames takes a whole number from 0 to 100000000, not '999999999999999999999999...'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--window", "1280x720x3"},
       "--window takes WIDTHxHEIGHT in pixels, from 16x16 to 7680x4320 (for example 1280x720), not "
       "'1280x720x3'"},
      {{"--window", "16384x16384"},
       "--window takes WIDTHxHEIGHT in pixels, from 16x16 to 7680x4320 (for example 1280x720), not "
       "'16384x16384'"},
      {{"--host", "steam"}, "--host takes none or sim, not 'steam'"},
      {{"--lang", "en"}, "--lang takes cn or jp, not 'en'"},
      {{"--tables", "/no/such/folder"},
       "--tables takes a folder of CSV tables; '/no/such/folder' is not one"},
      {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed can't both be given"},
      {{"--frames"}, "--frames needs a value"},
      {{"--bogus"}, "there is no option '--bogus'"},
      {{"play"}, "did not expect 'play'"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.words);
    EXPECT_EQ(p.result.exitCode, app::kExitBadInput) << c.words[0];
    // Comparing all of stderr also catches a second message or a lost newline.
    EXPECT_EQ(p.err, "carbcourt: " + c.message + "; see carbcourt --help\n");
  }
}

TEST(CommandLine, HelpListsTheOptionsAndTheExitCodes) {
  Parsed p = Parse({"--help"});
  EXPECT_EQ(p.result.exitCode, app::kExitDone);
  // Only fragments are looked for, so the help text can be reworded around them.
  EXPECT_NE(p.out.find("--data-dir"), std::string::npos);
  EXPECT_NE(p.out.find("Exit codes: 0"), std::string::npos);
  EXPECT_NE(p.out.find("2 bad input"), std::string::npos);
  // Help that was asked for is no error, so stderr stays empty.
  EXPECT_EQ(p.err, "");
}
