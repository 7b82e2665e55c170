/*
 * Start launches four tasks side by side: picture fades, scene change, glyph warm-up and
 * read-ahead. None waits for another, so the scene change is requested after its own delay,
 * whether or not the warming is done.
 */
#include "screens/LoadManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Textures.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "persistence/AudioSystemManager.h"
#include "session/DataManager.h"

void LoadManager::Start() {
  if (image1) engine::Tweens::Fade(*image1, 1.0f, 0.5f);
  if (image2) engine::Tweens::Fade(*image2, 1.0f, 0.5f);
  StartTask(IamgeChange());
  StartTask(EnterGame());
  StartTask(WarmUpTexts());
  StartTask(ReadAhead());
}

engine::Task LoadManager::ReadAhead() {
  co_await engine::NextFrame{};  // the first frame has been presented
  engine::Textures::ReadInTurn(menuPictures);
  DecodeSoundsAhead();
}

engine::Task LoadManager::WarmUpTexts() {
  for (const TextWarmUp::Entry& entry : warmUp) {
    co_await engine::NextFrame{};  // from the first after the loading screen's own first frame
    engine::Engine& engine = engine::Engine::Get();
    auto* render = engine.GetModule<engine::RenderSystem>();
    // Without a render system there is no text cache to fill, so the whole task ends.
    if (render == nullptr) co_return;
    DataManager* data = DataManager::Instance();
    const bool cn = data == nullptr || data->IsCNLanguage;
    // An entry for the other language still costs a frame, since the wait comes first.
    if (entry.cnGame != cn) continue;
    // The size the labels render at: their font size on the canvas as the screen shows it.
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(entry.fontSize) * engine.screen().canvasScale()));
    // Font size 30 at canvas scale 1.25 gives 37.5, rounded to 38 pixels.
    render->textCache().WarmUp(entry.face, pixelSize, entry.Split());
  }
}

void LoadManager::DecodeSoundsAhead() {
  DataManager* data = DataManager::Instance();
  if (data != nullptr && data->AudioSystemManager != nullptr)
    data->AudioSystemManager->DecodeAheadFor(AudioSystemManager::SoundScreen::Menu);
}

engine::Task LoadManager::IamgeChange() {
  // The fade-in ends at 0.5 s, the pictures hold until 0.75 s, and the fade-out ends at 1.5 s,
  // just as EnterGame loads the menu.
  co_await engine::Delay(0.75f);
  if (image1) engine::Tweens::Fade(*image1, 0.0f, 0.75f);
  if (image2) engine::Tweens::Fade(*image2, 0.0f, 0.75f);
}

engine::Task LoadManager::EnterGame() {
  co_await engine::Delay(1.5f);
  engine::Engine::Get().scenes().LoadScene("Main");
}
