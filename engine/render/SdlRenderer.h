#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/BatchPlanner.h"
#include "engine/render/PixelEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlPlatform;

// Draws the list with an SDL renderer: everything becomes textured triangles
// (SDL_RenderGeometry), batched by texture and clip (a command joins an earlier batch of its
// texture when nothing drawn between overlaps it: BatchPlanner), so a frame of a few thousand
// sprites from one atlas costs a handful of calls. Fills are geometry; masks and the
// dissolve shader are worked out on the CPU once and kept as textures while their inputs stay
// the same (a dissolve in 256 steps). Small packable pictures (rendered texts) share atlas
// pages, so a screen of labels is one batch rather than one draw call per label.
class SdlRenderer final : public Renderer {
 public:
  struct Options {
    int atlasPageSize = 2048;  // pixels, square
    std::size_t maxAtlasPages = 4;
    // Pictures read from files let go of their pixels once uploaded (the device copy draws;
    // they are read again from the file if needed), and glyph pages keep no main copy once
    // the device holds theirs (Texture::SentToDevice). Off for a renderer that lives one frame.
    bool releaseUploadedPixels = true;
  };

  // Draws with `renderer`, which stays the caller's. `platform` (may be null) tells when the
  // app is in the background.
  explicit SdlRenderer(SDL_Renderer* renderer, const SdlPlatform* platform = nullptr);
  SdlRenderer(SDL_Renderer* renderer, const SdlPlatform* platform, Options options);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool CanDraw() const override;
  bool Render(const DrawList& list, const std::string& capturePath, std::string* error) override;
  bool Capture(const DrawList& list, const std::string& path, std::string* error) override;
  void Prepare(const std::shared_ptr<const Texture>& picture) override { Upload(picture); }

  // Draws a list with SDL's software renderer into a picture of the list's screen size and
  // writes it as PNG; needs no window.
  static bool RenderOffscreen(const DrawList& list, const std::string& path, std::string* error);

  // What a command samples. Commands sampling the same picture in a row draw in one batch.
  enum class Sampling : std::uint8_t {
    Nothing,  // shows nothing (transparent, inside no mask, dissolved away)
    Plain,    // a plain colour
    Packed,   // a small picture packed on a shared page
    Picture,  // its own picture (an asset's page)
    Effect,   // a picture of its region with masks or dissolve worked in
  };
  static Sampling SamplingOf(const DrawCommand& command, const Options& options);
  // Whether the command's quad puts each texel of its region on one whole screen pixel: no scale,
  // no turn, whole-pixel offsets. Filtering such a draw gives each texel's own value, so its
  // picture is sampled without filtering, which a software rasterizer does several times faster
  // for a full-screen picture.
  static bool TexelForPixel(const DrawCommand& command);

  int lastFrameBatches() const override { return stats_.batches; }
  std::vector<TexturePage> TexturePages(const DrawList& lastDrawn) const override;

  struct FrameStats {
    int batches = 0;  // SDL_RenderGeometry calls
    int triangles = 0;
    int uploads = 0;         // textures sent to the device
    int partialUploads = 0;  // changed parts of pictures sent again (glyphs added to a page)
    int effectTextures = 0;  // mask/dissolve pictures worked out
    int pages = 0;           // shared atlas pages in use
    int pageRebuilds = 0;    // since start: full pages packed again
    int unfiltered = 0;      // batches of a picture drawn texel for pixel, sampled without filtering
    bool cleared = false;    // the frame began with a clear (none under an opaque picture filling it)
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct Uploaded {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::string name;
    int width = 0;
    int height = 0;
    std::uint64_t revision = 0;  // of the picture when it was last sent
  };
  struct AtlasPage {
    SDL_Texture* texture = nullptr;
    ShelfPacker packer;
    int dead = 0;  // entries whose picture is gone
  };
  struct Packed {
    std::weak_ptr<const Texture> source;
    int page = 0;
    PackedRect rect;
  };
  struct EffectEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };
  // The pixels of a page region that effects are worked out from, kept while effects use it so
  // that the page itself need not keep (or read again) all of its pixels for each new one.
  struct RegionEntry {
    std::shared_ptr<const Texture> pixels;
    std::uint64_t lastUsed = 0;
  };
  // What a command samples: a device texture and how texels map into it.
  struct Source {
    SDL_Texture* texture = nullptr;  // null: plain colour
    float originX = 0.0f;            // texel offset of the region in the texture
    float originY = 0.0f;
    float invWidth = 1.0f;  // 1 / texture size
    float invHeight = 1.0f;
    std::uint64_t packed = 0;  // id of the picture on a shared page, else 0
    bool opaque = false;       // a picture whose every pixel is opaque
    bool picture = false;      // a picture uploaded as a texture of its own
  };
  struct Resolved {
    int command = 0;
    Source source;
  };

  void Draw(const DrawList& list);
  bool WritePng(const std::string& path, std::string* error);
  // False when the command shows nothing at all.
  bool Resolve(const DrawCommand& command, Source* source);
  SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
  // Finds or makes the packed copy of a packable picture; null when it can't be packed.
  const Packed* Pack(const std::shared_ptr<const Texture>& texture);
  bool PlaceOnPage(int page, const Texture& texture, PackedRect* rect);
  void RebuildPage(int page);
  // A device picture of this size, with `rgba` in it (or left to be sent when null).
  SDL_Texture* MakeTexture(int width, int height, const std::uint8_t* rgba);
  // Sends `area` of `texture` to its device picture `target`.
  void Send(SDL_Texture* target, const Texture& texture, const SDL_Rect& area);
  // A picture in memory of `width` × `height` texels of a page from (x, y); transparent outside it.
  const std::shared_ptr<const Texture>& Region(const std::shared_ptr<const Texture>& page, int x, int y,
                                               int width, int height);
  // Clears the screen for the frame, unless `covered`: its first picture hides every pixel.
  void ClearUnder(const DrawList& list, bool covered);
  // Whether `command` drawn from `source` hides the whole screen: an opaque picture drawn whole
  // at full opacity, unturned, over every pixel (and clipped, if at all, to all of them).
  bool CoversTheScreen(const DrawCommand& command, const Source& source) const;
  void Append(const DrawCommand& command, const Source& source);
  // Sets how the batch's picture is sampled: without filtering when every texel lands on a pixel.
  void Sample(SDL_Texture* texture, bool unfiltered);
  void Flush();
  void Sweep();
  // Drops the effect pictures used longest ago, none this frame uses, while they hold more
  // than their share of texture memory.
  void TrimEffects();

  SDL_Renderer* renderer_;
  const SdlPlatform* platform_;
  Options options_;
  std::unordered_map<std::uint64_t, Uploaded> uploaded_;
  std::unordered_map<std::uint64_t, EffectEntry> effects_;
  std::unordered_map<std::uint64_t, RegionEntry> regions_;
  std::size_t effectBytes_ = 0;
  std::vector<AtlasPage> pages_;
  std::unordered_map<std::uint64_t, Packed> packed_;
  std::uint64_t frame_ = 0;
  FrameStats stats_;
  int pageRebuilds_ = 0;

  // The batch being gathered.
  SDL_Texture* batchTexture_ = nullptr;
  std::optional<Rect> batchClip_;
  // Everything in the batch so far is an opaque picture drawn at full alpha: it is drawn
  // without blending, which gives the same pixels for less work (on software drivers most).
  bool batchOpaque_ = true;
  bool batchTexelForPixel_ = true;  // every quad of the batch maps its texels 1:1 onto whole pixels
  Rect target_{};                   // the whole drawing surface, pixels
  BatchPlanner planner_;
  std::vector<Resolved> resolved_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vector2> polygon_;
  std::vector<Texture::Change> changes_;
  std::vector<std::uint8_t> strip_;  // rows of a coverage picture made RGBA, on their way up
};

}  // namespace engine
