#pragma once

#include "engine/core/Component.h"

// The watch-to-unlock badge on a button: the content of its parent object is unlocked (the
// preference named after the parent is 1) once a rewarded video was watched; the badge then goes.
class VideoBtn : public engine::Component {
 public:
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

  // Hides the badge when its parent's content is unlocked; otherwise hooks its click.
  void InitCanvas();
  void Click();

 private:
  bool hooked_ = false;
};
