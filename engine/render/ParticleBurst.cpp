/*
 * Throws particles from the object's position, moves them under gravity and draws the living ones
 * as a single mesh in screen space. Start or Update calls Emit once per throw, Update then ages
 * the particles, and BuildDraw reads them without changing them. A particle lives while its age is
 * below its life; dead ones stay in the vector and are skipped until the next Emit replaces them
 * all.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

ParticleBurst::ParticleBurst(ParticleBurstDef def) : def_(std::move(def)) {}

int ParticleBurst::aliveCount() const {
  return static_cast<int>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age < p.life; }));
}

void ParticleBurst::Start() {
  if (!emitted_) Emit();
}

// Only the flags are cleared; the next Update does the throwing. Until then done() is false, and
// clearing the destroy flag lets the new throw remove the object when it ends.
void ParticleBurst::Replay() {
  emitted_ = false;
  destroyRequested_ = false;
}

void ParticleBurst::Emit() {
  emitted_ = true;
  Vector2 origin = transform().position().xy();
  // A count of zero or less gives an empty burst, which is done at once.
  particles_.assign(static_cast<std::size_t>(std::max(def_.count, 0)), Particle{});
  for (Particle& p : particles_) {
    // 90 degrees is straight up, so a spread of 140 gives directions between 20 and 160.
    float degrees = 90.0f + Random::Range(-def_.spreadDegrees / 2.0f, def_.spreadDegrees / 2.0f);
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float speed = Random::Range(def_.speed.x, def_.speed.y);
    p.position = origin;
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.rotation = Random::Range(0.0f, 360.0f);
    p.spin = Random::Range(-def_.spinDegrees, def_.spinDegrees);
    p.scale = Random::Range(def_.scale.x, def_.scale.y);
    p.life = Random::Range(def_.lifetime.x, def_.lifetime.y);
  }
  if (def_.sprite == nullptr) {
    // One white square shared by every burst alive, so effects don't upload a texture each.
    static std::weak_ptr<const Texture> shared;
    // The static pointer is weak, so the square lives only as long as some burst holds it and is
    // made again after that.
    solid_ = shared.lock();
    if (solid_ == nullptr) {
      solid_ = Texture::Solid(4, 4, 255, 255, 255, 255, "particle");
      shared = solid_;
    }
  }
}

void ParticleBurst::Update() {
  if (!emitted_) Emit();
  float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    if (p.age >= p.life) continue;
    p.age += dt;
    // Velocity changes before position, so the move uses the new speed: rising at 2 with gravity
    // -9 and a step of 0.1, it slows to 1.1 and climbs 0.11.
    p.velocity += def_.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  if (def_.destroyWhenDone && !destroyRequested_ && done()) {
    // Set first so that Destroy is asked for once, even if Update runs again before the object
    // goes.
    destroyRequested_ = true;
    Destroy(gameObject());
  }
}

void ParticleBurst::BuildDraw(WorldDrawContext& context) const {
  const std::shared_ptr<const Texture>& texture = def_.sprite != nullptr ? def_.sprite->texture() : solid_;
  if (texture == nullptr) return;
  Affine2D local;
  Rect texels;
  if (def_.sprite != nullptr) {
    local = def_.sprite->TexelToLocal();
    texels = def_.sprite->rect();
  } else {
    float k = def_.size / 4.0f;
    // Texel rows run down while world y runs up, hence the negative scale. With size 0.05, k is
    // 0.0125 and texel (0, 0) lands at (-0.025, 0.025), the centre of the square being the origin.
    local = Affine2D{k, 0.0f, 0.0f, -k, -def_.size / 2.0f, def_.size / 2.0f};
    texels = {0.0f, 0.0f, 4.0f, 4.0f};
  }
  const float w = texels.width;
  const float h = texels.height;
  const std::array<Vector2, 4> texelCorners{{{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}}};
  // The whole burst is one mesh: a quad a particle, each faded through its corners' alpha, so a
  // burst costs the renderer one command however many particles it throws. Each quad's corners
  // are placed once, for the look whether it shows and for its vertices; the first frame of a
  // burst (a bite's) runs this whole, so it is kept short.
  DrawCommand* mesh = nullptr;
  for (const Particle& p : particles_) {
    if (p.age >= p.life) continue;
    float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians) * p.scale;
    float s = std::sin(radians) * p.scale;
    Affine2D place{c, s, -s, c, p.position.x, p.position.y};
    // Read from the right: texel to the particle's own space, then turned, sized and moved into
    // the world, then to the screen.
    const Affine2D toScreen = context.worldToScreen * place * local;
    std::array<Vector2, 4> corners{};
    for (std::size_t k = 0; k < corners.size(); ++k) corners[k] = toScreen.Apply(texelCorners[k]);
    if (!context.Visible(Rect::Around(corners))) continue;
    // The command is added at the first visible particle, so a burst wholly out of view adds none.
    // The pointer refers into the list, so nothing else may be added to it during this loop.
    if (mesh == nullptr) {
      mesh = &context.list.Add(DrawCommand{});
      mesh->layer = DrawLayer::World;
      mesh->object = &gameObject();
      mesh->texture = texture;
      mesh->texels = texels;
      mesh->toScreen = toScreen;  // the first quad's place, for a look at where the burst is
      mesh->color = def_.color;
      // The burst's alpha goes into each vertex's fade below, so the command's own is set to 1 to
      // keep it from counting twice.
      mesh->color.a = 1.0f;
      mesh->clip = context.viewport;
      mesh->vertices.reserve(particles_.size() * 4);
      mesh->indices.reserve(particles_.size() * 6);
    }
    // At age 0.1 of a 0.4 life, three quarters of the alpha is left. The division is sound because
    // particles with age at or past life, zero life included, were skipped above.
    const Color fade{1.0f, 1.0f, 1.0f, def_.color.a * (1.0f - std::clamp(p.age / p.life, 0.0f, 1.0f))};
    const std::size_t base = mesh->vertices.size();
    mesh->vertices.resize(base + corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
      mesh->vertices[base + k] = {corners[k], texelCorners[k], fade};
    }
    // Two triangles share the diagonal from corner 0 to 2. The third quad has base 8 and gets 8,
    // 9, 10, 8, 10, 11.
    constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    const std::size_t first = mesh->indices.size();
    mesh->indices.resize(first + kQuad.size());
    for (std::size_t k = 0; k < kQuad.size(); ++k)
      mesh->indices[first + k] = static_cast<int>(base) + kQuad[k];
  }
}

// Asking also updates the remembered state, so ask once a frame. The extra true after the last
// death lets the list drop the quads drawn before.
bool ParticleBurst::DrawChanged() const {
  const bool alive = aliveCount() > 0;
  const bool changed = alive || drawnAlive_;
  drawnAlive_ = alive;
  return changed;
}

void ParticleBurst::Inspect(Inspector& inspector) const {
  inspector("count", def_.count);
  inspector("alive", aliveCount());
  inspector("sortingLayer", sortingLayerName);
  inspector("sortingOrder", sortingOrder);
}

}  // namespace engine
