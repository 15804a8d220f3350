// Sound: effects are decoded once into samples; the long music tracks stay
// compressed in memory and are decoded as they play, each voice with its own
// decoder, so several tracks can sound at once (the game-over jingle over
// the result track) without holding minutes of decoded music. Each handle
// owns `voices` voices; a further play takes over the voice started longest
// ago. MP3 is decoded by mpg123 at the mixer's rate whatever the file's own
// (its resampler brings a telephone-quality track up to 44,100 Hz as it
// plays), WAV by libsndfile (platform_sound_files.cpp); SDL_mixer only opens
// the audio device and calls the mix. Decoded samples and held files count
// against the sounds' budgets, and decoding a long file takes the window's
// messages between blocks, so a close is not kept waiting.
//
// The voices are mixed here, in the audio callback, with no heap work once a
// sound is loaded: every voice is summed in floating point at its volume
// with some headroom, and a limiter holds that sum under full scale. Plays
// of one effect that would start on the same sample (several in one frame: a
// volley of shots, several hits) start a few milliseconds apart instead of
// stacking in phase; each still sounds, on its own voice, in the same frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

constexpr int kMaxVoices = 8;
constexpr int kRate = kMixRate;
constexpr int kFrameBytes = 4;  // 16-bit stereo
// Same-mix repeats of one effect start this many samples apart (about 6 ms,
// well inside a game frame).
constexpr int kStaggerFrames = 263;
// Effects up to this length get staggered starts; the long tracks never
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
// An MP3 file longer than this is music: kept compressed, decoded as it plays.
constexpr size_t kStreamFromBytes = 256u << 10;

// An MP3 held in memory, read by the decoders of its voices.
struct Compressed {
  std::vector<uint8_t> bytes;
};

// One voice's reading position in a compressed track.
struct Reader {
  const Compressed* file = nullptr;
  size_t at = 0;
};

ssize_t ReadCompressed(void* handle, void* out, size_t n) {
  Reader& r = *static_cast<Reader*>(handle);
  const size_t left = r.file->bytes.size() - r.at;
  n = std::min(n, left);
  std::memcpy(out, r.file->bytes.data() + r.at, n);
  r.at += n;
  return static_cast<ssize_t>(n);
}

off_t SeekCompressed(void* handle, off_t offset, int whence) {
  Reader& r = *static_cast<Reader*>(handle);
  const off_t size = static_cast<off_t>(r.file->bytes.size());
  off_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<off_t>(r.at) + offset : size + offset;
  if (to < 0 || to > size) return -1;
  r.at = static_cast<size_t>(to);
  return to;
}

// A voice's decoder over a compressed track, with room for one callback's
// samples.
struct Decoder {
  mpg123_handle* mh = nullptr;
  Reader reader;
  std::vector<int16_t> pcm;  // 16-bit stereo frames decoded ahead
  size_t pcmFrom = 0, pcmTo = 0;  // frames of `pcm` not yet mixed
  bool ended = false;

  ~Decoder() {
    if (mh) {
      mpg123_close(mh);
      mpg123_delete(mh);
    }
  }

  bool Open(const Compressed& file) {
    reader.file = &file;
    int error = 0;
    mh = mpg123_new(nullptr, &error);
    if (!mh) return false;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh);
    // Stereo at the mixer's rate only: a file at another rate is brought to
    // it by the decoder's own resampler, the same way for a track played as
    // it decodes and for an effect decoded whole.
    if (mpg123_format(mh, kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
    if (mpg123_replace_reader_handle(mh, ReadCompressed, SeekCompressed, nullptr) != MPG123_OK) return false;
    if (mpg123_open_handle(mh, &reader) != MPG123_OK) return false;
    pcm.assign(size_t(kSumFrames) * 2, 0);
    // The first frames set the decoder's buffers up now, not in play.
    if (!Fill()) return false;
    return Rewind();
  }

  bool Rewind() {
    pcmFrom = pcmTo = 0;
    ended = false;
    return mpg123_seek(mh, 0, SEEK_SET) >= 0;
  }

  // Decodes more frames into `pcm` (which must be used up); false at the end.
  bool Fill() {
    pcmFrom = pcmTo = 0;
    while (!ended && pcmTo == 0) {
      size_t done = 0;
      const int r = mpg123_read(mh, reinterpret_cast<unsigned char*>(pcm.data()), pcm.size() * sizeof(int16_t), &done);
      pcmTo = done / kFrameBytes;
      if (r == MPG123_DONE || (r != MPG123_OK && r != MPG123_NEW_FORMAT && done == 0)) ended = pcmTo == 0;
    }
    return pcmTo > 0;
  }
};

struct Sound {
  std::vector<int16_t> samples;  // an effect's decoded 16-bit stereo frames
  std::unique_ptr<Compressed> compressed;  // a track's file, decoded as it plays
  int firstChannel = 0;
  int voices = 3;
  int nextVoice = 0;       // the voice to take over when all are sounding
  int volumeFine = 10000;  // 0..10000; 10000 is full volume
  uint32_t startedInMix = 0;  // the mix count at this sound's last start
  int startsInMix = 0;        // starts since that mix
  bool Loaded() const { return !samples.empty() || compressed; }
  // What the sound holds, against the sounds' budget.
  size_t Bytes() const { return samples.size() * sizeof(int16_t) + (compressed ? compressed->bytes.size() : 0); }
};

// One voice as the audio callback plays it.
struct Voice {
  bool playing = false;
  bool loop = false;
  const int16_t* samples = nullptr;  // an effect's frames
  int64_t frames = 0;
  int64_t at = 0;  // next frame to mix; negative: silence before a staggered start
  std::unique_ptr<Decoder> decoder;  // a track's voice
  bool rewind = false;  // the decoder starts from the track's beginning at the next mix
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
// Each channel's group (0 effects, 1 music) and each group's gain, the
// player's volume over every sound's own.
enum : int { GROUP_EFFECTS = 0, GROUP_MUSIC = 1 };
std::atomic<uint8_t> channelGroup[kMaxChannels];
std::atomic<float> groupGain[2] = {1.0f, 1.0f};
// The voices, shared by both threads under `voicesLock`.
std::mutex voicesLock;
Voice voicePool[kMaxChannels];
// The audio thread's own.
float limiterGain = 1.0f;
float sum[2 * kSumFrames];

// Adds `count` 16-bit stereo frames into the sum from frame `to` on.
void AddFrames(const int16_t* samples, int to, int count, float gain) {
  float* f = sum + 2 * to;
  for (int i = 0; i < 2 * count; ++i) f[i] += samples[i] * gain;
}

// One voice's next `frames` frames into the sum at its volume.
void MixVoice(int channel, int frames) {
  Voice& v = voicePool[channel];
  const float gain = channelVolume[channel].load(std::memory_order_relaxed) / float(MIX_MAX_VOLUME) * kHeadroom *
                     groupGain[channelGroup[channel].load(std::memory_order_relaxed) & 1].load(std::memory_order_relaxed);
  int to = 0;
  if (v.decoder) {
    Decoder& d = *v.decoder;
    if (v.rewind) {
      v.rewind = false;
      if (!d.Rewind()) v.playing = false;
    }
    while (v.playing && to < frames) {
      if (d.pcmFrom == d.pcmTo && !d.Fill()) {
        // The track's end: a looping voice starts it again at once.
        if (!v.loop || !d.Rewind() || !d.Fill()) {
          v.playing = false;
          break;
        }
      }
      const int n = static_cast<int>(std::min<size_t>(d.pcmTo - d.pcmFrom, size_t(frames - to)));
      AddFrames(d.pcm.data() + 2 * d.pcmFrom, to, n, gain);
      d.pcmFrom += size_t(n);
      to += n;
    }
    return;
  }
  while (v.playing && to < frames) {
    if (v.at < 0) {
      const int silent = static_cast<int>(std::min<int64_t>(-v.at, frames - to));
      v.at += silent;
      to += silent;
      continue;
    }
    if (v.at >= v.frames) {
      if (!v.loop || v.frames == 0) {
        v.playing = false;
        break;
      }
      v.at = 0;
    }
    const int n = static_cast<int>(std::min<int64_t>(v.frames - v.at, frames - to));
    AddFrames(v.samples + 2 * v.at, to, n, gain);
    v.at += n;
    to += n;
    // The last sample sounded: the voice ends with it (a looping one goes on).
    if (v.at >= v.frames && !v.loop) v.playing = false;
  }
}

// The mixer's post-mix callback: every playing voice summed in channel
// order, then the output limiter over the sum. SDL_mixer's own output is
// silence (it has no channels) and is added all the same.
void MixAndLimit(void*, Uint8* stream, int len) {
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * kRate));
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  const int frames = std::min(len / kFrameBytes, kSumFrames);
  {
    std::lock_guard<std::mutex> hold(voicesLock);
    for (int c = 0; c < kMaxChannels; ++c)
      if (voicePool[c].playing) MixVoice(c, frames);
  }
  float peak = 0.0f;
  for (int i = 0; i < frames; ++i) {
    float* f = sum + 2 * i;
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
  if (int(peak) > peakBeforeLimiter.load(std::memory_order_relaxed))
    peakBeforeLimiter.store(int(peak), std::memory_order_relaxed);
  mixCount.fetch_add(1, std::memory_order_release);
}

void SetChannelVolume(int channel, int volume) {
  if (channel >= 0 && channel < kMaxChannels) channelVolume[channel].store(volume, std::memory_order_relaxed);
}

void HaltVoice(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  std::lock_guard<std::mutex> hold(voicesLock);
  voicePool[channel].playing = false;
}

bool VoicePlaying(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return false;
  std::lock_guard<std::mutex> hold(voicesLock);
  return voicePool[channel].playing;
}

void FreeSound(Sound& s) {
  {
    std::lock_guard<std::mutex> hold(voicesLock);
    for (int i = 0; i < s.voices && s.firstChannel + i < kMaxChannels; ++i) {
      Voice& v = voicePool[s.firstChannel + i];
      v.playing = false;
      v.decoder.reset();
      v.samples = nullptr;
    }
  }
  s.samples = {};
  s.compressed.reset();
}

int MixerVolume(int fine) { return (fine * MIX_MAX_VOLUME + 5000) / 10000; }

Sound* SoundOf(SoundHandle h) {
  AudioState& a = A();
  if (!a.open || h < 0 || static_cast<size_t>(h) >= a.sounds.size()) return nullptr;
  Sound& s = a.sounds[h];
  return s.Loaded() ? &s : nullptr;
}

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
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

// The decoders of a track's voices, opened now so that a play only rewinds one.
bool OpenDecoders(const Sound& s) {
  for (int i = 0; i < s.voices; ++i) {
    auto d = std::make_unique<Decoder>();
    if (!d->Open(*s.compressed)) return false;
    std::lock_guard<std::mutex> hold(voicesLock);
    voicePool[s.firstChannel + i].decoder = std::move(d);
  }
  return true;
}

// An MP3 decoded whole at the mixer's rate, as a playing track's voice
// decodes it; its samples never take more than `room` bytes (TooLong past
// it). `keepGoing` is asked between blocks of about a second and a half.
SoundDecode DecodeMp3(const Compressed& file, size_t room, const std::function<bool()>& keepGoing,
                      std::vector<int16_t>& stereo) {
  stereo.clear();
  Decoder d;
  if (!d.Open(file)) return SoundDecode::Refused;
  const size_t most = room / sizeof(int16_t);
  for (int fills = 1; d.Fill(); ++fills) {
    const size_t need = stereo.size() + 2 * d.pcmTo;
    if (need > most) {
      stereo = {};
      return SoundDecode::TooLong;
    }
    // The room grows in steps, never past the budget.
    if (need > stereo.capacity()) stereo.reserve(std::min(most, std::max(need, 2 * stereo.capacity())));
    stereo.insert(stereo.end(), d.pcm.data(), d.pcm.data() + 2 * d.pcmTo);
    if (fills % 8 == 0 && !keepGoing()) {
      stereo = {};
      return SoundDecode::Stopped;
    }
  }
  if (stereo.empty()) return SoundDecode::Refused;
  return SoundDecode::Done;
}

}  // namespace

void OpenAudio() {
  AudioState& a = A();
  if (a.open) return;
  // Quietly: sound libraries report every device they probe and miss.
  a.open = Quietly(TryOpen);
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
    Mix_SetPostMix(MixAndLimit, nullptr);
  }
}

size_t DecodedSoundBytes() {
  size_t bytes = 0;
  for (const Sound& s : A().sounds) bytes += s.samples.size() * sizeof(int16_t);
  return bytes;
}

size_t SoundBytesHeld() {
  size_t bytes = 0;
  for (const Sound& s : A().sounds) bytes += s.Bytes();
  return bytes;
}

int MixerPeakBeforeLimiter() { return peakBeforeLimiter.load(std::memory_order_relaxed); }
void ResetMixerPeak() { peakBeforeLimiter.store(0, std::memory_order_relaxed); }

void CloseAudio() {
  AudioState& a = A();
  if (a.open) {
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

bool DecodeSoundWhole(const char* path, std::vector<int16_t>& stereo) {
  Compressed file;
  stereo.clear();
  if (!ReadMediaFile(ResolvePath(path), kMaxSoundBytes, file.bytes)) return false;
  const auto always = [] { return true; };
  switch (KindOf(file.bytes)) {
    case MediaKind::Wav: return DecodeWav(file.bytes, kMaxDecodedSoundBytes, always, stereo) == SoundDecode::Done;
    case MediaKind::Mp3: return DecodeMp3(file, kMaxDecodedSoundBytes, always, stereo) == SoundDecode::Done;
    default: return false;
  }
}

bool DecodeBothWays(const char* path, std::vector<int16_t>& whole, std::vector<int16_t>& streamed, int passes) {
  Compressed file;
  if (!ReadMediaFile(ResolvePath(path), kMaxSoundBytes, file.bytes)) return false;
  if (!DecodeSoundWhole(path, whole)) return false;
  Decoder d;
  if (!d.Open(file)) return false;
  streamed.clear();
  for (int pass = 0; pass < passes; ++pass) {
    if (!d.Rewind()) return false;
    while (d.Fill()) streamed.insert(streamed.end(), d.pcm.data(), d.pcm.data() + 2 * d.pcmTo);
  }
  return true;
}

}  // namespace qvp

using namespace qvp;

SoundHandle LoadSound(const char* path, int voices, int unused) {
  RecordF("LoadSound %s %d %d", path ? path : "", voices, unused);
  AudioState& a = A();
  if (!a.open || !path) return -1;
  // Only WAV and MP3, told by the first bytes, from a bounded regular file.
  const std::string file = ResolvePath(path);
  std::vector<uint8_t> bytes;
  if (!ReadMediaFile(file, kMaxSoundBytes, bytes)) return -1;
  const MediaKind kind = KindOf(bytes);
  if (kind != MediaKind::Wav && kind != MediaKind::Mp3) return -1;
  Sound s;
  s.voices = std::clamp(voices, 1, kMaxVoices);
  s.firstChannel = a.channels;
  if (s.firstChannel + s.voices > kMaxChannels) return -1;
  const size_t held = SoundBytesHeld();
  const size_t left = held < kSoundBudgetBytes ? kSoundBudgetBytes - held : 0;
  if (kind == MediaKind::Mp3 && bytes.size() >= kStreamFromBytes) {
    // A track: held as its file.
    if (bytes.size() > left) {
      SayLeftOut(file, "its " + MiB(bytes.size()) + " would pass the sounds' budget of " + MiB(kSoundBudgetBytes) +
                           ", " + MiB(held) + " of it taken");
      return -1;
    }
    s.compressed = std::make_unique<Compressed>();
    s.compressed->bytes = std::move(bytes);
    if (!OpenDecoders(s)) {
      FreeSound(s);
      return -1;
    }
  } else {
    // An effect (or a short track): decoded whole, within what one sound
    // may hold and what the budget has left. A close of the window while a
    // long file decodes stops it there.
    const bool ownLimit = kMaxDecodedSoundBytes <= left;
    const size_t room = ownLimit ? kMaxDecodedSoundBytes : left;
    const auto keepGoing = [] { return PumpWindowMessages() == 0; };
    SoundDecode decoded = SoundDecode::Refused;
    if (kind == MediaKind::Wav) {
      decoded = DecodeWav(bytes, room, keepGoing, s.samples);
    } else {
      Compressed whole;
      whole.bytes = std::move(bytes);
      decoded = DecodeMp3(whole, room, keepGoing, s.samples);
    }
    if (decoded == SoundDecode::TooLong)
      SayLeftOut(file, ownLimit ? "it decodes to over " + MiB(kMaxDecodedSoundBytes) + ", the most one sound may hold"
                                : "it decodes to over the " + MiB(left) + " left of the sounds' budget of " +
                                      MiB(kSoundBudgetBytes));
    if (decoded != SoundDecode::Done) return -1;
    std::lock_guard<std::mutex> hold(voicesLock);
    for (int i = 0; i < s.voices; ++i) {
      Voice& v = voicePool[s.firstChannel + i];
      v.samples = s.samples.data();
      v.frames = static_cast<int64_t>(s.samples.size() / 2);
      v.decoder.reset();
    }
  }
  for (int i = 0; i < s.voices; ++i) channelGroup[s.firstChannel + i].store(GROUP_EFFECTS, std::memory_order_relaxed);
  a.channels += s.voices;
  a.sounds.push_back(std::move(s));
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
    if (!VoicePlaying(s->firstChannel + v)) {
      voice = v;
      break;
    }
  }
  if (voice < 0) voice = s->nextVoice;
  s->nextVoice = (voice + 1) % s->voices;
  const int channel = s->firstChannel + voice;
  // Starts since the last mix would begin on the same sample: delay each a
  // little more than the one before. A looping play always starts at once,
  // and so does a track.
  const uint32_t mix = mixCount.load(std::memory_order_acquire);
  if (s->startedInMix != mix) s->startsInMix = 0;
  s->startedInMix = mix;
  const int stagger = std::min(s->startsInMix++, s->voices - 1);
  const bool staggers = !s->samples.empty() && s->voices > 1 && s->samples.size() * sizeof(int16_t) <= kStaggerMaxBytes;
  SetChannelVolume(channel, MixerVolume(s->volumeFine));
  if (channel >= kMaxChannels) return;
  std::lock_guard<std::mutex> hold(voicesLock);
  Voice& v = voicePool[channel];
  v.loop = mode == 3;
  v.at = mode != 3 && stagger > 0 && staggers ? -int64_t(stagger) * kStaggerFrames : 0;
  v.rewind = v.decoder != nullptr;
  v.playing = true;
}

void StopSound(SoundHandle sound) {
  RecordF("StopSound %d", sound);
  Sound* s = SoundOf(sound);
  if (!s) return;
  for (int i = 0; i < s->voices; ++i) HaltVoice(s->firstChannel + i);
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

void MarkAsMusic(SoundHandle sound) {
  RecordF("MarkAsMusic %d", sound);
  Sound* s = SoundOf(sound);
  if (!s) return;
  for (int i = 0; i < s->voices; ++i) channelGroup[s->firstChannel + i].store(GROUP_MUSIC, std::memory_order_relaxed);
}

namespace qvp {

float GroupGain(int level) {
  if (level <= 0) return 0.0f;
  if (level >= 10) return 1.0f;
  return std::pow(10.0f, -float(10 - level) * kGroupStepDb / 20.0f);
}

}  // namespace qvp

void SetGroupVolumes(int music, int effects) {
  RecordF("SetGroupVolumes %d %d", music, effects);
  groupGain[GROUP_MUSIC].store(GroupGain(music), std::memory_order_relaxed);
  groupGain[GROUP_EFFECTS].store(GroupGain(effects), std::memory_order_relaxed);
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
  info.music = channelGroup[s->firstChannel].load(std::memory_order_relaxed) == GROUP_MUSIC;
  info.groupGain = groupGain[info.music ? GROUP_MUSIC : GROUP_EFFECTS].load(std::memory_order_relaxed);
  for (int i = 0; i < s->voices; ++i) {
    const int channel = s->firstChannel + i;
    if (VoicePlaying(channel)) {
      ++info.voicesPlaying;
      info.playingVolumes.push_back(channelVolume[channel].load(std::memory_order_relaxed));
    }
  }
  return info;
}

}  // namespace headless
