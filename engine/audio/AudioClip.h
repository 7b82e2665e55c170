#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class MixerDevice;

// A sound file (WAV or OGG), known by its resource path under assets/ ("MC/SFX/SFX_UI/click",
// no extension needed). Loading a clip only finds its file: the samples are decoded when the
// clip is first played (or its length asked for), or ahead of time on the sound system's
// decoding thread. Clips are shared: loading the same path again returns the same clip, so each
// file is decoded at most once per run. A file that can't be decoded is reported once and the
// clip plays as silence. A long file (kStreamedFromBytes or more: music) is streamed instead:
// "decoding" it only reads its length, and it is played from the file as it sounds.
class AudioClip {
 public:
  enum class State { Waiting, Decoding, Ready, Failed };

  // Files this large or larger are streamed (a decoded minute of stereo at 44.1 kHz is 10 MB).
  static constexpr std::uintmax_t kStreamedFromBytes = 256u * 1024u;

  // What decoding a file gives: interleaved samples in the device's format (empty when decoded
  // for the length only, or streamed) and their shape.
  struct Samples {
    std::vector<std::uint8_t> pcm;
    long long frames = 0;
    int frequency = 0;
    int channels = 0;
    bool streamed = false;  // played from the file: no samples are kept
  };

  // A clip to be decoded from `file` when first needed.
  AudioClip(std::string resourcePath, std::filesystem::path file);
  // A clip decoded already.
  AudioClip(std::string resourcePath, std::vector<std::uint8_t> pcm, long long frames, int frequency,
            int channels);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip at a resource path, through the running engine's AudioSystem; null (with a message
  // in the log) when there is no such file.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // The same, but a missing file is only null: the caller writes its own message.
  static std::shared_ptr<AudioClip> LoadIfPresent(const std::string& resourcePath);
  // Decodes a file into the open device's format; `keepSamples` false keeps only the length
  // (enough for a backend that plays nothing). False with `error` set on failure. Safe to call
  // from the decoding thread.
  static bool Decode(const MixerDevice& device, const std::filesystem::path& file, bool keepSamples,
                     Samples* out, std::string* error);

  // Decodes the clip with `backend` unless that is done (or failed) already; when another thread
  // is decoding it, waits for that one. True when the samples are there.
  bool Prepare(AudioBackend& backend) const;
  // Lets go of the decoded samples of a clip decoded from its file: it is Waiting again, and its
  // next play (or a decode ahead) decodes it anew, the same samples. A clip without samples
  // (streamed, decoded for its length only, not decoded yet, or made from samples) keeps what it
  // has. The caller makes sure no voice plays the clip. True when samples were let go.
  bool LetGoOfSamples() const;
  // True the first time it is asked after decoding failed: the one failure report to write.
  bool TakeFailureReport() const { return state() == State::Failed && !failureReported_.exchange(true); }

  const std::string& resourcePath() const { return resourcePath_; }
  const std::filesystem::path& file() const { return file_; }
  // The file name without folders and extension ("click").
  std::string name() const;
  State state() const { return state_.load(std::memory_order_acquire); }
  bool decoded() const { return state() == State::Ready; }
  // Why decoding failed; empty otherwise.
  std::string error() const;

  // Seconds; decodes the clip first (through the running sound system) when that was not done.
  // 0 when it can't be decoded.
  float length() const;
  long long frames() const;
  // These three are valid once decoded (0 or empty before).
  int frequency() const { return decoded() ? samples_.frequency : 0; }
  int channels() const { return decoded() ? samples_.channels : 0; }
  // Played from its file as it sounds (known once decoded).
  bool streamed() const { return decoded() && samples_.streamed; }
  // Interleaved samples in the device's format; empty when decoded for the length only.
  const std::vector<std::uint8_t>& pcm() const;
  // Bytes of decoded samples held in memory.
  std::size_t decodedBytes() const { return pcm().size(); }

 private:
  void EnsureDecoded() const;

  std::string resourcePath_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  mutable std::condition_variable decodedSignal_;
  // Written before the state turns Ready (release), read after seeing Ready (acquire).
  mutable Samples samples_;
  mutable std::string error_;
  mutable std::atomic<State> state_{State::Waiting};
  mutable std::atomic<bool> failureReported_{false};
};

}  // namespace engine
