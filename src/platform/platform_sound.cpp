// Sound: every file, effects and music alike, is decoded into a mixer chunk
// and played on channels of its own, so several long tracks can sound at
// once (the game-over jingle over the result track). Each handle owns
// `voices` channels; a further play takes over the voice started longest ago.
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

constexpr int kMaxVoices = 8;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  int firstChannel = 0;
  int voices = 3;
  int nextVoice = 0;       // the voice to take over when all are sounding
  int volumeFine = 10000;  // 0..10000; 10000 is full volume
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
  for (int i = 0; i < s.voices; ++i) Mix_Volume(s.firstChannel + i, v);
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
  if (a.open) Mix_AllocateChannels(0);
}

void CloseAudio() {
  AudioState& a = A();
  if (a.open) {
    Mix_HaltChannel(-1);
    for (Sound& s : a.sounds)
      if (s.chunk) Mix_FreeChunk(s.chunk);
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
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixerVolume(s->volumeFine));
  Mix_PlayChannel(channel, s->chunk, mode == 3 ? -1 : 0);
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
