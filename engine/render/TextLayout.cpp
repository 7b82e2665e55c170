/*
 * Walks the pages and the page-ordered quads together in one pass, turning each quad reached into
 * four vertices and two triangles whose positions are on the screen and whose texture coordinates
 * stay in page pixels.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/GlyphAtlas.h"

namespace engine {

void TextLayout::Emit(const GlyphAtlas& atlas, const DrawCommand& prototype, DrawList& list) const {
  // Carries on from page to page and never goes back, so a quad whose page is missing from `pages`
  // would stop the walk there.
  std::size_t next = 0;
  for (int page : pages) {
    DrawCommand& c = list.Add(prototype);
    if (page != pages.front()) c.text.clear();
    c.texture = atlas.page(page);
    c.texels = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const Color white = Color::White();
    for (; next < quads.size() && quads[next].page == page; ++next) {
      const Quad& q = quads[next];
      auto x0 = static_cast<float>(q.x);
      auto y0 = static_cast<float>(q.y);
      auto x1 = static_cast<float>(q.x + q.source.width);
      auto y1 = static_cast<float>(q.y + q.source.height);
      auto u0 = static_cast<float>(q.source.x);
      auto v0 = static_cast<float>(q.source.y);
      auto u1 = static_cast<float>(q.source.x + q.source.width);
      auto v1 = static_cast<float>(q.source.y + q.source.height);
      auto base = static_cast<int>(c.vertices.size());
      c.vertices.push_back({prototype.toScreen.Apply({x0, y0}), {u0, v0}, white});
      c.vertices.push_back({prototype.toScreen.Apply({x1, y0}), {u1, v0}, white});
      c.vertices.push_back({prototype.toScreen.Apply({x1, y1}), {u1, v1}, white});
      c.vertices.push_back({prototype.toScreen.Apply({x0, y1}), {u0, v1}, white});
      // With `base` 4, a second quad gives 4, 5, 6 and 4, 6, 7, sharing the top-left to
      // bottom-right diagonal.
      for (int i : {0, 1, 2, 0, 2, 3}) c.indices.push_back(base + i);
    }
  }
}

}  // namespace engine
