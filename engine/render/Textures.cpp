#include "engine/render/Textures.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/StartTrace.h"
#include "engine/platform/SdlThreadState.h"
#include "engine/render/FileStamp.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

struct TextureStore {
  struct Entry {
    FileStamp stamp;
    std::weak_ptr<Texture> texture;
    std::uint64_t order = 0;
  };
  struct Read {
    std::shared_ptr<Texture> texture;
    std::string error;
  };
  std::unordered_map<std::string, Entry> loaded;                      // by the file found
  std::unordered_map<std::string, std::shared_future<Read>> reading;  // read ahead, by file
  // Pictures read in turn: each is read once the one before it was handed over (or a Load or
  // Clear wants them all now), so at most one of them is in main memory at a time.
  struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t queued = 0;      // pictures asked to be read in turn, ever
    std::uint64_t handedOver = 0;  // of those, the ones handed over or taken by a Load
    std::uint64_t hurried = 0;     // the pictures before this number are read without waiting
    void HandedOver() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++handedOver;
      }
      changed.notify_all();
    }
    // Every picture asked for so far is read without waiting.
    void Hurry() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        hurried = queued;
      }
      changed.notify_all();
    }
  };
  std::shared_ptr<Turns> turns = std::make_shared<Turns>();
  std::deque<std::string> toHandOver;  // read in turn, in order
  bool handedOut = false;              // a picture read in turn was handed over and not yet counted as such
  std::vector<std::future<void>> readers;  // the threads reading in turn
  ~TextureStore() { turns->Hurry(); }      // the readers finish before the store goes
  std::unordered_set<std::string> reportedMissing;
  std::uint64_t reads = 0;
  unsigned generation = 0;
};

TextureStore& Store() {
  static TextureStore store;
  return store;
}

// A picture read ahead is decoded at a lower priority than the frame: while the window opens,
// the main thread's many round trips to the display server wait whenever decoding keeps the
// server (or the main thread) off the few cores there are, and the first frame comes later
// than if the pictures had not been read ahead at all. A thread that waits for a picture
// sleeps, so what is left of its decoding then runs at once.
void GiveWayToTheFrame() {
#if defined(__linux__)
  constexpr int kReadAheadNiceness = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kReadAheadNiceness);
#endif
}

}  // namespace

std::string Textures::assetsRoot() { return Assets::Directory().string(); }

std::string Textures::Resolve(const std::string& resourcePath) {
  namespace fs = std::filesystem;
  fs::path base = Assets::Directory() / fs::u8path(resourcePath);
  std::error_code ec;
  if (base.has_extension() && fs::is_regular_file(base, ec)) return base.string();
  for (const char* ext : {".png", ".PNG", ".jpg"}) {
    fs::path candidate = base;
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::shared_ptr<Texture> Textures::Load(const std::string& resourcePath) {
  TextureStore& store = Store();
  std::string file = Resolve(resourcePath);
  FileStamp stamp = file.empty() ? FileStamp{} : FileStamp::Of(file);
  if (auto it = store.loaded.find(file);
      !file.empty() && it != store.loaded.end() && it->second.stamp == stamp) {
    if (auto alive = it->second.texture.lock()) return alive;
  }
  std::string error;
  std::shared_ptr<Texture> texture;
  if (auto ahead = store.reading.find(file); !file.empty() && ahead != store.reading.end()) {
    // Wanted now: pictures read in turn before it need not wait to be handed over any longer.
    if (ahead->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) store.turns->Hurry();
    TextureStore::Read read = ahead->second.get();
    store.reading.erase(ahead);
    texture = std::move(read.texture);
    error = std::move(read.error);
  } else if (!file.empty()) {
    texture = Texture::OpenFile(file, &error);
  }
  if (texture == nullptr) {
    if (store.reportedMissing.insert(resourcePath).second) {
      if (file.empty()) {
        LogError("Texture not found: " + resourcePath + " (looked in " + Assets::Directory().string() + ")");
      } else {
        LogError("Texture could not be read: " + file + " (" + error + ")");
      }
    }
    return nullptr;
  }
  store.loaded[file] = {stamp, texture, ++store.reads};
  return texture;
}

void Textures::Preload(const std::vector<std::string>& resourcePaths) {
  SdlThreadState::PrepareSdlForThreads();
  TextureStore& store = Store();
  for (const std::string& resourcePath : resourcePaths) {
    std::string file = Resolve(resourcePath);
    if (file.empty() || store.reading.contains(file)) continue;
    if (auto it = store.loaded.find(file); it != store.loaded.end() && !it->second.texture.expired())
      continue;
    store.reading[file] = std::async(std::launch::async, [file] {
                            SdlThreadState sdl;
                            GiveWayToTheFrame();
                            TextureStore::Read read;
                            read.texture = Texture::LoadFile(file, &read.error);
                            StartTrace::Mark("picture read ahead");
                            return read;
                          }).share();
  }
}

void Textures::ReadInTurn(const std::vector<std::string>& resourcePaths) {
  SdlThreadState::PrepareSdlForThreads();
  TextureStore& store = Store();
  std::vector<std::string> files;
  std::vector<std::promise<TextureStore::Read>> reads;
  std::uint64_t first = 0;  // the number in turn of the first of these
  {
    std::lock_guard<std::mutex> lock(store.turns->mutex);
    first = store.turns->queued;
  }
  for (const std::string& resourcePath : resourcePaths) {
    std::string file = Resolve(resourcePath);
    if (file.empty() || store.reading.contains(file)) continue;
    if (auto it = store.loaded.find(file); it != store.loaded.end() && !it->second.texture.expired())
      continue;
    reads.emplace_back();
    store.reading[file] = reads.back().get_future().share();
    store.toHandOver.push_back(file);
    files.push_back(std::move(file));
  }
  if (files.empty()) return;
  {
    std::lock_guard<std::mutex> lock(store.turns->mutex);
    store.turns->queued += files.size();
  }
  std::erase_if(store.readers, [](const std::future<void>& reader) {
    return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  store.readers.push_back(std::async(
      std::launch::async,
      [turns = store.turns, first, files = std::move(files), reads = std::move(reads)]() mutable {
        SdlThreadState sdl;
        GiveWayToTheFrame();
        for (std::size_t i = 0; i < files.size(); ++i) {
          {
            std::unique_lock<std::mutex> lock(turns->mutex);
            turns->changed.wait(lock,
                                [&] { return first + i < turns->hurried || turns->handedOver >= first + i; });
          }
          TextureStore::Read read;
          read.texture = Texture::LoadFile(files[i], &read.error);
          reads[i].set_value(std::move(read));
        }
      }));
}

std::shared_ptr<const Texture> Textures::TakeRead() {
  TextureStore& store = Store();
  // The picture handed over last time went to the device then and let go of its pixels: only
  // now may the next be decoded, so that a decoded picture never waits beside another.
  if (store.handedOut) {
    store.handedOut = false;
    store.turns->HandedOver();
  }
  while (!store.toHandOver.empty()) {
    auto it = store.reading.find(store.toHandOver.front());
    if (it == store.reading.end()) {  // a Load took it already
      store.toHandOver.pop_front();
      store.turns->HandedOver();
      continue;
    }
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    store.toHandOver.pop_front();
    if (it->second.get().texture != nullptr) {
      store.handedOut = true;
      return it->second.get().texture;
    }
    store.turns->HandedOver();  // not read: nothing goes to the device
  }
  return nullptr;
}

void Textures::Clear() {
  Store().turns->Hurry();
  for (auto& [file, read] : Store().reading) read.wait();
  for (auto& reader : Store().readers) reader.wait();
  Store().readers.clear();
  Store().toHandOver.clear();
  Store().handedOut = false;
  Store().turns = std::make_shared<TextureStore::Turns>();
  Store().reading.clear();
  Store().loaded.clear();
  Store().reportedMissing.clear();
  SpriteAtlas::ForgetAll();
  ++Store().generation;
}

std::vector<std::shared_ptr<const Texture>> Textures::Live() {
  std::vector<std::pair<std::uint64_t, std::shared_ptr<const Texture>>> alive;
  for (auto& [file, entry] : Store().loaded) {
    if (auto texture = entry.texture.lock()) alive.emplace_back(entry.order, std::move(texture));
  }
  std::sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<const Texture>> out;
  out.reserve(alive.size());
  for (auto& [order, texture] : alive) out.push_back(std::move(texture));
  return out;
}

std::vector<std::shared_ptr<const Texture>> Textures::ReadAhead() {
  std::vector<std::shared_ptr<const Texture>> out;
  for (auto& [file, read] : Store().reading) {
    if (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    if (read.get().texture != nullptr) out.push_back(read.get().texture);
  }
  return out;
}

unsigned Textures::generation() { return Store().generation; }

}  // namespace engine
