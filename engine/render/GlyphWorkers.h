#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphRasterizer.h"

namespace engine {

// Threads that draw glyphs while the frame goes on, each with its own FreeType and faces over
// the same font files. The frame asks (Request) and later takes what is done (Take); placing the
// glyphs on the pages stays with the frame.
class GlyphWorkers {
 public:
  struct Job {
    std::uint64_t key = 0;  // the atlas's, handed back with the glyph
    FontFace face = FontFace::Chinese;
    int pixelSize = 0;
    int ascent = 0;
    char32_t codepoint = 0;
    std::uint64_t asked = 0;  // the frame that asked for it (jobs are taken in that order)
  };
  struct Done {
    std::uint64_t key = 0;
    FontFace face = FontFace::Chinese;
    bool ok = false;  // false: the font could not be read
    GlyphBitmap bitmap;
  };

  GlyphWorkers(std::array<FontSource, 2> fonts, int threads);
  ~GlyphWorkers();
  GlyphWorkers(const GlyphWorkers&) = delete;
  GlyphWorkers& operator=(const GlyphWorkers&) = delete;

  void Request(const Job& job);
  // A glyph no frame waits for yet (a warm-up): drawn when no glyph asked with Request waits.
  void RequestAhead(const Job& job);
  // Takes the longest waiting job no thread has started, if it was asked for in frame `frame` or
  // before: the frame draws that one itself. False when there is none.
  bool TakeJob(std::uint64_t frame, Job& out);
  // Moves the glyphs done since the last call into `out` (which is cleared first).
  void Take(std::vector<Done>& out);
  // Returns once every glyph asked for is done.
  void WaitIdle();
  // True when some glyph waits to be taken (cheap: no lock).
  bool HasDone() const { return doneCount_.load(std::memory_order_acquire) > 0; }
  int threads() const { return static_cast<int>(threads_.size()); }
  // Glyphs the threads have drawn since they started.
  std::uint64_t drawn() const { return drawn_.load(std::memory_order_relaxed); }

 private:
  void Run();

  std::array<FontSource, 2> fonts_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  int busy_ = 0;  // threads drawing a glyph
  std::deque<Job> jobs_;
  std::deque<Job> ahead_;
  std::vector<Done> done_;
  std::atomic<std::size_t> doneCount_{0};
  std::atomic<std::uint64_t> drawn_{0};
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
