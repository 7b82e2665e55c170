/*
 * Sits between the components that play sounds and a backend that may still be opening on another
 * thread. Play decodes the clip if needed, starts a voice at the current sound time and records it
 * for the next dump. A second thread decodes queued clips ahead of time and leaves its failures
 * for OnFrameEnd, which also starts the opening, logs its warning, updates the backend and
 * releases unwanted samples. backendMutex_ guards the opening and aheadMutex_ the decode queue;
 * the clip maps, toLetGo_ and the pause fields have no lock, so they belong to the thread that
 * runs the frames.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlThreadState.h"

namespace engine {
namespace {

// A run that plays sounds and never dumps must not grow without bound.

double RealTime() {
  // Unscaled time keeps the sound clock running at real speed when game time is slowed or stopped.
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->timeline().unscaledTime() : 0.0;
}

bool IsFile(const std::filesystem::path& p) {
  // The error_code overload does not throw, so a path that can't be examined simply counts as no
  // file.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
  // With open_ set from the start, Backend() returns at once and never reaches the lock or the
  // future.
  open_ = backend_.get();
}

AudioSystem::AudioSystem(std::function<OpenedBackend()> open) : openLater_(std::move(open)) {}

void AudioSystem::StartOpening() const {
  if (!openLater_) return;
  SdlThreadState::PrepareSdlForThreads();
  opening_ = std::async(std::launch::async, [open = std::move(openLater_)] {
    SdlThreadState sdl;
    return open();
  });
  // A moved-from std::function is left in an unspecified state, so it is cleared by hand: null is
  // what tells later calls that the opening has started.
  openLater_ = nullptr;
}

AudioBackend& AudioSystem::Backend() const {
  // The acquire here pairs with the release store below, so a thread that sees the pointer also
  // sees the finished backend and openWarning_. A thread that waited for the lock while another
  // took the result finds opening_ no longer valid and returns backend_.
  if (AudioBackend* open = open_.load(std::memory_order_acquire)) return *open;
  std::lock_guard lock(backendMutex_);
  StartOpening();
  if (opening_.valid()) {
    OpenedBackend opened = opening_.get();
    backend_ = std::move(opened.backend);
    openWarning_ = std::move(opened.warning);
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
    open_.store(backend_.get(), std::memory_order_release);
  }
  return *backend_;
}

AudioBackend* AudioSystem::OpenedOrNull() const {
  if (AudioBackend* open = open_.load(std::memory_order_acquire)) return open;
  {
    std::lock_guard lock(backendMutex_);
    if (openLater_ ||
        (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
      return nullptr;
  }
  // The lock is released by now, since Backend() takes the same non-recursive mutex. The future is
  // ready, so taking its result does not wait for the device.
  return &Backend();
}

AudioSystem::~AudioSystem() {
  {
    std::lock_guard lock(aheadMutex_);
    // Set under the lock so that the decoding thread can't miss it between testing its condition
    // and going to sleep.
    stopAhead_ = true;
  }
  aheadSignal_.notify_all();
  if (aheadThread_.joinable()) aheadThread_.join();  // before the backend it decodes with goes
  std::lock_guard lock(backendMutex_);
  openLater_ = nullptr;                   // a device never needed is not opened now
  if (opening_.valid()) opening_.wait();  // the opening thread ends before the system
}

AudioSystem::OpenedBackend AudioSystem::OpenBackend(bool sound) {
  AudioSystem::OpenedBackend opened;
  if (sound) {
    std::string error;
    opened.backend = MixerAudioBackend::Open(&error);
    if (opened.backend) return opened;
    opened.warning = "No sound: " + error + ". Sounds are recorded but not heard.";
  }
  opened.backend = std::make_unique<RecordingAudioBackend>();
  return opened;
}

std::unique_ptr<AudioBackend> AudioSystem::CreateBackend(bool sound) {
  OpenedBackend opened = OpenBackend(sound);
  if (!opened.warning.empty()) LogWarning(opened.warning);
  // The move is needed because a member of a local variable is not moved implicitly on return.
  return std::move(opened.backend);
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& resourcePath, bool reportMissing) {
  // Two maps share the work: this one answers a repeated request without touching the disk, the
  // one by file joins different spellings of one file. "hit" and "hit.ogg" end up with the same
  // clip when only hit.ogg exists. A miss is not remembered, so a file added later is found.
  if (auto it = clipsByPath_.find(resourcePath); it != clipsByPath_.end()) return it->second;
  std::filesystem::path base = Assets::Resolve(resourcePath);
  std::filesystem::path file;
  for (const char* extension : {"", ".ogg", ".wav"}) {
    std::filesystem::path candidate = base;
    // Appends to the name and does not replace an extension: "step.v2" is tried as "step.v2.ogg".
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
  auto clip = std::make_shared<AudioClip>(resourcePath, file);
  clipsByFile_[key] = clip;
  clipsByPath_[resourcePath] = clip;
  return clip;
}

bool AudioSystem::Prepare(const AudioClip& clip) {
  if (clip.Prepare(Backend())) return true;
  if (clip.TakeFailureReport()) {
    LogError("Sound file '" + clip.file().string() + "' could not be decoded (" + clip.error() +
             "); it plays as silence.");
  }
  return false;
}

void AudioSystem::DecodeAhead(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  // A clip asked for again is wanted after all.
  std::erase_if(toLetGo_, [&clips](const auto& waiting) {
    return std::any_of(clips.begin(), clips.end(), [&waiting](const auto& clip) { return clip == waiting; });
  });
  // Only a backend known to be unheard ends the call here. While the device is still opening the
  // clips are queued, and DecodeAheadLoop drops them if the recorder turns up.
  if (AudioBackend* open = OpenedOrNull(); open != nullptr && !open->heard()) return;
  {
    std::lock_guard lock(aheadMutex_);
    for (const auto& clip : clips) {
      if (clip && clip->state() == AudioClip::State::Waiting) ahead_.push_back(clip);
    }
    if (ahead_.empty()) return;
    if (!aheadThread_.joinable()) {
      SdlThreadState::PrepareSdlForThreads();
      aheadThread_ = std::thread([this] { DecodeAheadLoop(); });
    }
  }
  aheadSignal_.notify_one();
}

void AudioSystem::DecodeAheadLoop() {
  SdlThreadState sdl;  // the recorder opens its device here, at the first clip
  std::unique_lock lock(aheadMutex_);
  while (true) {
    // The condition is tested before sleeping and after each wake-up, so neither an early signal
    // nor a spurious wake-up does harm.
    aheadSignal_.wait(lock, [this] { return stopAhead_ || !ahead_.empty(); });
    if (stopAhead_) return;
    std::shared_ptr<const AudioClip> clip = std::move(ahead_.front());
    ahead_.pop_front();
    // Both marks are set before the lock is released: the clip has left the queue, but
    // decodesAhead must still count it and LetGoOfSilentClips must still leave it alone.
    ++aheadBusy_;
    aheadCurrent_ = clip.get();
    lock.unlock();
    AudioBackend& backend = Backend();  // waits while the device is being opened
    if (!backend.heard()) {
      lock.lock();
      --aheadBusy_;
      aheadCurrent_ = nullptr;
      ahead_.clear();  // no sound device after all: clips are decoded when played
      continue;
    }
    bool ok = clip->Prepare(backend);  // a clip played meanwhile was decoded by its player
    lock.lock();
    --aheadBusy_;
    aheadCurrent_ = nullptr;
    if (!ok) aheadFailed_.push_back(std::move(clip));
  }
}

void AudioSystem::DecodeAheadOnly(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  auto wanted = [&clips](const AudioClip* clip) {
    return std::any_of(clips.begin(), clips.end(), [clip](const auto& c) { return c.get() == clip; });
  };
  {
    std::lock_guard lock(aheadMutex_);
    std::erase_if(ahead_, [&wanted](const auto& clip) { return !wanted(clip.get()); });
  }
  // The list is rebuilt from the whole cache for each screen, so clips left over from an earlier
  // call are judged again by the new one.
  toLetGo_.clear();
  for (const auto& [file, clip] : clipsByFile_) {
    if (!wanted(clip.get()) && clip->state() != AudioClip::State::Failed) toLetGo_.push_back(clip);
  }
  DecodeAhead(clips);
  if (const AudioBackend* open = OpenedOrNull()) LetGoOfSilentClips(*open);
}

void AudioSystem::LetGoOfSilentClips(const AudioBackend& backend) {
  const AudioClip* decoding = nullptr;  // taken off the queue by the decoding thread, maybe not begun
  {
    std::lock_guard lock(aheadMutex_);
    decoding = aheadCurrent_;
  }
  // The pointer read above is only compared, never followed, so it does not matter if the decoding
  // thread has moved on since.
  std::erase_if(toLetGo_, [&backend, decoding](const auto& clip) {
    if (clip.get() == decoding || clip->state() == AudioClip::State::Decoding || backend.Holds(*clip))
      return false;  // later
    clip->LetGoOfSamples();
    return true;
  });
}

std::size_t AudioSystem::decodesAhead() const {
  std::lock_guard lock(aheadMutex_);
  return ahead_.size() + aheadBusy_;
}

void AudioSystem::ReportFailedDecodes() {
  std::vector<std::shared_ptr<const AudioClip>> failed;
  {
    std::lock_guard lock(aheadMutex_);
    if (aheadFailed_.empty()) return;
    // Swapping the list out keeps the lock short: Prepare may log and must not hold up the
    // decoding thread.
    failed.swap(aheadFailed_);
  }
  for (const auto& clip : failed) Prepare(*clip);  // writes the one report
}

std::vector<std::shared_ptr<AudioClip>> AudioSystem::clips() const {
  std::vector<std::shared_ptr<AudioClip>> out;
  out.reserve(clipsByFile_.size());
  for (const auto& [file, clip] : clipsByFile_) out.push_back(clip);
  // The map's order is arbitrary; sorting by file gives callers a stable list.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->file() < b->file(); });
  return out;
}

double AudioSystem::soundTime() const {
  double now = RealTime();
  // With 3 seconds of earlier pauses and a pause begun at 18, a real time of 20 gives 20 - 3 - 2 =
  // 15, and it stays 15 until Resume.
  return now - pausedTotal_ - (paused_ ? now - pausedAt_ : 0.0);
}

VoiceId AudioSystem::Play(const VoiceStart& start) {
  // A clip not decoded ahead is decoded here, and the caller waits for it. A play that yields no
  // voice returns 0 and leaves no record.
  if (!start.clip || !Prepare(*start.clip)) return 0;
  VoiceId voice = Backend().Start(start, soundTime());
  if (voice == 0) return 0;
  Engine* engine = Engine::TryGet();
  PlayRecord record;
  record.time = engine != nullptr ? engine->timeline().time() : 0.0;
  record.frame = engine != nullptr ? engine->timeline().frameCount() : 0;
  record.source = start.source;
  record.clip = start.clipPath();
  record.volume = start.volume;
  record.oneShot = start.oneShot;
  record.voice = voice;
  playsSinceDump_.push_back(std::move(record));
  return voice;
}

void AudioSystem::Stop(VoiceId voice) {
  if (voice != 0) Backend().Stop(voice);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  if (voice != 0) Backend().SetVolume(voice, volume, soundTime());
}

bool AudioSystem::IsSounding(VoiceId voice) const {
  return voice != 0 && Backend().IsSounding(voice, soundTime());
}

std::size_t AudioSystem::soundingCount() const { return Backend().soundingCount(soundTime()); }

void AudioSystem::Pause() {
  // A second Pause must not move pausedAt_, or the time already spent paused would be counted as
  // sounding.
  if (paused_) return;
  pausedAt_ = RealTime();
  paused_ = true;
  Backend().SetPaused(true);
}

void AudioSystem::Resume() {
  if (!paused_) return;
  pausedTotal_ += RealTime() - pausedAt_;
  paused_ = false;
  Backend().SetPaused(false);
}

void AudioSystem::OnFrameEnd(Engine&) {
  if (open_.load(std::memory_order_acquire) == nullptr) {
    std::lock_guard lock(backendMutex_);
    StartOpening();  // the first frame is on screen
  }
  AudioBackend* open = OpenedOrNull();
  if (open == nullptr) return;  // the device is still being opened: nothing plays yet
  // Read without the lock: it was written before open_ was published, and OpenedOrNull has seen
  // that. The exchange empties it, so it is logged once.
  if (!openWarning_.empty()) LogWarning(std::exchange(openWarning_, std::string()));
  ReportFailedDecodes();
  open->Update(soundTime());
  // Comes after Update, which can free voices that have ended, so their clips can be let go in the
  // same frame.
  if (!toLetGo_.empty()) LetGoOfSilentClips(*open);
}

void AudioSystem::ContributeDump(Engine&, nlohmann::ordered_json& dump) {
  auto& sounds = dump["sounds"];
  // An array already in the dump is added to, not replaced. The list is cleared at the end, so a
  // play appears in one dump only.
  if (!sounds.is_array()) sounds = nlohmann::ordered_json::array();
  for (const PlayRecord& p : playsSinceDump_) {
    sounds.push_back({{"time", p.time},
                      {"frame", p.frame},
                      {"source", p.source.str()},
                      {"clip", p.clip.str()},
                      {"volume", Inspector::ShortFloat(p.volume)},
                      {"oneShot", p.oneShot}});
  }
  playsSinceDump_.clear();
}

}  // namespace engine
