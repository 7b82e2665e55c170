#pragma once

#include "engine/core/Component.h"

// The start screen's policy step: with m_index 0 it opens the scene "Policy" two seconds after
// it starts; agreeing goes on to the scene with build index 2.
class VivoStart : public engine::Component {
 public:
  int m_index = 0;

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

  void OpenPolicy();
  void Agree();
  void Refuse();
};
