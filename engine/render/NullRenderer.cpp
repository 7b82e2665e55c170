/*
 * Works out what a draw list would cost in batches and texture pages without drawing it, and makes
 * a picture only when a capture path is given. Commands are sorted into kinds by SdlRenderer's own
 * SamplingOf with default options, so the figures follow its rules under those settings. Both the
 * count and the page list are rebuilt from the given list.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// What a command samples, as far as batching goes: 0 a plain colour, 1 the shared text pages,
// a picture's id, or a number of its own for every effect picture.
std::uint64_t SampleKey(SdlRenderer::Sampling sampling, const DrawCommand& c, std::uint64_t& effects) {
  switch (sampling) {
    case SdlRenderer::Sampling::Plain: return 0;
    case SdlRenderer::Sampling::Packed: return 1;
    // The top bit keeps these keys apart from picture ids, and the raised counter gives each
    // effect a new one, so no two effects in a list share a key.
    case SdlRenderer::Sampling::Effect: return (1ull << 63) + ++effects;
    // Moves ids past the two fixed keys: id 1 becomes 2. Ids have to start at 1 for this to hold.
    default: return c.texture->id() + 1;
  }
}

}  // namespace

bool NullRenderer::Render(const DrawList& list, const std::string& capturePath, std::string* error) {
  // Counted before the capture, so the batch count is up to date even when the capture fails.
  Count(list);
  if (capturePath.empty()) return true;
  return Capture(list, capturePath, error);
}

bool NullRenderer::Capture(const DrawList& list, const std::string& path, std::string* error) {
  return SdlRenderer::RenderOffscreen(list, path, error);
}

void NullRenderer::Count(const DrawList& list) {
  const SdlRenderer::Options options;
  planner_.Clear();
  std::uint64_t effects = 0;
  for (const DrawCommand& c : list.commands) {
    SdlRenderer::Sampling sampling = SdlRenderer::SamplingOf(c, options);
    // Has to come before SampleKey, which reads the texture of whatever it has no case for.
    if (sampling == SdlRenderer::Sampling::Nothing) continue;
    planner_.Add(SampleKey(sampling, c, effects), c.clip, BatchPlanner::BoundsOf(c));
  }
  batches_ = planner_.batchCount();
}

std::vector<TexturePage> NullRenderer::TexturePages(const DrawList& lastDrawn) const {
  std::vector<TexturePage> out;
  const SdlRenderer::Options options;
  std::vector<std::uint64_t> seen;
  std::size_t packedPixels = 0;
  for (const DrawCommand& c : lastDrawn.commands) {
    switch (SdlRenderer::SamplingOf(c, options)) {
      case SdlRenderer::Sampling::Picture:
        if (std::find(seen.begin(), seen.end(), c.texture->id()) != seen.end()) break;
        seen.push_back(c.texture->id());
        out.push_back({c.texture->name(), c.texture->width(), c.texture->height()});
        break;
      case SdlRenderer::Sampling::Packed:
        if (std::find(seen.begin(), seen.end(), c.texture->id()) != seen.end()) break;
        seen.push_back(c.texture->id());
        // Each picture takes two more pixels both ways: 30 by 14 counts as 32 × 16 = 512.
        packedPixels += static_cast<std::size_t>(c.texture->width() + 2) * (c.texture->height() + 2);
        break;
      case SdlRenderer::Sampling::Effect:
        // Listed once per command, with no check for repeats, since every effect has a picture of
        // its own.
        out.push_back({"effect", static_cast<int>(std::lround(c.texels.width)),
                       static_cast<int>(std::lround(c.texels.height))});
        break;
      default: break;
    }
  }
  // Text pages are made whole, one more each time the last one is full.
  const std::size_t page = static_cast<std::size_t>(options.atlasPageSize) * options.atlasPageSize;
  // Rounds up by area: one and a half pages' worth of pixels gives two pages, none gives none.
  // Gaps left between packed pictures are not counted.
  for (std::size_t i = 0; i * page < packedPixels; ++i) {
    out.push_back({"text page " + std::to_string(i + 1), options.atlasPageSize, options.atlasPageSize});
  }
  // Largest first; the name settles ties between equal sizes.
  std::sort(out.begin(), out.end(), [](const TexturePage& a, const TexturePage& b) {
    return a.bytes() != b.bytes() ? a.bytes() > b.bytes() : a.name < b.name;
  });
  return out;
}

}  // namespace engine
