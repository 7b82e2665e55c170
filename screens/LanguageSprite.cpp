/*
 * Polls the language flag on enable and every late update, so a switch need not notify it.
 */
#include "screens/LanguageSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "session/DataManager.h"

void LanguageSprite::Apply() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) return;
  DataManager* data = DataManager::Instance();
  // Chinese when no DataManager exists.
  bool cn = data == nullptr || data->IsCNLanguage;
  const std::shared_ptr<engine::Sprite>& wanted = cn ? spriteCN : spriteJP;
  if (image->sprite != wanted) image->sprite = wanted;
}
