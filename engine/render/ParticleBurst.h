#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Sprite;

// How a burst looks and moves. Lengths are world units, times seconds of scaled time.
struct ParticleBurstDef {
  int count = 12;
  std::shared_ptr<Sprite> sprite;  // null: plain squares of `size`
  float size = 0.05f;              // side of a plain square; a sprite's own size is scaled by `scale`
  Vector2 scale{0.6f, 1.0f};       // random size factor per particle, smallest to largest
  Vector2 speed{1.0f, 2.5f};       // random launch speed, smallest to largest
  float spreadDegrees = 140.0f;    // launch directions fan out this wide around straight up
  Vector2 gravity{0.0f, -9.0f};
  Vector2 lifetime{0.25f, 0.45f};  // random life per particle, shortest to longest
  float spinDegrees = 360.0f;      // random turn rate up to this, either way, degrees per second
  Color color = Color::White();    // the particles fade from this alpha to 0 over their life
  // Destroys the object when the last particle has died; off, the played-out burst stays for
  // Replay.
  bool destroyWhenDone = true;
};

// A short burst of particles thrown out from the object's position when it first updates, drawn
// in the world pass. It removes its object once every particle has faded, so an effect is made
// by instantiating it and forgotten; or, kept when done, it is thrown again with Replay (an
// effect shown often is kept in a pool instead of being built each time).
class ParticleBurst : public WorldDrawable {
 public:
  explicit ParticleBurst(ParticleBurstDef def = {});

  const ParticleBurstDef& def() const { return def_; }
  // Particles still alive; 0 before the burst and after it has played out.
  int aliveCount() const;
  bool done() const { return emitted_ && aliveCount() == 0; }
  void SetDestroyWhenDone(bool destroy) { def_.destroyWhenDone = destroy; }
  // Throws the burst again, from wherever the object is at its next update.
  void Replay();

  void Start() override;
  void Update() override;
  void BuildDraw(WorldDrawContext& context) const override;
  // Changes while particles fly, and once more when the last has gone.
  bool DrawChanged() const override;
  void Inspect(Inspector& inspector) const override;

 private:
  struct Particle {
    Vector2 position{};
    Vector2 velocity{};
    float rotation = 0.0f;
    float spin = 0.0f;
    float scale = 1.0f;
    float age = 0.0f;
    float life = 0.0f;
  };

  void Emit();

  ParticleBurstDef def_;
  std::vector<Particle> particles_;
  std::shared_ptr<const Texture> solid_;
  bool emitted_ = false;
  bool destroyRequested_ = false;
  mutable bool drawnAlive_ = false;  // particles were alive when the draw was last asked about
};

}  // namespace engine
