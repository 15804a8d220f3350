#include "shell/pacing.h"

#include <climits>

#include "shell_test_support.h"

namespace {

struct PaceCase {
  const char* name;
  int startMs;    // the virtual clock at start
  int frameMs;    // how long the frame's work took
  int expectMs;   // clock after the paced flip
};

class PacingTest : public ShellTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PacingTest, WaitsOnlyForTheRestOfSixteenMilliseconds) {
  const PaceCase& c = GetParam();
  headless::Config config;
  config.startMs = c.startMs;
  StartHeadless(config);
  LastFlipTime = NowMs();
  headless::AdvanceClock(c.frameMs);
  int frames = FrameCount;
  int flips = headless::FlipCount();

  PacedFlip();

  EXPECT_EQ(ElapsedMs(NowMs(), c.startMs), c.expectMs);
  EXPECT_EQ(LastFlipTime, NowMs());
  EXPECT_EQ(FrameCount, frames + 1);
  EXPECT_EQ(headless::FlipCount(), flips + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PacingTest,
    ::testing::Values(PaceCase{"Fast", 1000, 5, 16}, PaceCase{"Instant", 1000, 0, 16},
                      PaceCase{"Exact", 1000, 16, 16}, PaceCase{"Slow", 1000, 40, 40},
                      // the 31-bit counter wraps during the frame
                      PaceCase{"FastAcrossWrap", 0x7FFFFFFF - 3, 5, 16},
                      PaceCase{"SlowAcrossWrap", 0x7FFFFFFF - 3, 30, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, UncountedPacingKeepsTheFrameCount) {
  LastFlipTime = NowMs();
  headless::AdvanceClock(4);
  int start = NowMs() - 4;
  int frames = FrameCount;

  PacedFlipUncounted();

  EXPECT_EQ(FrameCount, frames);
  EXPECT_EQ(NowMs() - start, 16);
  EXPECT_EQ(LastFlipTime, NowMs());
}

TEST_F(ShellTest, TheFrameCountStartsAgainAtZeroAfterItsLargestValue) {
  // A session of some 397 days: the count never turns negative, so every
  // FrameCount % n stays an index inside its array.
  struct Step {
    int before, after;
  };
  for (const Step& s : {Step{0, 1}, Step{INT_MAX - 2, INT_MAX - 1}, Step{INT_MAX - 1, INT_MAX}, Step{INT_MAX, 0}}) {
    FrameCount = s.before;
    PacedFlip();
    EXPECT_EQ(FrameCount, s.after) << s.before;
  }
}

}  // namespace
