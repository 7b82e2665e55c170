#pragma once

#include <string>

// How the ad placements change scenes: by name or build index through the engine, which reports
// a scene that is not part of the build and ignores the request.
class PlacementScenes {
 public:
  static void Load(const std::string& name);
  static void Load(int buildIndex);
  static int ActiveBuildIndex();
  static int SceneCount();
};
