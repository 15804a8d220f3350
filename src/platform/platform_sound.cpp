// Sound: every file, effects and music alike, is decoded into a mixer chunk
// and played on channels of its own, so several long tracks can sound at
// once (the game-over jingle over the result track). Each handle owns
// `voices` channels; a further play takes over the voice started longest ago.
//
// A clean mix: every voice is summed here in floating point at its volume
// (SDL_mixer's own sum would saturate at each voice it adds), with some
// headroom, and a limiter holds that sum under full scale. Plays of one
// effect that would start on the same sample (several in one frame: a volley
// of shots, several hits) start a few milliseconds apart instead of stacking
// in phase; each still sounds, on its own voice, in the same frame.
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

constexpr int kMaxVoices = 8;
constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo
// Same-mix repeats of one effect start this many samples apart (about 6 ms,
// well inside a game frame).
constexpr int kStaggerFrames = 263;
// Effects up to this length get staggered copies; the long tracks never
// start twice in one mix.
constexpr Uint32 kStaggerMaxBytes = 8u * kRate * kFrameBytes;
// Every voice is summed at this share of its volume: room for a volley, its
// hits and an explosion over the music before the limiter has to act.
constexpr float kHeadroom = 0.6f;
// The limiter's ceiling (about -1 dBFS) and its release (about 80 ms).
constexpr float kCeiling = 29200.0f;
constexpr float kReleaseSeconds = 0.08f;
// The sum of one mixer callback, and the voices it can take.
constexpr int kSumFrames = 8192;
constexpr int kMaxChannels = 512;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  // staggered[k]: the effect after k x kStaggerFrames of silence (k >= 1),
  // all pointing into one buffer; empty for tracks and one-voice sounds.
  std::vector<Mix_Chunk*> staggered;
  std::vector<uint8_t> staggerBuffer;
  int firstChannel = 0;
  int voices = 3;
  int nextVoice = 0;       // the voice to take over when all are sounding
  int volumeFine = 10000;  // 0..10000; 10000 is full volume
  uint32_t startedInMix = 0;  // the mix count at this sound's last start
  int startsInMix = 0;        // starts since that mix
};

struct AudioState {
  bool open = false;
  int channels = 0;
  std::vector<Sound> sounds;
};

AudioState& A() {
  static AudioState a;
  return a;
}

// Written by the audio thread, read by the game's.
std::atomic<uint32_t> mixCount{0};
std::atomic<int> peakBeforeLimiter{0};
// Written by the game's thread, read by the audio thread.
std::atomic<int> channelVolume[kMaxChannels];
// The audio thread's own.
float limiterGain = 1.0f;
float sum[2 * kSumFrames];
int channelBytes[kMaxChannels];  // bytes of each voice summed in this callback

// Runs on every voice's samples before SDL_mixer mixes them: adds them into
// the float sum at the voice's volume and hands SDL_mixer silence instead.
// A voice that wraps round (a looping track) comes twice in one callback,
// so each voice keeps its place in the sum.
void CollectVoice(int channel, void* stream, int len, void*) {
  if (channel < 0 || channel >= kMaxChannels) return;
  const float gain = channelVolume[channel].load(std::memory_order_relaxed) / float(MIX_MAX_VOLUME) * kHeadroom;
  Sint16* samples = static_cast<Sint16*>(stream);
  const int at = channelBytes[channel] / 2, count = len / 2;
  for (int i = 0; i < count && at + i < 2 * kSumFrames; ++i) sum[at + i] += samples[i] * gain;
  channelBytes[channel] += len;
  std::memset(stream, 0, size_t(len));
}

// The output limiter over the float sum: gain drops at once to hold the
// ceiling and recovers over the release time.
void LimitOutput(void*, Uint8* stream, int len) {
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * kRate));
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  const int frames = std::min(len / kFrameBytes, kSumFrames);
  float peak = 0.0f;
  for (int i = 0; i < frames; ++i) {
    float* f = sum + 2 * i;
    // SDL_mixer's own output is silence unless a voice escaped the sum.
    f[0] += out[2 * i];
    f[1] += out[2 * i + 1];
    const float level = std::max(std::fabs(f[0]), std::fabs(f[1]));
    peak = std::max(peak, level);
    if (level * limiterGain > kCeiling) limiterGain = kCeiling / level;
    out[2 * i] = static_cast<Sint16>(std::lround(f[0] * limiterGain));
    out[2 * i + 1] = static_cast<Sint16>(std::lround(f[1] * limiterGain));
    limiterGain += (1.0f - limiterGain) * release;
  }
  std::fill(sum, sum + 2 * kSumFrames, 0.0f);
  std::fill(std::begin(channelBytes), std::end(channelBytes), 0);
  if (int(peak) > peakBeforeLimiter.load(std::memory_order_relaxed))
    peakBeforeLimiter.store(int(peak), std::memory_order_relaxed);
  mixCount.fetch_add(1, std::memory_order_release);
}

void SetChannelVolume(int channel, int volume) {
  Mix_Volume(channel, volume);
  if (channel >= 0 && channel < kMaxChannels) channelVolume[channel].store(volume, std::memory_order_relaxed);
}

// Staggered copies of a short effect with more than one voice: one buffer
// of (voices - 1) x kStaggerFrames silent frames then the samples; copy k
// starts k x kStaggerFrames frames before the samples.
void PrepareStagger(Sound& s) {
  if (s.voices < 2 || s.chunk->alen > kStaggerMaxBytes) return;
  const Uint32 pad = Uint32(s.voices - 1) * kStaggerFrames * kFrameBytes;
  s.staggerBuffer.assign(pad + s.chunk->alen, 0);
  std::memcpy(s.staggerBuffer.data() + pad, s.chunk->abuf, s.chunk->alen);
  s.staggered.assign(size_t(s.voices), nullptr);
  for (int k = 1; k < s.voices; ++k) {
    const Uint32 lead = Uint32(k) * kStaggerFrames * kFrameBytes;
    s.staggered[size_t(k)] = Mix_QuickLoad_RAW(s.staggerBuffer.data() + pad - lead, s.chunk->alen + lead);
  }
}

void FreeSound(Sound& s) {
  for (Mix_Chunk* c : s.staggered)
    if (c) Mix_FreeChunk(c);
  s.staggered.clear();
  if (s.chunk) Mix_FreeChunk(s.chunk);
  s.chunk = nullptr;
}

int MixerVolume(int fine) { return (fine * MIX_MAX_VOLUME + 5000) / 10000; }

Sound* SoundOf(SoundHandle h) {
  AudioState& a = A();
  if (!a.open || h < 0 || static_cast<size_t>(h) >= a.sounds.size()) return nullptr;
  Sound& s = a.sounds[h];
  return s.chunk ? &s : nullptr;
}

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Opens the audio with the standard error silenced: sound libraries report
// every device they probe and miss there (ALSA's "cannot find card"), pages
// of lines that say only what the game says once itself.
bool TryOpenQuietly() {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  const bool open = TryOpen();
  std::fflush(stderr);
  if (saved >= 0 && null >= 0) ::dup2(saved, STDERR_FILENO);
  if (null >= 0) ::close(null);
  if (saved >= 0) ::close(saved);
  return open;
}

void ApplyVolume(const Sound& s) {
  const int v = MixerVolume(s.volumeFine);
  for (int i = 0; i < s.voices; ++i) SetChannelVolume(s.firstChannel + i, v);
}

void SetVolume(SoundHandle h, int fine) {
  Sound* s = SoundOf(h);
  if (!s) return;
  s->volumeFine = std::clamp(fine, 0, 10000);
  ApplyVolume(*s);
}

}  // namespace

void OpenAudio() {
  AudioState& a = A();
  if (a.open) return;
  Mix_Init(MIX_INIT_MP3);
  a.open = TryOpenQuietly();
  if (!a.open) {
    // No usable device: run on through the dummy driver, silently.
    std::fputs("quillvane: no sound device found, the game runs silent\n", stderr);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    a.open = TryOpen();
  }
  a.channels = 0;
  if (a.open) {
    Mix_AllocateChannels(0);
    limiterGain = 1.0f;
    Mix_SetPostMix(LimitOutput, nullptr);
  }
}

int MixerPeakBeforeLimiter() { return peakBeforeLimiter.load(std::memory_order_relaxed); }
void ResetMixerPeak() { peakBeforeLimiter.store(0, std::memory_order_relaxed); }

void CloseAudio() {
  AudioState& a = A();
  if (a.open) {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (Sound& s : a.sounds) FreeSound(s);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  a.sounds.clear();
  a.channels = 0;
  a.open = false;
}

}  // namespace qvp

using namespace qvp;

SoundHandle LoadSound(const char* path, int voices, int unused) {
  RecordF("LoadSound %s %d %d", path ? path : "", voices, unused);
  AudioState& a = A();
  if (!a.open || !path) return -1;
  // Only WAV and MP3, told by the first bytes, from a bounded regular file.
  std::vector<uint8_t> bytes;
  if (!ReadMediaFile(ResolvePath(path), kMaxSoundBytes, bytes)) return -1;
  const MediaKind kind = KindOf(bytes);
  if (kind != MediaKind::Wav && kind != MediaKind::Mp3) return -1;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return -1;
  Sound s;
  s.chunk = chunk;
  s.voices = std::clamp(voices, 1, kMaxVoices);
  s.firstChannel = a.channels;
  a.channels += s.voices;
  Mix_AllocateChannels(a.channels);
  a.sounds.push_back(s);
  PrepareStagger(a.sounds.back());
  ApplyVolume(a.sounds.back());
  return static_cast<SoundHandle>(a.sounds.size() - 1);
}

void PlaySound(SoundHandle sound, int mode, int restart) {
  RecordF("PlaySound %d %d %d", sound, mode, restart);
  Sound* s = SoundOf(sound);
  if (!s) return;
  // A free voice if there is one, else the one started longest ago.
  int voice = -1;
  for (int i = 0; i < s->voices; ++i) {
    const int v = (s->nextVoice + i) % s->voices;
    if (!Mix_Playing(s->firstChannel + v)) {
      voice = v;
      break;
    }
  }
  if (voice < 0) voice = s->nextVoice;
  s->nextVoice = (voice + 1) % s->voices;
  const int channel = s->firstChannel + voice;
  // Starts since the last mix would begin on the same sample: delay each a
  // little more than the one before. A looping play always starts at once.
  const uint32_t mix = mixCount.load(std::memory_order_acquire);
  if (s->startedInMix != mix) s->startsInMix = 0;
  s->startedInMix = mix;
  const int stagger = std::min(s->startsInMix++, s->voices - 1);
  Mix_Chunk* chunk = s->chunk;
  if (mode != 3 && stagger > 0 && !s->staggered.empty()) chunk = s->staggered[size_t(stagger)];
  Mix_HaltChannel(channel);  // also drops the voice's effects
  SetChannelVolume(channel, MixerVolume(s->volumeFine));
  if (channel < kMaxChannels) Mix_RegisterEffect(channel, CollectVoice, nullptr, nullptr);
  Mix_PlayChannel(channel, chunk, mode == 3 ? -1 : 0);
}

void StopSound(SoundHandle sound) {
  RecordF("StopSound %d", sound);
  Sound* s = SoundOf(sound);
  if (!s) return;
  for (int i = 0; i < s->voices; ++i) Mix_HaltChannel(s->firstChannel + i);
}

void SetSoundVolume(int volume, SoundHandle sound) {
  RecordF("SetSoundVolume %d %d", volume, sound);
  // 0..255 onto the fine scale; at or below 0 is silence, above 255 full.
  const int clamped = std::clamp(volume, 0, 255);
  SetVolume(sound, (clamped * 10000 + 127) / 255);
}

void SetSoundVolumeFine(int volume, SoundHandle sound) {
  RecordF("SetSoundVolumeFine %d %d", volume, sound);
  SetVolume(sound, volume);
}

namespace headless {

SoundInfo SoundState(int sound) {
  SoundInfo info;
  Sound* s = SoundOf(sound);
  if (!s) return info;
  info.loaded = true;
  info.volumeFine = s->volumeFine;
  info.mixerVolume = MixerVolume(s->volumeFine);
  info.voices = s->voices;
  for (int i = 0; i < s->voices; ++i) {
    const int channel = s->firstChannel + i;
    if (Mix_Playing(channel)) {
      ++info.voicesPlaying;
      info.playingVolumes.push_back(Mix_Volume(channel, -1));
    }
  }
  return info;
}

}  // namespace headless
