#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// A picture in memory: width × height pixels, 4 bytes each in the order R, G, B, A, rows from
// the top; or, made by Coverage, a white picture of which only the alpha is kept, 1 byte a pixel
// (glyph pages: a quarter of the memory). Renderers upload it to the graphics device on first use. A picture
// read from a file may then let go of its pixels (ReleasePixels): the device copy is what draws, and whatever
// reads the pixels later (effects such as masks and dissolve, a second upload, SavePng) gets
// them read again from the file. Shared by every sprite cut from it. Pixels are released and
// read again on the thread that draws.
class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Reads a PNG or a JPEG. Null with `error` set, saying what is wrong, when it can't.
  static std::shared_ptr<Texture> LoadFile(const std::string& filePath, std::string* error);
  // A picture file whose pixels are decoded when first asked for (a renderer's first upload,
  // an effect, SavePng): a page loaded and never drawn costs no memory. Only a PNG's size is
  // read now; other files, and PNGs whose header is not whole, are read at once as LoadFile.
  static std::shared_ptr<Texture> OpenFile(const std::string& filePath, std::string* error);
  // Copies an SDL surface of any pixel format.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A white width × height picture, clear everywhere, that keeps only each pixel's alpha (one
  // byte): what glyphs are written onto. Writes and fills set the alpha alone (their colour is
  // white whatever they are given); rgba() builds the whole RGBA picture when asked for, and
  // keeps it only until the next write. Until its writes would take more room than the whole
  // alpha, or a pixel is read alone (AlphaAt), only the blocks written are kept: a page holding
  // a few glyphs costs those glyphs.
  static std::shared_ptr<Texture> Coverage(int width, int height, std::string name);
  // A width × height picture of one colour (bytes R, G, B, A).
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a, std::string name);

  // Unique for the run: caches key uploaded copies on it.
  std::uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // The pixels; read from the file first when they were not yet or were released.
  const std::vector<std::uint8_t>& rgba() const;
  // Whether only alpha is kept (Coverage).
  bool coverage() const { return coverage_; }
  // Whether every pixel is known to be fully opaque: read from a file that holds no alpha (a
  // JPEG, an RGB picture) and not written since. A renderer may then draw it without blending.
  bool opaque() const { return opaque_; }
  // Copies the RGBA pixels of the width × height block at (x, y), which must lie inside the
  // picture, to `out` (rows of `width` pixels); a coverage picture's are made from its alpha.
  void CopyRgba(int x, int y, int width, int height, std::uint8_t* out) const;
  // The file the picture was read from; empty for pictures made in memory.
  const std::string& file() const { return file_; }
  // Lets go of the pixels of a picture read from a file, once a renderer holds its own copy;
  // pictures made in memory keep theirs (there is nothing to read them again from).
  void ReleasePixels() const;
  // A renderer whose device copy now holds every write up to `revision` says so (renderers that
  // let go of uploaded pixels). A coverage picture then lets go of its main copy: the device copy
  // is what draws, and each later write keeps only its own block until it is sent too. Reading its
  // pixels afterwards (CopyRgba, AlphaAt, rgba) finds only those blocks, clear elsewhere, so only
  // the one renderer that said so may draw it from then on.
  void SentToDevice(std::uint64_t revision) const;
  // Gives back the room its sent writes took (kept for the writes to come while they come: a
  // screen of new text keeps several hundred kilobytes of them for the frame that sends them).
  void LetGoOfSpareRoom() const;
  // Whether the picture let go of its main copy (SentToDevice).
  bool onDeviceOnly() const { return onDeviceOnly_; }
  // Bytes of pixels held in main memory now: width × height × 4 (× 1 for a coverage picture),
  // or 0 while not read or released; of a coverage picture kept as blocks, the room they take.
  std::size_t heldBytes() const { return rgba_.size() + alpha_.size() + unsent_.capacity(); }
  // A small, often short-lived picture (a rendered text) that renderers may pack together with
  // others into shared pages, so that many of them draw in one batch.
  bool packable() const { return packable_; }
  void SetPackable(bool packable) { packable_ = packable; }
  // Pictures that are written to after they were made (the glyph pages) count their changes:
  // a renderer that uploaded revision R sends only what changed since, or all of it when the
  // changes kept no longer reach back that far.
  std::uint64_t revision() const { return revision_; }
  // Copies a width × height block of RGBA pixels (rows of `width` pixels) to (x, y).
  void Write(int x, int y, int width, int height, const std::uint8_t* rgba);
  // Sets the alpha of a width × height block at (x, y) from `alpha` (rows of `width` values),
  // its colour left as it is: how glyphs go onto their white pages.
  void WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha);
  // Sets every pixel to (r, g, b, a).
  void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  // Sets the pixels of the rows from `y` on, `rows` of them, to (r, g, b, a).
  void FillRows(int y, int rows, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  // A block of pixels that changed. A write beside the latest change on the same rows (the
  // next glyph on a shelf) joins it, so glyphs written together are sent as a few strips.
  struct Change {
    std::uint64_t first = 0;     // the first revision it holds
    std::uint64_t revision = 0;  // the last
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  // The changes that took the picture from `since` to now, oldest first, into `out`. False when
  // they are no longer all kept (upload the whole picture then).
  bool ChangesSince(std::uint64_t since, std::vector<Change>& out) const;

  // Alpha of the pixel at (x, y), 0 outside the picture.
  std::uint8_t AlphaAt(int x, int y) const;

  bool SavePng(const std::string& filePath, std::string* error) const;

 private:
  // A picture of `file` not read yet.
  Texture(int width, int height, std::string file);
  // Copies a block of `bytesPerPixel` pixels (4: RGBA, 1: alpha alone) to (x, y), cut to the
  // picture; to a coverage picture only the alpha goes, to an RGBA one alpha alone keeps the
  // colour.
  void WriteBlock(int x, int y, int width, int height, const std::uint8_t* from, int bytesPerPixel);
  // Forgets the RGBA picture rgba() built of a coverage picture: it no longer holds.
  void DropBuiltRgba();

  std::uint64_t id_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> rgba_;   // empty while released; of a coverage picture, built
  mutable std::vector<std::uint8_t> alpha_;  // a coverage picture's pixels (its main copy)
  bool coverage_ = false;
  bool opaque_ = false;
  mutable bool released_ = false;  // or not read yet
  mutable bool read_ = true;       // the pixels were in memory once
  std::string name_;
  std::string file_;
  bool packable_ = false;
  std::uint64_t revision_ = 0;
  mutable std::vector<Change> changes_;  // the latest ones, oldest first
  void Changed(int x, int y, int width, int height);
  // A write to a coverage picture on the device only: its block of alpha, kept until sent.
  struct Block {
    std::uint64_t revision = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::size_t at = 0;  // where its alpha starts in unsent_
  };
  mutable bool onDeviceOnly_ = false;
  // A coverage picture keeps its writes as blocks, not a whole alpha copy: from its making while
  // they take less room than the whole (a glyph page holding a few glyphs), and once on a device.
  mutable bool blocksOnly_ = false;
  mutable std::vector<Block> blocks_;         // oldest first
  mutable std::vector<std::uint8_t> unsent_;  // the blocks' alpha, one after another
  // Turns the blocks into the whole alpha copy.
  void MakeWhole() const;
  // Keeps the alpha of a block written to a coverage picture on the device only (`from` as
  // WriteBlock takes it), or a block of one alpha value when `from` is null.
  void KeepBlock(int x0, int y0, int x1, int y1, const std::uint8_t* from, int fromX, int fromY,
                 int fromWidth, int bytesPerPixel, std::uint8_t fill);
};

}  // namespace engine
