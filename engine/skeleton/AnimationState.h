#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation;
class Skeleton;
class SkeletonData;

// What plays on one track.
struct TrackEntry {
  const Animation* animation = nullptr;
  std::string animationName;
  bool loop = false;
  // Seconds played, times the state's time scale; keeps growing when looping. Summed in double
  // so sixty frames of 1/60 s make a full second.
  double trackTime = 0.0;

  // Times this close to a key or to the end count as there.
  static constexpr double kTimeTolerance = 1e-6;

  float duration() const;
  // Played to its end at least once (a looping animation stays complete from its first lap on).
  bool IsComplete() const { return trackTime + kTimeTolerance >= duration(); }
  // Where in the animation the track is: wraps when looping, holds at the end otherwise.
  float animationTime() const;
};

// Plays animations on numbered tracks; later tracks are applied over earlier ones. Each frame:
// Update(seconds) advances, Apply(skeleton) poses.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Starts the named animation from its beginning on the track, replacing what played there
  // (bones and slots it keyed go back to the setup pose). An unknown name writes a warning and
  // changes nothing; returns null then.
  const TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  const TrackEntry* GetCurrent(int track) const;
  // The track's animation has played to its end at least once; false for an empty track.
  bool IsComplete(int track) const;
  void ClearTrack(int track);

  // Multiplies the seconds given to Update: 2 plays twice as fast, 0 holds.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  void Update(float deltaSeconds);
  void Apply(Skeleton& skeleton);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::optional<TrackEntry>> tracks_;
  std::vector<const Animation*> toReset_;  // replaced or cleared since the last Apply
  float timeScale_ = 1.0f;
};

}  // namespace engine
