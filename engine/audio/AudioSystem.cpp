#include "engine/audio/AudioSystem.h"

#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A run that plays sounds and never dumps must not grow without bound.

double RealTime() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->timeline().unscaledTime() : 0.0;
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::CreateBackend(bool sound) {
  if (sound) {
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(&error)) return mixer;
    LogWarning("No sound: " + error + ". Sounds are recorded but not heard.");
  }
  return std::make_unique<RecordingAudioBackend>();
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& resourcePath, bool reportMissing) {
  if (auto it = clipsByPath_.find(resourcePath); it != clipsByPath_.end()) return it->second;
  std::filesystem::path base = Assets::Resolve(resourcePath);
  std::filesystem::path file;
  for (const char* extension : {"", ".ogg", ".wav"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    if (IsFile(candidate)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) {
    if (reportMissing)
      LogWarning("No sound file for '" + resourcePath + "': looked for " + base.string() + ".ogg and .wav");
    return nullptr;
  }
  std::string key = file.lexically_normal().string();
  if (auto it = clipsByFile_.find(key); it != clipsByFile_.end()) {
    clipsByPath_[resourcePath] = it->second;
    return it->second;
  }
  std::string error;
  std::shared_ptr<AudioClip> clip = backend_->Decode(file, resourcePath, &error);
  if (!clip) {
    LogError("Sound file '" + file.string() + "' could not be decoded: " + error);
    return nullptr;
  }
  clipsByFile_[key] = clip;
  clipsByPath_[resourcePath] = clip;
  return clip;
}

double AudioSystem::soundTime() const {
  double now = RealTime();
  return now - pausedTotal_ - (paused_ ? now - pausedAt_ : 0.0);
}

VoiceId AudioSystem::Play(const VoiceStart& start) {
  if (!start.clip) return 0;
  VoiceId voice = backend_->Start(start, soundTime());
  if (voice == 0) return 0;
  Engine* engine = Engine::TryGet();
  PlayRecord record;
  record.time = engine != nullptr ? engine->timeline().time() : 0.0;
  record.frame = engine != nullptr ? engine->timeline().frameCount() : 0;
  record.source = start.source;
  record.clip = start.clip->resourcePath();
  record.volume = start.volume;
  record.oneShot = start.oneShot;
  record.voice = voice;
  playsSinceDump_.push_back(std::move(record));
  return voice;
}

void AudioSystem::Stop(VoiceId voice) {
  if (voice != 0) backend_->Stop(voice);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  if (voice != 0) backend_->SetVolume(voice, volume, soundTime());
}

bool AudioSystem::IsSounding(VoiceId voice) const {
  return voice != 0 && backend_->IsSounding(voice, soundTime());
}

std::size_t AudioSystem::soundingCount() const { return backend_->soundingCount(soundTime()); }

void AudioSystem::Pause() {
  if (paused_) return;
  pausedAt_ = RealTime();
  paused_ = true;
  backend_->SetPaused(true);
}

void AudioSystem::Resume() {
  if (!paused_) return;
  pausedTotal_ += RealTime() - pausedAt_;
  paused_ = false;
  backend_->SetPaused(false);
}

void AudioSystem::OnFrameEnd(Engine&) { backend_->Update(soundTime()); }

void AudioSystem::ContributeDump(Engine&, nlohmann::ordered_json& dump) {
  auto& sounds = dump["sounds"];
  if (!sounds.is_array()) sounds = nlohmann::ordered_json::array();
  for (const PlayRecord& p : playsSinceDump_) {
    sounds.push_back({{"time", p.time},
                      {"frame", p.frame},
                      {"source", p.source},
                      {"clip", p.clip},
                      {"volume", Inspector::ShortFloat(p.volume)},
                      {"oneShot", p.oneShot}});
  }
  playsSinceDump_.clear();
}

}  // namespace engine
