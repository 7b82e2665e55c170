#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/IncludeGraph.h"

using testing_support::IncludeGraph;

namespace {

// Folders that call each other by the game's design: the session manager opens the in-game
// screens' panels, and the screens read the session and the persistent manager; the diner eats
// the bowl's top grain and a piece of the side dish, and the side dish holds off the diner's carb
// rise while a piece takes effect.
const std::set<std::pair<std::string, std::string>> kCallEachOther{{"session", "screens"},
                                                                   {"session", "food"}};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

}  // namespace

TEST(IncludeLayers, TheSourceTreeKeepsItsLayersAndHasNoNewCycles) {
  IncludeGraph graph = IncludeGraph::Read(CARBCOURT_SOURCE_DIR);
  std::vector<std::string> violations = graph.Violations(kCallEachOther);
  EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeLayers, UpwardIncludesAndCyclesAreCaught) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path, text
    std::string expected;                                    // a part of the one violation; "" for none
  };
  const std::vector<Case> cases{
      {"engine into a game folder",
       {{"engine/audio/AudioSystem.cpp", "#include \"session/DataManager.h\"\n"}},
       "engine/audio may not include session"},
      {"game folder into scenes",
       {{"food/Rice.cpp", "#include \"scenes/GameScenes.h\"\n"}},
       "food may not include scenes"},
      {"scenes into app",
       {{"scenes/GameScenes.cpp", "  #  include \"app/App.h\"\n"}},
       "scenes may not include app"},
      {"core into another module",
       {{"engine/core/Engine.cpp", "#include \"engine/input/InputSystem.h\"\n"}},
       "engine/core includes no other module"},
      {"two engine modules",
       {{"engine/render/A.cpp", "#include \"engine/ui/B.h\"\n"},
        {"engine/ui/B.h", "#include \"engine/render/C.h\"\n"}},
       "include each other"},
      {"three game folders in a ring",
       {{"food/A.cpp", "#include \"tribunal/B.h\"\n"},
        {"tribunal/B.cpp", "#include \"publisher/C.h\"\n"},
        {"publisher/C.cpp", "#include \"food/A.h\"\n"}},
       "include each other"},
      {"downward includes only",
       {{"app/App.cpp", "#include \"scenes/S.h\"\n#include <SDL.h>\n"},
        {"scenes/S.cpp", "#include \"food/F.h\"\n#include \"engine/core/Engine.h\"\n"},
        {"food/F.cpp", "#include \"session/G.h\"\n#include \"engine/render/Sprite.h\"\n"},
        {"engine/render/Sprite.cpp",
         "#include \"engine/core/Math.h\"\n#include \"engine/render/Sprite.h\"\n"},
        {"tests/engine/X.cpp", "#include \"session/G.h\"\n"}},
       ""},
      {"a pair that calls each other by design",
       {{"session/M.cpp", "#include \"screens/U.h\"\n"}, {"screens/U.cpp", "#include \"session/M.h\"\n"}},
       ""},
  };
  for (const Case& c : cases) {
    IncludeGraph graph;
    for (const auto& [path, text] : c.files) graph.AddFile(path, text);
    std::vector<std::string> violations = graph.Violations(kCallEachOther);
    if (c.expected.empty()) {
      EXPECT_TRUE(violations.empty()) << c.what << ":\n" << Joined(violations);
    } else {
      ASSERT_FALSE(violations.empty()) << c.what;
      EXPECT_NE(violations.front().find(c.expected), std::string::npos) << c.what << ":\n"
                                                                        << Joined(violations);
    }
  }
}
