/*
 * Draws a frame's list through SDL in two passes. The first resolves each command to the device
 * texture it samples; the second walks the commands in the planner's order, gathers their
 * triangles and flushes them when the texture or clip changes. Textures come from three caches:
 * pictures uploaded on their own, small pictures packed on shared pages, and pictures worked out
 * for masks and dissolves. The first two hold their source pictures weakly, so Draw sweeps out
 * what has gone at intervals. Drawing into the window and saving as PNG share the same Draw.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/StartTrace.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FillGeometry.h"
#include "engine/storage/PictureFile.h"

namespace engine {
namespace {

// Device copies of mask and dissolve pictures not used for this many frames are dropped, and
// the ones used longest ago sooner while they hold more than this (a dissolve running makes a
// new picture every few frames).
constexpr std::uint64_t kEffectKeepFrames = 30;
// 8 MiB: at four bytes a pixel, a 512 by 512 effect picture takes 1 MiB, so eight of them fill it.
// TrimEffects may leave more than this when the current frame itself needs more.
constexpr std::size_t kEffectBytes = 8u << 20;
// The largest picture packed on a shared page, as a fraction of the page.
constexpr int kMaxPackedWidthDivisor = 2;
constexpr int kMaxPackedHeightDivisor = 8;

// Rounds to the nearest byte, so 0.5 becomes 128 and an alpha of 0.999 becomes 255. The opacity
// tests look at these bytes, not at the floats.
SDL_Color ToSdl(const Color& c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Folds a value into a running key. The order counts: the same values mixed in another order give
// another key.
void Mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// Rounds to a multiple of `quantum` before mixing, so float noise does not make a new key. With a
// quantum of 1/64, 10.0 and 10.003 both mix in 640.
void MixFloat(std::uint64_t& h, float v, float quantum) {
  Mix(h, static_cast<std::uint64_t>(std::llround(static_cast<double>(v) / quantum)));
}
// The four scale and turn terms are multiplied by texel positions, so they get a finer step than
// the offsets, which are kept to 1/64.
void MixAffine(std::uint64_t& h, const Affine2D& m) {
  MixFloat(h, m.a, 1e-4f);
  MixFloat(h, m.b, 1e-4f);
  MixFloat(h, m.c, 1e-4f);
  MixFloat(h, m.d, 1e-4f);
  MixFloat(h, m.tx, 1.0f / 64.0f);
  MixFloat(h, m.ty, 1.0f / 64.0f);
}

// Limits a running dissolve to 256 steps, so that frames close together share an effect picture:
// 0.5013 becomes 128/256. Below 1/512 the result is 0, no dissolve; from 511/512 it is 1, nothing
// left to see.
float QuantisedDissolve(float height) { return std::round(height * 256.0f) / 256.0f; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlPlatform* platform)
    : SdlRenderer(renderer, platform, Options{}) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlPlatform* platform, Options options)
    : renderer_(renderer), platform_(platform), options_(options) {}

// SDL textures belong to the renderer that made them, so this must run while `renderer_` still
// exists. The renderer itself is not destroyed here.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, u] : uploaded_) SDL_DestroyTexture(u.texture);
  for (auto& [key, e] : effects_) SDL_DestroyTexture(e.texture);
  for (auto& page : pages_) SDL_DestroyTexture(page.texture);
}

// Without a platform, as when drawing offscreen, having a renderer is enough.
bool SdlRenderer::CanDraw() const {
  return renderer_ != nullptr && (platform_ == nullptr || platform_->shouldDraw());
}

bool SdlRenderer::Render(const DrawList& list, const std::string& capturePath, std::string* error) {
  // Skipping a frame is a success unless a picture of it was asked for, which then was not
  // written.
  if (!CanDraw()) return capturePath.empty();
  Draw(list);
  if (frame_ == 1) StartTrace::Mark("first frame drawn");
  // The pixels are read before presenting, because SDL does not keep the back buffer's contents
  // defined afterwards.
  bool ok = capturePath.empty() || WritePng(capturePath, error);
  SDL_RenderPresent(renderer_);
  if (frame_ == 1) StartTrace::Mark("first frame presented");
  return ok;
}

// Asks only for a renderer, not CanDraw, so a frame can be saved while the platform says not to
// draw. It goes through Draw and so counts as a frame for the caches' ages.
bool SdlRenderer::Capture(const DrawList& list, const std::string& path, std::string* error) {
  if (renderer_ == nullptr) {
    if (error != nullptr) *error = "there is no renderer";
    return false;
  }
  Draw(list);
  return WritePng(path, error);
}

// Draws the list into a surface in memory with a software renderer of its own, sharing none of the
// caches here. A list without a size gets a picture one pixel wide or high.
bool SdlRenderer::RenderOffscreen(const DrawList& list, const std::string& path, std::string* error) {
  int w = list.screenWidth > 0 ? list.screenWidth : 1;
  int h = list.screenHeight > 0 ? list.screenHeight : 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  bool ok = software != nullptr;
  if (ok) {
    {
      // Keeps the pictures' pixels: this short-lived drawer must not release what another renderer
      // may yet have to upload. The inner scope ends it, and destroys its textures, before their
      // SDL renderer goes.
      SdlRenderer drawer(software, nullptr, Options{.releaseUploadedPixels = false});
      drawer.Draw(list);
    }
    // SDL queues draws; without the flush the surface could be read before they reached it.
    SDL_RenderFlush(software);
    ok = PictureFile::WritePng(path, surface->w, surface->h,
                               static_cast<const std::uint8_t*>(surface->pixels), surface->pitch, error);
    SDL_DestroyRenderer(software);
  } else if (error != nullptr) {
    *error = SDL_GetError();
  }
  SDL_FreeSurface(surface);
  return ok;
}

// Reads back what is drawn but not yet presented, at the renderer's output size rather than the
// list's screen size.
bool SdlRenderer::WritePng(const std::string& path, std::string* error) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (!ok) {
    if (error != nullptr) *error = SDL_GetError();
  } else {
    // The window's pixels are opaque; a screenshot should be too, whatever the back buffer says.
    auto* p = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by the surface's pitch, which may exceed four bytes a pixel times the
      // width. Offset 3 is alpha, as RGBA32 names the byte order.
      for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * surface->pitch + x * 4 + 3] = 255;
    }
    ok = PictureFile::WritePng(path, w, h, p, surface->pitch, error);
  }
  SDL_FreeSurface(surface);
  return ok;
}

// Resolving every command before drawing any lets the planner reorder them into fewer batches, and
// tells ClearUnder what comes first. Callers present or read the pixels afterwards.
void SdlRenderer::Draw(const DrawList& list) {
  ++frame_;
  stats_ = {};
  // Set before anything is drawn: CoversTheScreen and Flush compare rectangles with it.
  target_ = {0.0f, 0.0f, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)};
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);

  // What every command samples, then the batches they make.
  planner_.Clear();
  resolved_.clear();
  // Pack raises this counter when it repacks a page. A difference after planning means that
  // origins resolved earlier may be out of date.
  const int rebuildsBefore = pageRebuilds_;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    Source source;
    // A skipped command is in neither `resolved_` nor the planner, so those two stay in step while
    // the list's own indices run ahead. If command 0 is skipped, command 1 is entry 0 in both.
    if (!Resolve(command, &source)) continue;
    resolved_.push_back({static_cast<int>(i), source});
    planner_.Add(reinterpret_cast<std::uintptr_t>(source.texture), command.clip,
                 BatchPlanner::BoundsOf(command));
  }
  const bool rebuilt = pageRebuilds_ != rebuildsBefore;
  const std::vector<int>& order = planner_.Order();
  // The planner's first command, not the list's, is drawn first, so it decides whether clearing
  // can be left out.
  const Resolved* first = order.empty() ? nullptr : &resolved_[static_cast<std::size_t>(order.front())];
  // A first command whose page was repacked counts as not covering. Clearing without need costs
  // only time, while leaving it out wrongly would show old pixels.
  ClearUnder(list,
             first != nullptr && !(rebuilt && first->source.packed != 0) &&
                 CoversTheScreen(list.commands[static_cast<std::size_t>(first->command)], first->source));
  for (int k : order) {
    const DrawCommand& command =
        list.commands[static_cast<std::size_t>(resolved_[static_cast<std::size_t>(k)].command)];
    // A copy, since the origin may be corrected below.
    Source source = resolved_[static_cast<std::size_t>(k)].source;
    // A shared page packed again while the frame was planned moved its pictures: look again.
    if (rebuilt && source.packed != 0) {
      auto it = packed_.find(source.packed);
      if (it != packed_.end()) {
        source.originX = static_cast<float>(it->second.rect.x) + command.texels.x;
        source.originY = static_cast<float>(it->second.rect.y) + command.texels.y;
      } else if (!Resolve(command, &source)) {
        continue;
      }
    }
    // Flush must come before the new texture and clip are stored, because it draws the gathered
    // triangles with the stored ones.
    if (source.texture != batchTexture_ || command.clip != batchClip_) {
      Flush();
      batchTexture_ = source.texture;
      batchClip_ = command.clip;
    }
    Append(command, source);
  }
  // The last batch has no following change to send it.
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  stats_.pages = static_cast<int>(pages_.size());
  stats_.pageRebuilds = pageRebuilds_;
  // Comes after the last Flush, so no gathered triangles still point at a texture that is
  // destroyed.
  if (frame_ % 120 == 0) Sweep();
}

void SdlRenderer::ClearUnder(const DrawList& list, bool covered) {
  // Letterbox bars black, the view in the camera's background colour: one clear when the view
  // fills the screen, none when the first picture drawn hides every pixel of it (a software
  // rasterizer pays for every full-screen pass).
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = ToSdl(list.background);
  const Rect& v = list.viewport;
  // Half a pixel of slack keeps rounding from counting as bars: a view 1919.6 wide on a 1920
  // screen fills it.
  bool letterboxed = v.x >= 0.5f || v.y >= 0.5f || v.width + 0.5f < static_cast<float>(list.screenWidth) ||
                     v.height + 0.5f < static_cast<float>(list.screenHeight);
  // Bars are cleared whatever `covered` says. The whole target turns black first, then the view is
  // filled over it.
  if (letterboxed) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect view{v.x, v.y, v.width, v.height};
    SDL_RenderFillRectF(renderer_, &view);
  } else if (!covered) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  stats_.cleared = letterboxed || !covered;
  // Puts back the blend mode that was switched off above so that the background replaces pixels
  // instead of mixing with them.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// True only when the command is sure to hide every pixel; each doubtful case answers false and
// leads to a clear.
bool SdlRenderer::CoversTheScreen(const DrawCommand& c, const Source& source) const {
  constexpr float kTurnSlack = 1e-4f;
  // A mesh may have gaps and a packed or effect source is not marked as a whole picture, so
  // neither qualifies. Alpha is tested as the byte the vertices will carry.
  if (!source.picture || !source.opaque || !c.vertices.empty() || ToSdl(c.color).a != 255) return false;
  // A partial fill leaves part of the rectangle undrawn.
  if (c.fill.method != FillMethod::None && c.fill.amount < 1.0f) return false;
  const Affine2D& m = c.toScreen;
  if (std::abs(m.b) > kTurnSlack || std::abs(m.c) > kTurnSlack) return false;  // turned: corners uncovered
  // A pixel is drawn when its centre is inside: an edge off by a rounding error still covers it.
  constexpr float kEdgeSlack = 1.0f / 64.0f;
  auto covers = [this](const Rect& r) {
    return r.x <= target_.x + kEdgeSlack && r.y <= target_.y + kEdgeSlack &&
           r.x + r.width + kEdgeSlack >= target_.x + target_.width &&
           r.y + r.height + kEdgeSlack >= target_.y + target_.height;
  };
  // The clip has to cover the screen as well, or it would cut off part of the picture. With the
  // slack of 1/64, a right edge at 1919.99 still covers a screen 1920 wide.
  return covers(c.ScreenBounds()) && (!c.clip || covers(*c.clip));
}

// Null `rgba` makes the texture without contents, and the caller must send them before it is
// drawn. Blending and linear filtering are the resting state; Flush and Sample change them for
// single batches.
SDL_Texture* SdlRenderer::MakeTexture(int width, int height, const std::uint8_t* rgba) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t == nullptr) return nullptr;
  if (rgba != nullptr) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++stats_.uploads;
  if (frame_ == 1) StartTrace::Mark("first frame: picture uploaded");
  return t;
}

// Sends one area of a picture into the same place on its texture.
void SdlRenderer::Send(SDL_Texture* target, const Texture& texture, const SDL_Rect& area) {
  if (!texture.coverage()) {
    // The pointer starts at the area's first texel, while the pitch stays that of the whole
    // picture. In a picture 100 wide, an area at (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    SDL_UpdateTexture(
        target, &area,
        texture.rgba().data() + (static_cast<std::size_t>(area.y) * texture.width() + area.x) * 4u,
        texture.width() * 4);
    return;
  }
  // Made RGBA a strip of rows at a time: the picture keeps only its alpha, and the strip stays
  // small however large the area.
  constexpr int kStripPixels = 16 * 1024;  // 64 KB
  // An area 512 wide goes 32 rows at a time. One wider than 16384 would divide to 0 and is raised
  // to one row. The inner maximum keeps the clamp's upper bound from falling below its lower one
  // when the height is 0.
  const int rows = std::clamp(kStripPixels / std::max(area.w, 1), 1, std::max(area.h, 1));
  strip_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(rows) * 4u);
  for (int y = 0; y < area.h; y += rows) {
    // The last strip takes the rows left over: 70 rows in strips of 32 go as 32, 32 and 6.
    SDL_Rect part{area.x, area.y + y, area.w, std::min(rows, area.h - y)};
    texture.CopyRgba(part.x, part.y, part.w, part.h, strip_.data());
    SDL_UpdateTexture(target, &part, strip_.data(), part.w * 4);
  }
}

// Returns the picture's own texture, made on first use and brought up to date when the picture's
// revision has moved. Null for an empty picture or when SDL fails; Resolve then drops the command.
SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<const Texture>& texture) {
  auto it = uploaded_.find(texture->id());
  const SDL_Rect whole{0, 0, texture->width(), texture->height()};
  if (it != uploaded_.end()) {
    Uploaded& u = it->second;
    if (u.revision == texture->revision()) return u.texture;
    // Written to since it was sent (a glyph page): send what changed, or all of it.
    // The batch being gathered may sample the old pixels: draw it first.
    if (batchTexture_ == u.texture) Flush();
    // False means the changes since that revision cannot be listed, so the whole picture is sent.
    if (texture->ChangesSince(u.revision, changes_)) {
      for (const Texture::Change& c : changes_) {
        Send(u.texture, *texture, SDL_Rect{c.x, c.y, c.width, c.height});
        ++stats_.partialUploads;
      }
    } else {
      Send(u.texture, *texture, whole);
      ++stats_.uploads;
    }
    // Recorded only after sending; with the old revision left in place the same changes would be
    // sent again at the next draw.
    u.revision = texture->revision();
    if (options_.releaseUploadedPixels) texture->SentToDevice(u.revision);
    return u.texture;
  }
  if (texture->width() == 0 || texture->height() == 0) return nullptr;
  // A picture that keeps only coverage has no RGBA to hand over, so its texture is made blank and
  // filled by Send.
  SDL_Texture* t = MakeTexture(texture->width(), texture->height(),
                               texture->coverage() ? nullptr : texture->rgba().data());
  // A failure is not remembered, so the next draw tries again. The entry copies the name and size,
  // which lets TexturePages report it without the source picture.
  if (t != nullptr) {
    if (texture->coverage()) Send(t, *texture, whole);
    uploaded_[texture->id()] = {
        texture, t, texture->name(), texture->width(), texture->height(), texture->revision()};
    if (options_.releaseUploadedPixels) {
      texture->ReleasePixels();
      texture->SentToDevice(texture->revision());
    }
  }
  return t;
}

// Keeps copies of page regions, so that effects made from the same region do not read the page
// again. The result refers to the cached entry and must not be held beyond it.
const std::shared_ptr<const Texture>& SdlRenderer::Region(const std::shared_ptr<const Texture>& page, int x,
                                                          int y, int width, int height) {
  std::uint64_t key = page->id();
  for (int v : {x, y, width, height}) Mix(key, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
  auto it = regions_.find(key);
  if (it == regions_.end()) {
    // A page that had let go of its pixels (or never read them) lets go of them again once
    // the region is copied: the region is all the effects need.
    const bool released = page->heldBytes() == 0;
    PixelImage copy =
        PixelEffects::CopyRegion(*page, {static_cast<float>(x), static_cast<float>(y),
                                         static_cast<float>(width), static_cast<float>(height)});
    if (released && options_.releaseUploadedPixels) page->ReleasePixels();
    auto pixels =
        std::make_shared<const Texture>(copy.width, copy.height, std::move(copy.rgba), page->name());
    it = regions_.emplace(key, RegionEntry{std::move(pixels), frame_}).first;
  }
  // Each use renews the entry; Sweep drops it after kEffectKeepFrames without one.
  it->second.lastUsed = frame_;
  return it->second.pixels;
}

// False when the page has no room, leaving `rect` as it was. On success `rect` is the picture's
// own place, without the border.
bool SdlRenderer::PlaceOnPage(int page, const Texture& texture, PackedRect* rect) {
  AtlasPage& p = pages_[static_cast<std::size_t>(page)];
  auto placed = p.packer.Insert(texture.width(), texture.height());
  if (!placed) return false;
  // Upload with a one-pixel transparent border, so filtering at the edges reads nothing else.
  int w = texture.width() + 2;
  int h = texture.height() + 2;
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * h * 4u, 0);
  // The border is white with zero alpha, not black: linear filtering mixes colours too, and black
  // would darken the edges of white text.
  for (std::size_t i = 0; i < padded.size(); i += 4) padded[i] = padded[i + 1] = padded[i + 2] = 255;
  for (int y = 0; y < texture.height(); ++y) {
    std::copy_n(&texture.rgba()[static_cast<std::size_t>(y) * texture.width() * 4u],
                static_cast<std::size_t>(texture.width()) * 4u,
                &padded[(static_cast<std::size_t>(y + 1) * w + 1) * 4u]);
  }
  // The packer's place is the picture's corner, so the upload with its border starts one pixel up
  // and to the left.
  SDL_Rect area{placed->x - 1, placed->y - 1, w, h};
  SDL_UpdateTexture(p.texture, &area, padded.data(), w * 4);
  ++stats_.uploads;
  *rect = *placed;
  return true;
}

// Empties the page's packer and places the pictures still alive again, usually elsewhere, so
// origins taken from the old places no longer hold. Their pixels are read again, which Pack,
// unlike Upload, never releases.
void SdlRenderer::RebuildPage(int page) {
  AtlasPage& p = pages_[static_cast<std::size_t>(page)];
  p.packer.Reset();
  p.dead = 0;
  for (auto it = packed_.begin(); it != packed_.end();) {
    if (it->second.page != page) {
      ++it;
      continue;
    }
    // The lock keeps the picture alive while it is copied.
    auto alive = it->second.source.lock();
    // An entry whose picture is gone or finds no room is erased; if it is drawn again, it goes
    // through Pack as new.
    if (alive == nullptr || !PlaceOnPage(page, *alive, &it->second.rect)) {
      it = packed_.erase(it);
    } else {
      ++it;
    }
  }
}

// Tries the known place first, then the existing pages in order, then a new page, and last
// repacking the page with most dead pictures. Null means no place was found, and Resolve uploads
// the picture on its own.
const SdlRenderer::Packed* SdlRenderer::Pack(const std::shared_ptr<const Texture>& texture) {
  if (auto it = packed_.find(texture->id()); it != packed_.end()) return &it->second;
  if (texture->width() > options_.atlasPageSize / kMaxPackedWidthDivisor ||
      texture->height() > options_.atlasPageSize / kMaxPackedHeightDivisor) {
    return nullptr;
  }
  PackedRect rect;
  // Captures `rect` by reference, so it may be called only after PlaceOnPage has filled it.
  auto remember = [&](int page) -> const Packed* {
    return &(packed_[texture->id()] = Packed{texture, page, rect});
  };
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (PlaceOnPage(static_cast<int>(i), *texture, &rect)) return remember(static_cast<int>(i));
  }
  const int size = options_.atlasPageSize;
  if (pages_.size() < options_.maxAtlasPages) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (t == nullptr) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t, ShelfPacker(size, size, 1), 0});
    if (PlaceOnPage(static_cast<int>(pages_.size() - 1), *texture, &rect))
      return remember(static_cast<int>(pages_.size() - 1));
    return nullptr;
  }
  // Every page is full: pack again the one that lost the most pictures, then try it.
  std::erase_if(packed_, [this](const auto& entry) {
    // Erasing the entry as it is counted keeps a picture from being counted dead twice, here and
    // in Sweep.
    if (!entry.second.source.expired()) return false;
    ++pages_[static_cast<std::size_t>(entry.second.page)].dead;
    return true;
  });
  std::size_t worst = 0;
  for (std::size_t i = 1; i < pages_.size(); ++i) {
    // On a tie the earlier page wins.
    if (pages_[i].dead > pages_[worst].dead) worst = i;
  }
  if (pages_[worst].dead == 0) return nullptr;  // nothing to win: draw it on its own
  // The batch being gathered may point into that page: send it first.
  Flush();
  RebuildPage(static_cast<int>(worst));
  // Tells Draw to look up its packed sources again.
  ++pageRebuilds_;
  if (PlaceOnPage(static_cast<int>(worst), *texture, &rect)) return remember(static_cast<int>(worst));
  return nullptr;
}

// Decides from the command alone where its pixels come from, touching no texture. Packed is only a
// preference: Pack may still find no room.
SdlRenderer::Sampling SdlRenderer::SamplingOf(const DrawCommand& c, const Options& options) {
  if (c.color.a <= 0.0f) return Sampling::Nothing;
  if (c.texture == nullptr) return Sampling::Plain;
  bool masked = c.maskInteraction != MaskInteraction::None;
  if (masked && c.masks.empty()) {
    // Inside no mask at all: nothing shows. Outside of none: all of it.
    if (c.maskInteraction == MaskInteraction::VisibleInsideMask) return Sampling::Nothing;
    masked = false;
  }
  // The same rounding as in Resolve, so both agree on whether there is a dissolve at all.
  float dissolve = QuantisedDissolve(c.dissolve);
  if (dissolve >= 1.0f) return Sampling::Nothing;
  if (masked || dissolve > 0.0f) return Sampling::Effect;
  // The same limits as in Pack: on a page of 1024, pictures up to 512 wide and 128 high.
  if (c.texture->packable() && c.texture->width() <= options.atlasPageSize / kMaxPackedWidthDivisor &&
      c.texture->height() <= options.atlasPageSize / kMaxPackedHeightDivisor) {
    return Sampling::Packed;
  }
  return Sampling::Picture;
}

// Reports from the renderer's own caches, so the list is not needed.
std::vector<TexturePage> SdlRenderer::TexturePages(const DrawList&) const {
  std::vector<TexturePage> out;
  for (const auto& [id, u] : uploaded_) out.push_back({u.name, u.width, u.height});
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    out.push_back({"text page " + std::to_string(i + 1), options_.atlasPageSize, options_.atlasPageSize});
  }
  for (const auto& [key, e] : effects_) {
    int w = 0;
    int h = 0;
    // The entry keeps its bytes but not its sides, so SDL is asked for them.
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    out.push_back({"effect", w, h});
  }
  std::sort(out.begin(), out.end(), [](const TexturePage& a, const TexturePage& b) {
    // Equal sizes go by name, which keeps the order steady between calls.
    return a.bytes() != b.bytes() ? a.bytes() > b.bytes() : a.name < b.name;
  });
  return out;
}

// Fills in where the command samples, uploading or working out the picture if need be. False means
// the command is not drawn.
bool SdlRenderer::Resolve(const DrawCommand& c, Source* source) {
  const Sampling sampling = SamplingOf(c, options_);
  if (sampling == Sampling::Nothing) return false;
  // The texture stays null, and SDL then draws with the vertex colours alone.
  if (sampling == Sampling::Plain) return true;
  if (sampling == Sampling::Packed) {
    if (const Packed* p = Pack(c.texture)) {
      source->texture = pages_[static_cast<std::size_t>(p->page)].texture;
      // Command texels count from the region's corner, so the origin adds the region's place in
      // the picture to the picture's place on the page. Packed at x 100 with a region starting at
      // 8, texel 4 samples (100 + 8 + 4) / 1024 on a page of 1024.
      source->originX = static_cast<float>(p->rect.x) + c.texels.x;
      source->originY = static_cast<float>(p->rect.y) + c.texels.y;
      source->invWidth = 1.0f / static_cast<float>(options_.atlasPageSize);
      source->invHeight = 1.0f / static_cast<float>(options_.atlasPageSize);
      source->packed = c.texture->id();
      return true;
    }
  }
  // Also reached by a Packed command for which Pack found no room.
  if (sampling != Sampling::Effect) {
    source->texture = Upload(c.texture);
    source->originX = c.texels.x;
    source->originY = c.texels.y;
    source->invWidth = 1.0f / static_cast<float>(c.texture->width());
    source->invHeight = 1.0f / static_cast<float>(c.texture->height());
    source->opaque = c.texture->opaque();
    source->picture = true;
    return source->texture != nullptr;
  }
  const bool masked = c.maskInteraction != MaskInteraction::None && !c.masks.empty();
  const float dissolve = QuantisedDissolve(c.dissolve);
  const bool dissolving = dissolve > 0.0f;

  // An effect picture of the region alone, keyed on everything that shapes its pixels.
  std::uint64_t key = c.texture->id();
  MixFloat(key, c.texels.x, 1.0f);
  MixFloat(key, c.texels.y, 1.0f);
  MixFloat(key, c.texels.width, 1.0f);
  MixFloat(key, c.texels.height, 1.0f);
  if (masked) {
    Mix(key, static_cast<std::uint64_t>(c.maskInteraction));
    for (const DrawMask& m : c.masks) {
      if (m.texture == nullptr) continue;
      Mix(key, m.texture->id());
      MixFloat(key, m.texels.x, 1.0f);
      MixFloat(key, m.texels.y, 1.0f);
      MixFloat(key, m.texels.width, 1.0f);
      MixFloat(key, m.texels.height, 1.0f);
      MixFloat(key, m.alphaCutoff, 1.0f / 256.0f);
      // The key takes the mask's placement relative to the picture, not the screen. When both move
      // together the product stays the same and the effect picture is reused.
      MixAffine(key, m.toScreen.Inverse() * c.toScreen);
    }
  }
  if (dissolving) {
    MixFloat(key, dissolve, 1.0f / 256.0f);
    MixFloat(key, c.dissolveEdge, 1.0f / 256.0f);
  }
  auto it = effects_.find(key);
  if (it == effects_.end()) {
    const int w = static_cast<int>(std::lround(c.texels.width));
    const int h = static_cast<int>(std::lround(c.texels.height));
    const auto& region = Region(c.texture, static_cast<int>(std::lround(c.texels.x)),
                                static_cast<int>(std::lround(c.texels.y)), w, h);
    // The effects below write into the image, so they get a copy; the cached region stays
    // untouched for the next dissolve step.
    PixelImage image =
        PixelEffects::CopyRegion(*region, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
    if (masked) {
      // Each mask reads a region of its own page too, holding every texel its shape can sample
      // (whole pixels up to its far edge).
      std::vector<DrawMask> masks = c.masks;
      for (DrawMask& m : masks) {
        if (m.texture == nullptr) continue;
        // A mask region 10.2 texels wide reads 11 + 1 = 12 pixels.
        m.texture =
            Region(m.texture, static_cast<int>(std::lround(m.texels.x)),
                   static_cast<int>(std::lround(m.texels.y)), static_cast<int>(std::ceil(m.texels.width)) + 1,
                   static_cast<int>(std::ceil(m.texels.height)) + 1);
        // The mask's picture is now the region itself, so its texels start at zero. The size stays
        // unrounded to keep the mask's shape.
        m.texels = {0.0f, 0.0f, m.texels.width, m.texels.height};
      }
      PixelEffects::ApplyMasks(image, c.toScreen, c.maskInteraction, masks);
    }
    if (dissolving) PixelEffects::ApplyDissolve(image, dissolve, c.dissolveEdge);
    SDL_Texture* t = image.width > 0 ? MakeTexture(image.width, image.height, image.rgba.data()) : nullptr;
    if (t == nullptr) return false;
    ++stats_.effectTextures;
    const std::size_t bytes = static_cast<std::size_t>(image.width) * image.height * 4u;
    it = effects_.emplace(key, EffectEntry{t, frame_, bytes}).first;
    effectBytes_ += bytes;
    // The new entry carries this frame's number, which TrimEffects never removes, so `it` stays
    // valid below.
    TrimEffects();
  }
  it->second.lastUsed = frame_;
  int w = 0;
  int h = 0;
  SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
  source->texture = it->second.texture;
  source->originX = 0.0f;
  source->originY = 0.0f;
  // The picture is the region rounded to whole pixels; map the region's size onto it.
  source->invWidth = 1.0f / (c.texels.width > 0.0f ? c.texels.width : static_cast<float>(w));
  // A region 20.4 high becomes a picture of 20 rows; dividing by 20.4 still puts its far edge at
  // coordinate 1.
  source->invHeight = 1.0f / (c.texels.height > 0.0f ? c.texels.height : static_cast<float>(h));
  return true;
}

// Turns a command into triangles at the end of the gathered batch. Draw has already flushed if the
// texture or clip differs.
void SdlRenderer::Append(const DrawCommand& c, const Source& source) {
  SDL_Color color = ToSdl(c.color);
  auto base = static_cast<int>(vertices_.size());
  // One command that is not opaque makes the whole batch blend, and one that is not texel for
  // pixel makes it filtered. Flush sets both flags back.
  if (!source.opaque) batchOpaque_ = false;
  if (!source.picture || !TexelForPixel(c)) batchTexelForPixel_ = false;
  auto vertex = [&](Vector2 screen, Vector2 texel, SDL_Color col) {
    if (col.a != 255) batchOpaque_ = false;
    SDL_Vertex v;
    v.position = {screen.x, screen.y};
    v.color = col;
    v.tex_coord = {(source.originX + texel.x) * source.invWidth,
                   (source.originY + texel.y) * source.invHeight};
    vertices_.push_back(v);
  };
  // A mesh brings its own screen positions, so `toScreen` is not applied; the command's colour
  // multiplies each vertex colour.
  if (!c.vertices.empty()) {
    for (const DrawVertex& v : c.vertices) {
      Color tinted{v.color.r * c.color.r, v.color.g * c.color.g, v.color.b * c.color.b,
                   v.color.a * c.color.a};
      vertex(v.position, v.texel, ToSdl(tinted));
    }
    // The mesh counts its vertices from 0 and the batch does not: with 8 vertices gathered before,
    // index 2 becomes 10.
    for (int i : c.indices) indices_.push_back(base + i);
    stats_.triangles += static_cast<int>(c.indices.size() / 3);
    return;
  }
  FillGeometry::Polygon(c.fill, polygon_);
  // Fewer than three points make no triangle, so the command adds nothing.
  if (polygon_.size() < 3) return;
  for (const Vector2& p : polygon_) {
    // The polygon is in fractions of the region. Scaled to texels, a point serves both as the
    // place to sample and, through `toScreen`, as the place on screen.
    Vector2 texel{p.x * c.texels.width, p.y * c.texels.height};
    vertex(c.toScreen.Apply(texel), texel, color);
  }
  // A fan from the first point: five points give (0,1,2), (0,2,3) and (0,3,4).
  for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<int>(i));
    indices_.push_back(base + static_cast<int>(i) + 1);
  }
  stats_.triangles += static_cast<int>(polygon_.size() - 2);
}

// True when each texel lands on exactly one pixel, where nearest sampling gives the linear result
// without its cost. That takes no scaling, turning or mirroring, and whole offsets: 20.003 passes
// as whole, 20.01 does not.
bool SdlRenderer::TexelForPixel(const DrawCommand& c) {
  constexpr float kScaleSlack = 1e-4f;
  constexpr float kPixelSlack = 1.0f / 256.0f;
  auto whole = [](float v) { return std::abs(v - std::round(v)) <= kPixelSlack; };
  const Affine2D& m = c.toScreen;
  return c.vertices.empty() && std::abs(m.a - 1.0f) <= kScaleSlack && std::abs(m.d - 1.0f) <= kScaleSlack &&
         std::abs(m.b) <= kScaleSlack && std::abs(m.c) <= kScaleSlack && whole(m.tx) && whole(m.ty) &&
         whole(c.texels.x) && whole(c.texels.y);
}

// Sets the filter for the next batch. It stays on the texture, so only a change of filter costs a
// flush of SDL's queue.
void SdlRenderer::Sample(SDL_Texture* texture, bool unfiltered) {
  const SDL_ScaleMode wanted = unfiltered ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &current);
  if (current != wanted) {
    // SDL hands a texture's filter to the device at once, while the draws queued before it are
    // still to be sent: send them first, so that each draw keeps the filter it was queued with.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
  }
  if (unfiltered) ++stats_.unfiltered;
}

// Draws the gathered triangles with the stored texture and clip, then empties the buffers. With
// nothing gathered it only resets them, so calling it early does no harm.
void SdlRenderer::Flush() {
  if (!indices_.empty()) {
    // A clip covering the whole surface clips nothing: leave the scissor off.
    bool clips = batchClip_ && (batchClip_->x > target_.x || batchClip_->y > target_.y ||
                                batchClip_->x + batchClip_->width < target_.width ||
                                batchClip_->y + batchClip_->height < target_.height);
    if (clips) {
      SDL_Rect r{static_cast<int>(std::floor(batchClip_->x)), static_cast<int>(std::floor(batchClip_->y)),
                 static_cast<int>(std::ceil(batchClip_->width)),
                 static_cast<int>(std::ceil(batchClip_->height))};
      SDL_RenderSetClipRect(renderer_, &r);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (batchTexture_ != nullptr) Sample(batchTexture_, batchTexelForPixel_);
    // With every source and vertex opaque, blending would yield the source colour anyway, so it is
    // left out. The mode belongs to the texture, so a batch without one is excluded.
    const bool blendFree = batchOpaque_ && batchTexture_ != nullptr;
    if (blendFree) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    // Put back at once, as a later batch may sample the same texture with translucent vertices.
    if (blendFree) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
    ++stats_.batches;
  }
  // Both flags start true for an empty batch, and Append clears them.
  batchOpaque_ = true;
  batchTexelForPixel_ = true;
  vertices_.clear();
  indices_.clear();
}

// Drops the effect pictures used longest ago until the rest fit kEffectBytes.
void SdlRenderer::TrimEffects() {
  while (effectBytes_ > kEffectBytes) {
    auto oldest = effects_.end();
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
      // Pictures used this frame are passed over: commands already resolved hold their texture
      // pointers.
      if (it->second.lastUsed < frame_ &&
          (oldest == effects_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    }
    if (oldest == effects_.end()) return;  // all drawn this frame
    SDL_DestroyTexture(oldest->second.texture);
    // `effectBytes_` must fall with every entry removed, here and in Sweep, or trimming would
    // start too early.
    effectBytes_ -= oldest->second.bytes;
    effects_.erase(oldest);
  }
}

// Drops what is no longer needed from all the caches. The shared pages themselves stay.
void SdlRenderer::Sweep() {
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
  // Packed pictures that are gone leave their space until their page is packed again.
  std::erase_if(packed_, [this](const auto& entry) {
    if (!entry.second.source.expired()) return false;
    ++pages_[static_cast<std::size_t>(entry.second.page)].dead;
    return true;
  });
  for (auto it = effects_.begin(); it != effects_.end();) {
    // A picture last used in frame 90 is 30 frames old at the sweep of frame 120 and stays; unless
    // trimmed before, it goes at frame 240.
    if (frame_ - it->second.lastUsed > kEffectKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      effectBytes_ -= it->second.bytes;
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
  // Regions are plain memory, with no device texture to destroy.
  std::erase_if(regions_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kEffectKeepFrames; });
}

}  // namespace engine
