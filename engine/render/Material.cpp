/*
 * Keeps a shader's float parameters in a short list searched by name, and translates them into the
 * fields of a draw command. The constructor stores the starting values that ApplyMaterial later
 * reads back.
 */
#include "engine/render/Material.h"

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

Material::Material(Shader shader, std::string name) : shader_(shader), name_(std::move(name)) {
  switch (shader_) {
    case Shader::Sprite: break;
    // Starts as a full ring; without an entry GetFloat would answer 0 and the ring would be empty.
    case Shader::RadialFill: SetFloat(kFillAmount, 1.0f); break;
    case Shader::Dissolve:
      SetFloat(kDissolveHeight, 0.0f);
      SetFloat(kEdgeWidth, 0.05f);
      break;
  }
}

std::shared_ptr<Material> Material::Create(Shader shader, std::string name) {
  return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Clone() const {
  // The version is copied too, so equal versions of two materials don't mean equal parameters.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

void Material::SetFloat(std::string_view property, float value) {
  // Counts even when the value stays the same.
  ++version_;
  for (auto& [key, v] : floats_) {
    if (key == property) {
      v = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (const auto& [key, v] : floats_) {
    if (key == property) return v;
  }
  return 0.0f;
}

void ApplyMaterial(const Material& material, DrawCommand& command) {
  switch (material.shader()) {
    case Shader::Sprite: break;
    case Shader::RadialFill:
      // Clockwise from 12 o'clock.
      command.fill = {.method = FillMethod::Radial360,
                      .amount = Clamp01(material.GetFloat(Material::kFillAmount)),
                      .origin = 2,
                      .clockwise = true};
      break;
    case Shader::Dissolve:
      // The height goes through as set, unlike the edge width, where 1.5 becomes 1.
      command.dissolve = material.GetFloat(Material::kDissolveHeight);
      command.dissolveEdge = Clamp01(material.GetFloat(Material::kEdgeWidth));
      break;
  }
}

}  // namespace engine
