#include "screens/LoadManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void LoadManager::Start() {
  if (image1) engine::Tweens::Fade(*image1, 1.0f, 0.5f);
  if (image2) engine::Tweens::Fade(*image2, 1.0f, 0.5f);
  StartTask(IamgeChange());
  StartTask(EnterGame());
}

engine::Task LoadManager::IamgeChange() {
  co_await engine::Delay(0.75f);
  if (image1) engine::Tweens::Fade(*image1, 0.0f, 0.75f);
  if (image2) engine::Tweens::Fade(*image2, 0.0f, 0.75f);
}

engine::Task LoadManager::EnterGame() {
  co_await engine::Delay(1.5f);
  engine::Engine::Get().scenes().LoadScene("Main");
}
