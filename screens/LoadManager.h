#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "screens/TextWarmUp.h"

namespace engine {
class Image;
}

// The loading screen: its two pictures fade in, then out, and the main menu "Main" loads
// 1.5 seconds after start (scaled time; the game runs at time scale 1 here). Once its first
// frame is on screen, the menu's pages are read in the background one after another, each put
// on the graphics device the frame after it is read (so their pixels never pile up in main
// memory), and the menu's sounds decoded (its music and UI sounds; the table decodes its own as
// it opens), so that the menu waits for none of them, and the glyphs of every screen's texts in the game's
// language are rendered ahead (`warmUp`: one font size a frame, on the glyph threads when the
// game runs on the real clock), so that the first frames of the menu, the play scene and the
// court render none. Nothing of this runs before the first frame: the player sees the screen as
// soon as the window can show it.
class LoadManager : public engine::Component {
 public:
  engine::Ref<engine::Image> image1;
  engine::Ref<engine::Image> image2;
  // The glyphs to render ahead: what the screens draw, by language, face and font size.
  std::vector<TextWarmUp::Entry> warmUp;
  // The pages "Main" draws from as it opens.
  std::vector<std::string> menuPictures;

  void Start() override;
  // Hands the menu's sounds to the sound system's decoding thread (see
  // AudioSystemManager::ScreenSounds).
  static void DecodeSoundsAhead();
  engine::Task IamgeChange();
  engine::Task EnterGame();
  engine::Task WarmUpTexts();
  engine::Task ReadAhead();
};
