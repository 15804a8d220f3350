// The mixer's real output through SDL's disk audio driver: the effects of a
// busy frame all started at once over a track must never reach full scale.
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/media_catalogue.h"
#include "platform/platform_internal.h"
#include "support/headless_fixture.h"

namespace {

class SoundMix : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetGroupVolumes(10, 10);  // the sounds' own volumes only
  }
  void TearDown() override {
    qvp::CloseAudio();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    HeadlessTest::TearDown();
  }

  // Reopens the mixer on the disk driver, writing to `file` in real time.
  bool OpenOnDisk(const std::string& file) {
    qvp::CloseAudio();
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    qvp::OpenAudio();
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::string(driver) == "disk";
  }
};

// 16-bit samples of the whole recording; the loudest absolute level.
int PeakOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t s = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    peak = std::max(peak, std::abs(int(s)));
  }
  return peak;
}

double Dbfs(int level) { return 20.0 * std::log10(std::max(level, 1) / 32768.0); }

TEST_F(SoundMix, ABusyFrameOverATrackNeverReachesFullScale) {
  SKIP_WITHOUT_MEDIA();
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qv-mix-" + std::to_string(::getpid()) + ".raw")).string();
  ASSERT_TRUE(OpenOnDisk(file));
  // What one busy frame can start: a five-shot volley, five hits, two kills,
  // three items, an explosion and a bomb, over the boss battle's track.
  const struct {
    const char* path;
    int times;
  } effects[] = {
      {"media\\shoot003.wav", 5}, {"media\\shoothit.wav", 5}, {"media\\撃破！！.wav", 2},
      {"media\\Itemget.wav", 3},  {"media\\バーン.mp3", 1},    {"media\\minibomb.wav", 1},
  };
  const SoundHandle track = LoadSound("media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3", 3, -1);
  ASSERT_GE(track, 0);
  std::vector<SoundHandle> handles;
  for (const auto& e : effects) {
    handles.push_back(LoadSound(e.path, 3, -1));
    ASSERT_GE(handles.back(), 0) << e.path;
  }
  PlaySound(track, 3, 1);
  SDL_Delay(300);  // into the track
  qvp::ResetMixerPeak();
  for (size_t i = 0; i < handles.size(); ++i)
    for (int t = 0; t < effects[i].times; ++t) PlaySound(handles[i], 1, 1);
  SDL_Delay(900);
  const int summed = qvp::MixerPeakBeforeLimiter();
  qvp::CloseAudio();
  const int written = PeakOf(file);
  std::filesystem::remove(file);
  std::printf("busy frame over the boss track: sum peak %.1f dBFS, output peak %.1f dBFS\n", Dbfs(summed),
              Dbfs(written));
  // The burst is loud enough to need the limiter, which holds it about 1 dB
  // under full scale; it stays plainly audible.
  EXPECT_GT(summed, 32768) << "a burst this busy should sum above full scale before the limiter";
  EXPECT_LT(written, 32767 * 95 / 100) << "the output reached the limiter's ceiling or above";
  EXPECT_GT(written, 32767 / 2) << "the burst should be plainly audible";
}

// A track is decoded as it plays, voice by voice: it must give the very
// samples of the whole file decoded at once, and the same again when it
// loops round to its start.
TEST_F(SoundMix, ATrackPlaysTheSamplesOfTheWholeFileDecodeAndLoopsToThem) {
  SKIP_WITHOUT_MEDIA();
  std::vector<int16_t> whole, streamed;
  ASSERT_TRUE(qvp::DecodeBothWays("media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3", whole, streamed, 2));
  ASSERT_GT(whole.size(), size_t{2} * 44100 * 20) << "the boss track runs well over twenty seconds";
  ASSERT_EQ(streamed.size(), 2 * whole.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), streamed.begin())) << "the first pass differs";
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), streamed.begin() + long(whole.size()))) << "the loop differs";
}

// A steady tone as a WAV file: 16-bit stereo at the mixer's rate.
void WriteTone(const std::string& path, int amplitude, double seconds) {
  const int frames = static_cast<int>(44100 * seconds);
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i)
    samples[2 * size_t(i)] = samples[2 * size_t(i) + 1] =
        static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * 441.0 * i / 44100.0)));
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// The root mean square of a fifth of a second of the recording, from 20 ms
// after its first sound (the silence before it lasts as long as the loading
// took), and the loudest sample of the whole.
double RmsOf(const std::string& file, int& peak) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  peak = 0;
  size_t first = samples.size();
  for (size_t i = 0; i < samples.size(); ++i) {
    peak = std::max(peak, std::abs(int(samples[i])));
    if (samples[i] != 0 && first == samples.size()) first = i;
  }
  const size_t from = first + 2 * 882, to = from + 2 * 8820;
  if (to > samples.size()) return 0.0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(to - from));
}

// The player's two volumes reach the mix, each over its own group only: a
// steady tone loaded twice, once marked as music, played through the disk
// driver at each pair of levels.
TEST_F(SoundMix, ThePlayersVolumesScaleTheMusicAndTheEffectsApart) {
  const std::string folder = (std::filesystem::temp_directory_path() /
                              ("qv-volumes-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string tone = folder + "/tone.wav", out = folder + "/out.raw";
  WriteTone(tone, 8000, 1.0);
  struct Case {
    int music, effects;
    bool playMusic, playEffect;
    double gain;  // of one tone at full volume
  };
  const double step = std::pow(10.0, -9.0 / 20.0);  // three steps of 3 dB
  const Case cases[] = {
      {10, 10, true, false, 1.0}, {7, 10, true, false, step}, {0, 10, true, false, 0.0},
      {10, 10, false, true, 1.0}, {10, 7, false, true, step}, {10, 0, false, true, 0.0},
      {0, 7, true, true, step},   {0, 0, true, true, 0.0},
  };
  double full = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + ", effects " + std::to_string(c.effects));
    ASSERT_TRUE(OpenOnDisk(out));
    const SoundHandle music = LoadSound(tone.c_str(), 1, -1), effect = LoadSound(tone.c_str(), 1, -1);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    MarkAsMusic(music);
    SetGroupVolumes(c.music, c.effects);
    if (c.playMusic) PlaySound(music, 3, 1);
    if (c.playEffect) PlaySound(effect, 3, 1);
    SDL_Delay(700);
    qvp::CloseAudio();
    int peak = 0;
    const double rms = RmsOf(out, peak);
    std::printf("music %d, effects %d: rms %.1f, peak %d, %ju bytes\n", c.music, c.effects, rms, peak,
                static_cast<uintmax_t>(std::filesystem::file_size(out)));
    if (full == 0) full = rms;
    ASSERT_GT(full, 1000.0) << "the tone at full volume is plainly there";
    if (c.gain == 0) EXPECT_EQ(peak, 0) << "silence, every sample 0";
    else EXPECT_NEAR(rms / full, c.gain, 0.02 * c.gain + 0.005);
  }
  SetGroupVolumes(10, 10);
  std::filesystem::remove_all(folder);
}

// Tracks are held as their files; effects as their samples.
TEST_F(SoundMix, TracksStayCompressedAndEffectsAreDecoded) {
  SKIP_WITHOUT_MEDIA();
  const size_t before = qvp::DecodedSoundBytes();
  ASSERT_GE(LoadSound("media\\QuillvaneOrijinalSoundTrack\\先鋒来襲-Stage1-.mp3", 3, -1), 0);
  EXPECT_EQ(qvp::DecodedSoundBytes(), before);
  ASSERT_GE(LoadSound("media\\shoot003.wav", 3, -1), 0);
  EXPECT_GT(qvp::DecodedSoundBytes(), before);
}

}  // namespace
