#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Pictures by resource path, relative to the game's assets folder: "UI/Button" finds
// "UI/Button.png" there, or "UI/Button.jpg" for an opaque page stored as JPEG ("UI/Button.png"
// works too). Each file is read once and shared while
// anything still uses it; the store keys on the file found, with its size and time, so a moved
// assets folder or a rewritten file is read afresh.
class Textures {
 public:
  // The assets folder (engine::Assets::Directory, which the app points at the installed assets).
  static std::string assetsRoot();

  // The file a resource path names, or empty when there is none.
  static std::string Resolve(const std::string& resourcePath);
  // The picture, or null after writing "Texture not found: …" to the log (once per path). A
  // picture being read ahead is waited for; any other PNG is only opened, its pixels decoded
  // when it is first drawn (Texture::OpenFile).
  static std::shared_ptr<Texture> Load(const std::string& resourcePath);
  // Starts reading these pictures on threads of their own, side by side, so that a Load later
  // finds them read (or waits only for what is left): how the first screen's pages are read
  // while the window opens. Paths with no file are left for Load to report.
  static void Preload(const std::vector<std::string>& resourcePaths);
  // Starts reading these pictures for a screen to come one after another, on one thread of
  // their own, each handed to the renderer as soon as it is read (TakeRead, once a frame), so
  // that read pixels do not pile up waiting for the screen. The next is read once the following
  // TakeRead has come, when the one before is on the device and has let go of its pixels: one
  // picture read in turn is in main memory at a time. A Load later finds them as with Preload.
  static void ReadInTurn(const std::vector<std::string>& resourcePaths);
  // The next picture ReadInTurn has read and no one was given yet, in the order asked for;
  // null while the next is still being read (or none is left). The caller puts it on the device
  // before it asks again.
  static std::shared_ptr<const Texture> TakeRead();
  // Forgets every cached picture and parsed atlas (the ones still in use stay alive with their
  // users).
  static void Clear();
  // The pictures read from files that are still alive, in the order they were read.
  static std::vector<std::shared_ptr<const Texture>> Live();
  // The pictures read ahead (Preload) that no Load has taken yet, as far as they are read.
  static std::vector<std::shared_ptr<const Texture>> ReadAhead();
  // Counts the calls of Clear: what keeps pictures of its own (sprites cut from them) reads them
  // again after a change, instead of holding a second copy beside the fresh one.
  static unsigned generation();
};

}  // namespace engine
