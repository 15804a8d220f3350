// Sound volumes on both scales, kept on the handle and applied to voices
// already sounding; three voices per sound; several tracks at once.
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

class SoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(media_.WriteWav("tone.wav", 400));
    ASSERT_TRUE(media_.WriteWav("track.wav", 400));
    headless::Config config;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
    tone_ = LoadSound("tone.wav", 3, -1);
    track_ = LoadSound("track.wav", 3, -1);
    ASSERT_GE(tone_, 0);
    ASSERT_GE(track_, 0);
  }
  TempMediaFolder media_;
  SoundHandle tone_ = -1, track_ = -1;
};

TEST_F(SoundTest, BothVolumeScalesClampOntoOneVolume) {
  struct Case {
    bool fine;
    int volume;
    int expectFine;
  };
  const Case cases[] = {
      {false, 255, 10000}, {false, 0, 0},      {false, -1500, 0},  {false, -30000, 0},
      {false, 300, 10000}, {false, 51, 2000},  {true, 10000, 10000}, {true, 8400, 8400},
      {true, 0, 0},        {true, -5, 0},      {true, 20000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.fine ? "fine " : "") << c.volume);
    if (c.fine)
      SetSoundVolumeFine(c.volume, tone_);
    else
      SetSoundVolume(c.volume, tone_);
    const headless::SoundInfo info = headless::SoundState(tone_);
    EXPECT_EQ(info.volumeFine, c.expectFine);
    EXPECT_EQ(info.mixerVolume, (c.expectFine * 128 + 5000) / 10000);
  }
  // 8400 on the fine scale is a moderate cut, not silence.
  SetSoundVolumeFine(8400, tone_);
  EXPECT_GT(headless::SoundState(tone_).mixerVolume, 100);
  EXPECT_LT(headless::SoundState(tone_).mixerVolume, 128);
}

TEST_F(SoundTest, VolumeIsKeptOnTheHandleAndReachesPlayingVoices) {
  SetSoundVolume(100, tone_);  // set while stopped
  PlaySound(tone_, 3);
  headless::SoundInfo info = headless::SoundState(tone_);
  ASSERT_EQ(info.voicesPlaying, 1);
  EXPECT_EQ(info.playingVolumes[0], headless::SoundState(tone_).mixerVolume);
  EXPECT_EQ(info.playingVolumes[0], 50);  // 100/255 of the mixer's 128
  SetSoundVolume(-200, tone_);  // a fade gone below zero: silence, still playing
  info = headless::SoundState(tone_);
  ASSERT_EQ(info.voicesPlaying, 1);
  EXPECT_EQ(info.playingVolumes[0], 0);
  SetSoundVolumeFine(10000, tone_);
  EXPECT_EQ(headless::SoundState(tone_).playingVolumes[0], 128);
  // The other sound keeps its own volume.
  EXPECT_EQ(headless::SoundState(track_).volumeFine, 10000);
}

TEST_F(SoundTest, ThreeVoicesPerSoundAndSeveralTracksAtOnce) {
  for (int i = 0; i < 5; ++i) PlaySound(tone_, 3);  // the shot sound, five times in a frame
  EXPECT_EQ(headless::SoundState(tone_).voicesPlaying, 3);
  PlaySound(track_, 3);
  EXPECT_EQ(headless::SoundState(track_).voicesPlaying, 1);
  EXPECT_EQ(headless::SoundState(tone_).voicesPlaying, 3);
  StopSound(tone_);
  EXPECT_EQ(headless::SoundState(tone_).voicesPlaying, 0);
  EXPECT_EQ(headless::SoundState(track_).voicesPlaying, 1);
  StopSound(track_);
  StopSound(track_);  // stopping a silent sound is harmless
  EXPECT_EQ(headless::SoundState(track_).voicesPlaying, 0);
}

}  // namespace
