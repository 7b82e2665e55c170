/*
 * Passes glyph jobs from the frame to the drawing threads and their bitmaps back. One mutex guards
 * both queues, the finished list and the busy count. A job leaves its queue either through a
 * thread or through the frame calling TakeJob, so no glyph is drawn by both. Rendering runs
 * outside the mutex, so a slow glyph blocks neither new requests nor the other threads.
 */
#include "engine/render/GlyphWorkers.h"

#include <SDL.h>

#include <utility>

#include "engine/platform/SdlThreadState.h"

namespace engine {

GlyphWorkers::GlyphWorkers(std::array<FontSource, 2> fonts, int threads) : fonts_(std::move(fonts)) {
  SdlThreadState::PrepareSdlForThreads();
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

GlyphWorkers::~GlyphWorkers() {
  {
    // The flag is set under the mutex, or a thread that has just tested it and is about to sleep
    // would miss the wake-up and the join would hang. A glyph already being drawn is finished
    // first; queued ones are dropped.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    ahead_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void GlyphWorkers::Request(const Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
  }
  wake_.notify_one();
}

void GlyphWorkers::RequestAhead(const Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ahead_.push_back(job);
  }
  wake_.notify_one();
}

bool GlyphWorkers::TakeJob(std::uint64_t frame, Job& out) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looking at the front is enough because jobs are queued in frame order: with jobs asked in
    // frames 5 and 7, a call for frame 6 takes the first and the next call returns false.
    if (jobs_.empty() || jobs_.front().asked > frame) return false;
    out = jobs_.front();
    jobs_.pop_front();
    // Taking the last job can leave the threads idle with none of them finishing anything, so
    // WaitIdle has to be woken from here.
    if (!jobs_.empty() || !ahead_.empty() || busy_ > 0) return true;
  }
  idle_.notify_all();
  return true;
}

void GlyphWorkers::Take(std::vector<Done>& out) {
  out.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  out.swap(done_);
  doneCount_.store(0, std::memory_order_release);
}

void GlyphWorkers::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && ahead_.empty() && busy_ == 0; });
}

void GlyphWorkers::Run() {
  // Below the frame's thread (and the window system's): glyphs take only the time left over.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  GlyphRasterizer rasterizer(fonts_);
  Done done;
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !ahead_.empty(); });
      if (stopping_) return;
      // What a frame waits for first; glyphs asked ahead when there is none.
      std::deque<Job>& queue = jobs_.empty() ? ahead_ : jobs_;
      job = queue.front();
      queue.pop_front();
      // Counted under the same lock as the pop, or WaitIdle could see empty queues while this
      // glyph is still to be drawn.
      ++busy_;
    }
    done.key = job.key;
    done.face = job.face;
    done.ok = rasterizer.Render(job.face, job.pixelSize, job.ascent, job.codepoint, done.bitmap);
    drawn_.fetch_add(1, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_.push_back(std::move(done));
      done = Done{};
      doneCount_.store(done_.size(), std::memory_order_release);
      --busy_;
    }
    idle_.notify_all();
  }
}

}  // namespace engine
