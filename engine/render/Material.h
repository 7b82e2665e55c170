#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct DrawCommand;

// What the renderer does with a material's parameters.
enum class Shader {
  Sprite,      // plain textured and tinted
  RadialFill,  // "_FillAmount" 0..1: a ring that fills clockwise from 12 o'clock
  Dissolve,    // "_DissolveHeight": pixels vanish from the bottom up, with a ragged edge, as
               // it rises from 0 to 1 ("_EdgeWidth": the glowing band at the edge, 0..1)
};

// A shader and its named float parameters. Renderers share a material until one asks for its
// own copy (SpriteRenderer::material()), so changing a shared one changes all of them.
class Material {
 public:
  static constexpr const char* kFillAmount = "_FillAmount";
  static constexpr const char* kDissolveHeight = "_DissolveHeight";
  static constexpr const char* kEdgeWidth = "_EdgeWidth";

  explicit Material(Shader shader = Shader::Sprite, std::string name = {});
  static std::shared_ptr<Material> Create(Shader shader, std::string name = {});
  // A copy with its own parameters, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  Shader shader() const { return shader_; }
  const std::string& name() const { return name_; }

  void SetFloat(std::string_view property, float value);
  // The value, or 0 when the material has no such parameter.
  float GetFloat(std::string_view property) const;
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  // Bumped by every SetFloat: drawing cached with a material stays right while it stays.
  unsigned version() const { return version_; }

 private:
  Shader shader_;
  std::string name_;
  std::vector<std::pair<std::string, float>> floats_;  // few entries: a list beats a map
  unsigned version_ = 0;
};

// Puts what a material's shader asks for into a draw command (fill, dissolve).
void ApplyMaterial(const Material& material, DrawCommand& command);

}  // namespace engine
