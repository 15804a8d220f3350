/*
 * Checks the HUD drawing routines against the headless call log: the score gauge's clamp and
 * drain, the extra ship per million points, the score text, the lives icons, the side panels and
 * the frame-rate readout. The fixture resets every global these routines read or change, so each
 * test starts from 15 ships, no score and no extends, and sets only what its cases vary.
 */
#include "stage/hud.h"

#include "stage/stage_fixture.h"

namespace {

class HudTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    FrameCount = 1;  // off every drain period
    Lives = 15;
    Score = 0;
    ExtendCount = 0;
    ExtendFade = 0;
    ScoreGauge = 0.0f;
    StageNo = 1;
  }
};

// The gauge is clamped to 0..300, then drains 1, 2 or 3 points: the extra
// points only while it is strictly above 100 and 200 after the previous step.
TEST_F(HudTest, GaugeClampsAndDrainsByItsLevel) {
  const struct {
    float before, after;
  } cases[] = {
      {0.0f, 0.0f},     {0.5f, -0.5f},    {50.0f, 49.0f},   {100.0f, 99.0f},  {101.0f, 100.0f},
      {102.0f, 100.0f}, {200.0f, 198.0f}, {201.0f, 199.0f}, {202.0f, 200.0f}, {203.0f, 200.0f},
      {300.0f, 297.0f}, {450.0f, 297.0f}, {-7.0f, 0.0f},
  };
  // FrameCount 0 makes every row a drain frame, so each row shows the clamp and the drain
  // together. For example, 102 drains to 101, is still above 100 and drains to 100, but is not
  // above 200, so it stays at 100.
  FrameCount = 0;
  // The rows also show that 0 stays put while 0.5 drops to -0.5, so the first point is taken only
  // from a gauge above zero, and -7 is clamped up to 0 before that check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ScoreGauge = c.before;
    DrawScoreAndGauge();
    EXPECT_FLOAT_EQ(ScoreGauge, c.after);
  }
}

// The drain period is (Lives + 30) x 0.2 frames: 9 with 15 ships, 12 with 30.
TEST_F(HudTest, GaugeDrainsMoreSlowlyWithMoreShips) {
  const struct {
    int lives, frame;
    bool drains;
  } cases[] = {{15, 9, true}, {15, 12, false}, {30, 12, true}, {30, 9, false}, {0, 6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lives << " ships, frame " << c.frame);
    Lives = c.lives;
    FrameCount = c.frame;
    ScoreGauge = 50.0f;
    DrawScoreAndGauge();
    EXPECT_FLOAT_EQ(ScoreGauge, c.drains ? 49.0f : 50.0f);
  }
}

TEST_F(HudTest, ExtendsEveryMillionWithTheCapAtThirtyShips) {
  const std::string sound = Line("PlaySound %d 1 1", Sound("media\\エクステンド！！.wav"));
  // With 29 ships the extend lifts Lives to the cap of 30. With 30 ships the extend is still
  // counted, but Lives stays at 30 and the score gains 20000 instead.
  const struct {
    int score, lives;
    int extends, livesAfter, scoreAfter;
  } cases[] = {
      {999999, 15, 0, 15, 999999},
      {1000000, 15, 1, 16, 1000000},
      {1000000, 29, 1, 30, 1000000},
      {1000000, 30, 1, 30, 1020000},
      {0, 15, 0, 15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " with " << c.lives);
    Score = c.score;
    Lives = c.lives;
    ExtendCount = 0;
    ExtendFade = 0;
    headless::ClearCallLog();
    DrawScoreAndGauge();
    EXPECT_EQ(ExtendCount, c.extends);
    EXPECT_EQ(Lives, c.livesAfter);
    EXPECT_EQ(Score, c.scoreAfter);
    EXPECT_EQ(Count(sound), c.extends);
    // The picture shows at once and starts fading.
    EXPECT_EQ(Count("SetBlend 1 255"), c.extends);
    // The fade is already one step below full in the frame that starts it.
    EXPECT_EQ(ExtendFade, c.extends ? 254 : 0);
  }
}

// 3,500,000 holds three millions, but each frame grants at most one, so ExtendCount reads 1, 2, 3,
// 3 and the ships go from 15 to 18.
TEST_F(HudTest, SeveralMillionsAtOnceAreCaughtUpOnePerFrame) {
  Score = 3500000;
  for (int frame = 1; frame <= 4; ++frame) {
    DrawScoreAndGauge();
    EXPECT_EQ(ExtendCount, frame < 3 ? frame : 3);
  }
  EXPECT_EQ(Lives, 18);
}

TEST_F(HudTest, ScoreIsDrawnWithThirteenDigitsAndAShadow) {
  Score = 1234567;
  DrawScoreAndGauge();
  // Two black copies, offset by (-2,-1) and (+2,+1), come before the white text at (200,455), so
  // the white is drawn last and lands on top. The score is zero-padded to thirteen digits.
  const std::vector<std::string> expected = {
      Line("DrawTextF 198 454 %d 0000001234567", MakeColour(0, 0, 0)),
      Line("DrawTextF 202 456 %d 0000001234567", MakeColour(0, 0, 0)),
      Line("DrawTextF 200 455 %d 0000001234567", MakeColour(255, 255, 255)),
  };
  EXPECT_EQ(CallLines("DrawTextF"), expected);
}

TEST_F(HudTest, LivesIconsInTwoColumnsAndMoreThanThirtyCut) {
  // The sixteenth ship starts the second column at x = 10. More than thirty lives are drawn as
  // thirty, and Lives itself is lowered to 30.
  const std::string firstShip = Line("DrawImageRotated -10 460 0.7 0 %d 1 0", Image("media\\自ケシ\\0.bmp"));
  const std::string sixteenth = Line("DrawImageRotated 10 440 0.7 0 %d 1 0", Image("media\\自ケシ\\0.bmp"));
  const std::string thirtieth = Line("DrawImageRotated 10 20 0.7 0 %d 1 0", Image("media\\自ケシ\\0.bmp"));
  const struct {
    int lives;
    size_t icons;
    int livesAfter;
    bool inner, top;
  } cases[] = {{0, 0, 0, false, false}, {15, 15, 15, false, false}, {16, 16, 16, true, false},
               {30, 30, 30, true, true}, {35, 30, 30, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    Lives = c.lives;
    headless::ClearCallLog();
    DrawLivesIcons();
    EXPECT_EQ(CallLines("DrawImageRotated").size(), c.icons);
    EXPECT_EQ(Lives, c.livesAfter);
    EXPECT_EQ(Count(firstShip), c.icons > 0 ? 1 : 0);
    EXPECT_EQ(Count(sixteenth), c.inner ? 1 : 0);
    EXPECT_EQ(Count(thirtieth), c.top ? 1 : 0);
  }
}

TEST_F(HudTest, SidePanelsShowTheStagesPlateOnlyInAStage) {
  for (int stage = 1; stage <= 7; ++stage) {
    SCOPED_TRACE(stage);
    StageNo = stage;
    headless::ClearCallLog();
    DrawSidePanels();
    EXPECT_EQ(Count(Line("DrawBox 0 0 50 480 %d 1", MakeColour(0, 0, 0))), 1);
    EXPECT_EQ(Count(Line("DrawBox 530 0 640 480 %d 1", MakeColour(0, 0, 0))), 1);
    // The trailing space keeps "DrawImageRotated" lines out of the match.
    const std::vector<std::string> plates = CallLines("DrawImage ");
    if (stage <= 6) {
      char path[64];
      snprintf(path, sizeof path, "media\\ステージ名%s.bmp",
               (const char*[]){"１", "２", "３", "４", "５", "６"}[stage - 1]);
      EXPECT_EQ(plates, std::vector<std::string>{Line("DrawImage 532 0 %d 1", Image(path))});
    } else {
      EXPECT_TRUE(plates.empty());
    }
  }
}

// The readout counts the frames of a full second on the tick, plus the part
// of a frame the rest of the second stands for.
TEST_F(HudTest, FrameRateCountsTheLastFullSecond) {
  headless::AdvanceClock(5000);
  DrawFrameRate();  // a readout: the second starts here
  for (int frame = 0; frame < 60; ++frame) {
    headless::AdvanceClock(16);
    DrawFrameRate();  // 16 .. 960 ms into the second
  }
  headless::AdvanceClock(50);  // 1010 ms: (1000 - 960) x 100 / 50 = 80
  headless::ClearCallLog();
  DrawFrameRate();
  // Sixty whole frames fell inside the second, and the leftover 40 ms of a 50 ms frame adds 80
  // hundredths.
  EXPECT_STREQ(FpsText, "60.80fps");
  // Two black shadow copies are drawn first, then the grey text at (413,455).
  const std::vector<std::string> expected = {
      Line("DrawText 411 454 %d 0 60.80fps", MakeColour(0, 0, 0)),
      Line("DrawText 412 456 %d 0 60.80fps", MakeColour(0, 0, 0)),
      Line("DrawText 413 455 %d 0 60.80fps", MakeColour(215, 215, 215)),
  };
  EXPECT_EQ(DrawCalls(), expected);
}

}  // namespace
