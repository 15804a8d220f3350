// Sound files as a careless or hostile media folder offers them: WAVs in
// the formats the game takes and in others, WAVs claiming a frame or two a
// second or more data than they hold, files that decode past what one
// sound or all sounds together may hold, telephone-quality MP3 tracks, and
// a close of the window while a long file decodes. Whatever the file, the
// worst it may do is fail to load; what loads plays at the mixer's rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform_internal.h"
#include "play/test_media.h"
#include "support/headless_fixture.h"
#include "support/hostile_media.h"

namespace {

using hostile::WavFormat;

class SoundFilesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Restart();
  }
  void Restart() {
    headless::Config config;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
  }
  bool Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return hostile::WriteFile(media_.PathOf(name), bytes);
  }
  // Loads a sound with the standard error captured into `said`.
  SoundHandle LoadSaying(const std::string& name, std::string& said) {
    ::testing::internal::CaptureStderr();
    const SoundHandle sound = LoadSound(name.c_str());
    said = ::testing::internal::GetCapturedStderr();
    return sound;
  }
  static int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
  }
  TempMediaFolder media_;
};

// The frames a sound of `frames` frames at `rate` has at the mixer's rate.
int64_t AtMixRate(int64_t frames, int rate) { return frames * qvp::kMixRate / rate; }

struct WavCase {
  const char* name;
  WavFormat format;
  bool loads;
};

TEST_F(SoundFilesTest, WavsLoadOnlyInTheFormatsTheGameTakes) {
  const WavCase cases[] = {
      {"8BitMonoAt8000", {1, 1, 8000, 8}, true},
      {"16BitStereoAt22050", {1, 2, 22050, 16}, true},
      {"24BitMonoAt44100", {1, 1, 44100, 24}, true},
      {"32BitStereoAt48000", {1, 2, 48000, 32}, true},
      {"FloatMonoAt192000", {3, 1, 192000, 32}, true},
      {"Extensible16BitStereo", {0xFFFE, 2, 44100, 16}, true},
      // one or two frames a second, or a thousand: no sound the game plays
      {"16BitMonoAt1", {1, 1, 1, 16}, false},
      {"16BitMonoAt2", {1, 1, 2, 16}, false},
      {"8BitMonoAt1000", {1, 1, 1000, 8}, false},
      {"16BitMonoAt7999", {1, 1, 7999, 16}, false},
      {"16BitMonoAt192001", {1, 1, 192001, 16}, false},
      {"ThreeChannels", {1, 3, 44100, 16}, false},
      // formats the decoder library reads but the game does not take
      {"MuLaw", {7, 1, 8000, 8}, false},
      {"DoubleFloat", {3, 1, 44100, 64}, false},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int block = c.format.channels * c.format.bits / 8;
    // A tenth of a second, at least a few frames.
    const int64_t frames = std::max<int64_t>(c.format.rate / 10, 4);
    const std::string name = std::string(c.name) + ".wav";
    ASSERT_TRUE(Write(name, hostile::Wav(c.format, hostile::Sawtooth(size_t(frames * block)))));
    const size_t before = qvp::DecodedSoundBytes();
    const SoundHandle sound = LoadSound(name.c_str());
    EXPECT_EQ(sound >= 0, c.loads);
    if (sound < 0) continue;
    // Brought to 16-bit stereo at the mixer's rate, as long as it was.
    const int64_t got = int64_t(qvp::DecodedSoundBytes() - before) / 4;
    EXPECT_NEAR(double(got), double(AtMixRate(frames, int(c.format.rate))), 2.0);
  }
}

// A header claiming more data than the file holds: the frames there are
// play, and nothing is read past them.
TEST_F(SoundFilesTest, AWavDecodesFromTheFramesItReallyHolds) {
  std::vector<uint8_t> data(4000);
  for (size_t i = 0; i < data.size(); i += 2) {
    const int16_t v = int16_t(int(i) * 13 - 20000);
    std::memcpy(&data[i], &v, 2);
  }
  ASSERT_TRUE(Write("claims.wav", hostile::Wav(WavFormat{1, 1, 44100, 16}, data, 1000000)));
  std::vector<int16_t> stereo;
  ASSERT_TRUE(qvp::DecodeSoundWhole("claims.wav", stereo));
  ASSERT_EQ(stereo.size(), 2 * data.size() / 2);
  // At the mixer's rate a mono frame sounds unchanged on both sides.
  for (size_t i = 0; i < data.size() / 2; ++i) {
    int16_t v;
    std::memcpy(&v, &data[2 * i], 2);
    ASSERT_EQ(stereo[2 * i], v) << i;
    ASSERT_EQ(stereo[2 * i + 1], v) << i;
  }
  EXPECT_GE(LoadSound("claims.wav"), 0);
}

TEST_F(SoundFilesTest, FloatSamplesPastFullScaleAreClippedNotWrapped) {
  const float samples[] = {0.5f, 2.0f, -2.0f, -0.25f};
  std::vector<uint8_t> data(sizeof samples);
  std::memcpy(data.data(), samples, sizeof samples);
  ASSERT_TRUE(Write("loud.wav", hostile::Wav(WavFormat{3, 1, 44100, 32}, data)));
  std::vector<int16_t> stereo;
  ASSERT_TRUE(qvp::DecodeSoundWhole("loud.wav", stereo));
  ASSERT_EQ(stereo.size(), 8u);
  const int16_t expected[] = {16384, 32767, -32768, -8192};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(stereo[2 * i], expected[i]) << i;
    EXPECT_EQ(stereo[2 * i + 1], expected[i]) << i;
  }
}

// Telephone-quality speech for an hour and a half in 45 MB: its 8,000 frames
// a second decode to a gigabyte at the mixer's rate. It is left out, found
// from its header before any decoding, and said so in one line.
TEST_F(SoundFilesTest, ASoundPastWhatOneSoundMayHoldIsLeftOutWithOneLine) {
  ASSERT_TRUE(hostile::LargeWav(media_.PathOf("speech.wav"), WavFormat{1, 1, 8000, 8}, 46871347));
  std::string said;
  EXPECT_EQ(LoadSaying("speech.wav", said), -1);
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("speech.wav"), std::string::npos) << said;
  EXPECT_NE(said.find(qvp::MiB(qvp::kMaxDecodedSoundBytes)), std::string::npos) << said;

  // The same bound for the decoder itself, either side of a file's size.
  std::vector<uint8_t> wav = hostile::Wav(WavFormat{1, 1, 22050, 16}, hostile::Sawtooth(20000));
  std::vector<int16_t> stereo;
  const auto always = [] { return true; };
  EXPECT_EQ(qvp::DecodeWav(wav, 2 * 20000 * 4, always, stereo), qvp::SoundDecode::Done);
  EXPECT_EQ(qvp::DecodeWav(wav, 20000 * 4 / 2, always, stereo), qvp::SoundDecode::TooLong);
  EXPECT_TRUE(stereo.empty());
}

// The tracks are held as their files, the effects as their samples; both
// count against one budget for all sounds, released with the platform.
TEST_F(SoundFilesTest, SoundsTogetherStayWithinTheirBudget) {
  constexpr size_t kTrackBytes = 30u << 20;
  ASSERT_TRUE(Write("track.mp3", hostile::LowRateMp3(64, kTrackBytes)));
  // Two megaframes of 16-bit mono: 8 MiB at the mixer's rate, a sparse file.
  ASSERT_TRUE(hostile::LargeWav(media_.PathOf("long.wav"), WavFormat{1, 1, 44100, 16}, 4u << 20));
  ASSERT_TRUE(media_.WriteWav("short.wav", 100));
  std::string said;
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(LoadSaying("track.mp3", said), 0) << i;
    EXPECT_EQ(said, "");
  }
  EXPECT_EQ(LoadSaying("track.mp3", said), -1) << "a fourth track would pass the budget";
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find(qvp::MiB(qvp::kSoundBudgetBytes)), std::string::npos) << said;
  // What is left takes a short effect, not a long one.
  EXPECT_EQ(LoadSaying("long.wav", said), -1);
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_GE(LoadSaying("short.wav", said), 0);
  EXPECT_EQ(said, "");
  EXPECT_LE(qvp::SoundBytesHeld(), qvp::kSoundBudgetBytes);

  Restart();
  EXPECT_EQ(qvp::SoundBytesHeld(), 0u);
  EXPECT_GE(LoadSound("long.wav"), 0);
  EXPECT_GE(LoadSound("track.mp3"), 0);
}

// A track at 8,000 Hz is held as its file and brought to the mixer's rate
// by its decoder as it plays: an 8 MiB one (over two hours) costs 8 MiB, and
// a shorter one plays the very samples of its whole decode, at 44,100 Hz.
TEST_F(SoundFilesTest, ALowRateTrackIsHeldAsItsFileAndPlaysAtTheMixersRate) {
  ASSERT_TRUE(Write("hours.mp3", hostile::LowRateMp3(8, 8u << 20)));
  ASSERT_TRUE(Write("minute.mp3", hostile::LowRateMp3(64, 300u << 10)));
  for (const char* name : {"hours.mp3", "minute.mp3"}) {
    SCOPED_TRACE(name);
    const size_t decoded = qvp::DecodedSoundBytes(), held = qvp::SoundBytesHeld();
    const SoundHandle track = LoadSound(name);
    ASSERT_GE(track, 0);
    EXPECT_EQ(qvp::DecodedSoundBytes(), decoded);
    EXPECT_LE(qvp::SoundBytesHeld() - held, size_t(8u << 20));
    PlaySound(track, 3);
    EXPECT_EQ(headless::SoundState(track).voicesPlaying, 1);
  }
  std::vector<int16_t> whole, streamed;
  ASSERT_TRUE(qvp::DecodeBothWays("minute.mp3", whole, streamed, 2));
  const double expected = double(hostile::LowRateMp3Frames(64, 300u << 10));
  EXPECT_NEAR(double(whole.size() / 2), expected, 2 * 576 * 44100.0 / 8000);
  ASSERT_EQ(streamed.size(), 2 * whole.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), streamed.begin()));
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), streamed.begin() + long(whole.size())));
}

// A click on the close button while a long file decodes ends its loading
// there, as it ends the loading between files: the file is left out and the
// program sees the window closed.
TEST_F(SoundFilesTest, ACloseWhileALongSoundDecodesEndsItsLoading) {
  // Twenty seconds of WAV; a megaframe of MP3 effect (under the size that
  // makes an MP3 a track).
  ASSERT_TRUE(Write("long.wav", hostile::Wav(WavFormat{1, 1, 44100, 16}, hostile::Sawtooth(20 * 44100 * 2))));
  ASSERT_TRUE(Write("long.mp3", hostile::LowRateMp3(64, 200u << 10)));
  for (const char* name : {"long.wav", "long.mp3"}) {
    SCOPED_TRACE(name);
    Restart();
    EXPECT_GE(LoadSound(name), 0) << "the file loads when nobody closes the window";
    Restart();
    headless::ClickCloseButton();
    EXPECT_EQ(LoadSound(name), -1);
    EXPECT_NE(PumpWindowMessages(), 0);
  }
}

}  // namespace
