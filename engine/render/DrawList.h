#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

// Which pass a command belongs to; passes are drawn in this order.
enum class DrawLayer : std::uint8_t { World, Canvas, Overlay };

// How much of a picture shows (UI image fills, radial-fill materials).
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
// 0 bottom, 1 right, 2 top (12 o'clock), 3 left.
struct DrawFill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;  // 0..1
  int origin = 0;
  bool clockwise = true;
  bool operator==(const DrawFill&) const = default;
};

// How a sprite reacts to the sprite masks over it.
enum class MaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// One mask shape that applies to a command: the mask sprite's region and where it lies.
struct DrawMask {
  std::shared_ptr<const Texture> texture;
  Rect texels{};             // region of the texture
  Affine2D toScreen;         // region pixels (x right, y down) to screen pixels
  float alphaCutoff = 0.2f;  // mask pixels with alpha above this (0..1) belong to the shape
  bool operator==(const DrawMask&) const = default;
};

// A vertex of a free-form textured mesh (skeleton attachments): screen pixels, texture pixels.
struct DrawVertex {
  Vector2 position{};
  Vector2 texel{};
  Color color{};
  bool operator==(const DrawVertex&) const = default;
};

// One thing to draw: a region of a texture (or a plain colour) mapped onto the screen by an
// affine transform, tinted, optionally filled, masked or dissolved. The whole list of a frame
// is what the null renderer keeps for tests and what the SDL renderer turns into triangles.
struct DrawCommand {
  DrawLayer layer = DrawLayer::World;
  Ref<GameObject> object;                  // who asked for it (null for overlay drawing)
  std::shared_ptr<const Texture> texture;  // null: a plain colour
  Rect texels{};                           // region of the texture in pixels (y down); plain colour: its size
  Affine2D toScreen;                       // region pixels to screen pixels
  Color color{};
  DrawFill fill{};
  float dissolve = 0.0f;      // Dissolve shader height; 0 shows everything, 1 nothing
  float dissolveEdge = 0.0f;  // width of the glowing band at the dissolve edge
  MaskInteraction maskInteraction = MaskInteraction::None;
  std::vector<DrawMask> masks;
  std::optional<Rect> clip;  // screen pixels; nothing outside is drawn
  std::string text;          // what a text command shows
  int textPixelSize = 0;     // the text's rendered size in pixels
  // When not empty, these triangles are drawn instead of the region's quad.
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;

  bool operator==(const DrawCommand&) const = default;
  // The region's corners on screen: top-left, top-right, bottom-right, bottom-left.
  std::array<Vector2, 4> Corners() const;
  // The axis-aligned screen box around the corners.
  Rect ScreenBounds() const;
};

struct DrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  Rect viewport{};                    // the 16:9 view; outside it is letterbox
  Color background = Color::Black();  // the camera's background, inside the viewport
  std::vector<DrawCommand> commands;

  // Empties the list. The text, mesh and mask storage of its commands is kept for Add.
  void Clear();
  // Appends a copy of `command` in the storage of a command cleared before (the n-th added to a
  // layer takes the n-th cleared from it), so a list built again each frame with the same texts
  // and meshes allocates nothing once it has been built once, and a mesh that comes or goes in
  // the world (a particle burst) leaves the storage of the canvas's texts where it was.
  DrawCommand& Add(const DrawCommand& command);
  // The first command drawn for `object`, or null.
  const DrawCommand* Find(const GameObject& object) const;
  std::vector<const DrawCommand*> InLayer(DrawLayer layer) const;
  // Where `other` differs from this list (the first command and field that differ, or the
  // frame's own fields), leaving out the overlay's commands; empty when they agree.
  std::string DifferenceFrom(const DrawList& other) const;

 private:
  static constexpr std::size_t kLayers = 3;
  // The heap storage of a cleared command.
  struct Storage {
    std::string text;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawMask> masks;
  };
  // Cleared commands' storage that Add reuses, by layer, in list order.
  std::array<std::vector<Storage>, kLayers> spare_;
  std::array<std::vector<Storage>, kLayers> nextSpare_;  // emptied, kept for its capacity
  std::array<std::size_t, kLayers> spareUsed_{};
};

}  // namespace engine
