/*
 * Shuffles the container's children whenever it is enabled and moves each to the place that
 * belongs to its new index. Awake has to record the places before the first shuffle, while the
 * children still stand in their authored order.
 */
#include "tribunal/TribunalButtonController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void TribunalButtonController::Awake() {
  slots_.clear();
  for (const auto& child : gameObject().children()) {
    const engine::RectTransform* rect = child->rectTransform();
    slots_.push_back(rect != nullptr ? rect->anchoredPosition : engine::Vector2{});
  }
}

void TribunalButtonController::OnEnable() { ReorderChildren(); }

void TribunalButtonController::ReorderChildren() {
  std::vector<engine::GameObject*> a;
  for (const auto& child : gameObject().children()) a.push_back(child.get());
  const int n = static_cast<int>(a.size());
  for (int i = n - 1; i >= 1; --i) {
    // The upper end is exclusive, so j runs from 0 to i and an element may stay where it is.
    const int j = engine::Random::Range(0, i + 1);
    std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
  }
  for (int k = 0; k < n; ++k) {
    engine::GameObject& button = *a[static_cast<std::size_t>(k)];
    button.SetSiblingIndex(k);
    // A child beyond the recorded slots keeps its position.
    if (engine::RectTransform* rect = button.rectTransform();
        rect != nullptr && k < static_cast<int>(slots_.size())) {
      rect->anchoredPosition = slots_[static_cast<std::size_t>(k)];
    }
  }
}
