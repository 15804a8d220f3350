#include "stage/transitions.h"

#include "combat/enemy_bullets.h"
#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "stage/stage_fixture.h"

namespace {

class TransitionsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    StageNo = 1;
    StageTime = 100;
    StageExitTimer = 0;
    TransitionTimer = 3000;
    FrameCount = 0;
  }
  static std::string BlindRow(int y) { return Line("DrawLine 49 %d 531 %d %d 1", y, y, MakeColour(0, 0, 0)); }
  static std::string PanelRow(int y) { return Line("DrawLine 531 %d 641 %d %d 1", y, y, MakeColour(0, 0, 0)); }
  static int Warning(int cell) { return StripCell("media\\わーにんぐ.bmp", cell); }
};

TEST_F(TransitionsTest, OpeningWipeAtMinusSixtyCoversRowsBelowThreeHundred) {
  StageTime = -60;
  DrawStageWipes();
  // Rows with 10 b + 6 i < 300, each over the field and over the right panel.
  EXPECT_EQ(CallLines("DrawLine").size(), 2u * 467);
  const struct {
    int y;
    bool drawn;
  } rows[] = {
      {480, true},   // b 0, i 0
      {461, true},   // b 0, i 19
      {-5, true},    // b 24, i 5: 270
      {-9, true},    // b 24, i 9: 294
      {-10, false},  // b 24, i 10: 300
      {41, false},   // b 21, i 19: 324
      {181, true},   // b 14, i 19: 254
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Count(BlindRow(r.y)), r.drawn ? 1 : 0) << r.y;
    EXPECT_EQ(Count(PanelRow(r.y)), r.drawn ? 1 : 0) << r.y;
  }

  headless::ClearCallLog();
  StageTime = 0;
  DrawStageWipes();
  EXPECT_TRUE(CallLines("DrawLine").empty());
}

TEST_F(TransitionsTest, ClosingWipeIsFullyBlackFrom71) {
  StageTime = 500;
  StageExitTimer = 71;
  DrawStageWipes();
  EXPECT_EQ(CallLines("DrawLine").size(), 2u * 500);
  for (int y = 0; y < 500; ++y) ASSERT_EQ(Count(BlindRow(y)), 1) << y;

  headless::ClearCallLog();
  StageExitTimer = 70;
  DrawStageWipes();
  EXPECT_EQ(CallLines("DrawLine").size(), 2u * 499);
  EXPECT_EQ(Count(BlindRow(499)), 0);  // k 24, i 19: 354 is not below 350

  // Early on, only the top rows of the first blocks: 10 k + 6 i below 30.
  headless::ClearCallLog();
  StageExitTimer = 6;
  DrawStageWipes();
  EXPECT_EQ(CallLines("DrawLine").size(), 2u * 11);
  for (int y : {0, 4, 20, 23, 40, 41}) EXPECT_EQ(Count(BlindRow(y)), 1) << y;
  for (int y : {5, 24, 42, 60}) EXPECT_EQ(Count(BlindRow(y)), 0) << y;

  headless::ClearCallLog();
  StageExitTimer = 0;
  DrawStageWipes();
  EXPECT_TRUE(CallLines("DrawLine").empty());
}

// The warning from W = -30: the start sound once at -25, the opening slide
// up to 30, then the full banner with an alarm every 60 frames, and nothing
// drawn once idle from 2800. The long middle of the banner is skipped.
TEST_F(TransitionsTest, WarningPhasesFromStartToIdle) {
  const std::string catapult = Line("PlaySound %d 1 1", Sound("media\\出撃カタパルト.wav"));
  const std::string alarm = Line("PlaySound %d 1 1", Sound("media\\警告音.wav"));
  const int redField = MakeColour(255, 0, 0);
  std::vector<int> catapults, alarms;
  auto runFrames = [&](int from, int to) {
    TransitionTimer = from;
    for (int w = from; w < to; ++w) {
      ASSERT_EQ(TransitionTimer, w);
      headless::ClearCallLog();
      RunBossWarning();
      FrameCount += 1;
      if (Count(catapult) > 0) catapults.push_back(w);
      if (Count(alarm) > 0) alarms.push_back(w);
      const bool redShown = Count(Line("DrawBox 50 0 530 480 %d 1", redField)) > 0;
      EXPECT_EQ(redShown, w >= 31 && w < 2800) << w;
      EXPECT_EQ(DrawCalls().empty(), w >= 2800) << w;
    }
  };
  runFrames(-30, 130);
  runFrames(2750, 2810);
  EXPECT_EQ(catapults, std::vector<int>{-25});
  EXPECT_EQ(alarms, (std::vector<int>{60, 120, 2760}));
  EXPECT_EQ(TransitionTimer, 2810);
}

// Stage 4's warning starts at 0: no start sound, a half-length opening.
TEST_F(TransitionsTest, WarningFromZeroHasNoStartSound) {
  TransitionTimer = 0;
  for (int frame = 0; frame < 40; ++frame) RunBossWarning();
  EXPECT_EQ(CallLines("PlaySound").size(), 0u);
  EXPECT_EQ(TransitionTimer, 40);
}

TEST_F(TransitionsTest, OpeningSlideBringsTheRowsInFromBothSides) {
  const struct {
    int w, g;
  } cases[] = {{-30, 300}, {0, 150}, {27, 10}, {29, 0}, {30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    TransitionTimer = c.w;
    headless::ClearCallLog();
    RunBossWarning();
    const std::vector<std::string> expected = {
        Line("DrawImageRotated %d 153 1 0 %d 1 0", 290 + c.g, Warning(0)),
        Line("DrawImageRotated %d 180 1 0 %d 1 0", 290 - c.g, Warning(1)),
        Line("DrawImageRotated %d 207 1 0 %d 1 0", 290 + c.g, Warning(2)),
    };
    EXPECT_EQ(CallLines("DrawImageRotated"), expected);
    EXPECT_EQ(TransitionTimer, c.w + 1);
  }
}

TEST_F(TransitionsTest, FieldIsClearedAtTwentyFive) {
  for (int w : {24, 25}) {
    SCOPED_TRACE(w);
    Enemies[5].i[0] = 40;
    Enemies[5].i[13] = 3;
    EnemyBullets[7].i[0] = 1;
    TransitionTimer = w;
    RunBossWarning();
    if (w == 24) {
      EXPECT_EQ(Enemies[5].i[0], 40);
      EXPECT_EQ(EnemyBullets[7].i[0], 1);
    } else {
      EXPECT_EQ(Enemies[5].i[0], -100);
      EXPECT_EQ(Enemies[5].i[13], -1);
      EXPECT_EQ(EnemyBullets[7].i[0], 0);
    }
  }
}

// The middle row leads, the outer rows follow ten frames behind: in from the
// right over 5 frames, a shake at phases 50..60, out to the left after 65.
TEST_F(TransitionsTest, BannerRowsSlideHoldShakeAndLeave) {
  const struct {
    int w, middleX, outerX;
    bool middleShakes, outerShakes;
  } cases[] = {
      {71, 470, 290, false, false},   // middle 1, outer 61
      {72, 425, 290, false, false},   // middle 2, outer 62
      {100, 290, 290, false, false},  // middle 30, outer 20
      {125, 290, 290, true, false},   // middle 55, outer 45
      {136, 245, 290, false, true},   // middle 66, outer 56
      {139, 110, 290, false, true},   // middle 69, outer 59
      {141, 470, 290, false, false},  // middle 1, outer 61
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    TransitionTimer = c.w;
    headless::ClearCallLog();
    RunBossWarning();
    const std::vector<std::string> rows = CallLines("DrawImageRotated");
    ASSERT_EQ(rows.size(), 5u);  // two alert signs, then the three rows
    EXPECT_EQ(rows[2].rfind(Line("DrawImageRotated %d 180 1 ", c.middleX), 0), 0u) << rows[2];
    EXPECT_EQ(rows[3].rfind(Line("DrawImageRotated %d 153 1 ", c.outerX), 0), 0u) << rows[3];
    EXPECT_EQ(rows[4].rfind(Line("DrawImageRotated %d 207 1 ", c.outerX), 0), 0u) << rows[4];
    const size_t shakes = (c.middleShakes ? 1 : 0) + (c.outerShakes ? 2 : 0);
    EXPECT_EQ(CallLines("Rand 20").size(), shakes);
    EXPECT_EQ(TransitionTimer, c.w + 1);
  }
}

TEST_F(TransitionsTest, TitleVariantIsIdleAndSpansTheWholeScreen) {
  TransitionTimer = 3000;
  RunBossWarningFullScreen();
  EXPECT_EQ(TransitionTimer, 3001);
  EXPECT_TRUE(DrawCalls().empty());

  // Were it ever running, its red field would cover the screen, not the field.
  TransitionTimer = 100;
  FrameCount = 25;
  headless::ClearCallLog();
  RunBossWarningFullScreen();
  EXPECT_EQ(Count(Line("DrawBox 0 0 641 480 %d 1", MakeColour(255, 0, 0))), 1);
  headless::ClearCallLog();
  TransitionTimer = 100;
  RunBossWarning();
  EXPECT_EQ(Count(Line("DrawBox 50 0 530 480 %d 1", MakeColour(255, 0, 0))), 1);
}

TEST_F(TransitionsTest, BannerShowsThenFadesAndEveryStageHasOne) {
  const struct {
    int stage, t;
    std::vector<std::string> calls;
  } cases[] = {
      {1, 0, {Line("DrawImage 70 20 %d 1", Image("media\\ステージ１！.bmp")), "SetBlend 0 100"}},
      {6, 200, {Line("DrawImage 70 20 %d 1", Image("media\\ステージ６！.bmp")), "SetBlend 0 100"}},
      {3, 201, {"SetBlend 1 258", Line("DrawImage 70 20 %d 1", Image("media\\ステージ３！.bmp")), "SetBlend 0 100"}},
      {2, 329, {"SetBlend 1 2", Line("DrawImage 70 20 %d 1", Image("media\\ステージ２！.bmp")), "SetBlend 0 100"}},
      {2, 330, {}},
      {7, 0, {"SetBlend 0 100"}},  // the ending has no banner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.t);
    StageNo = c.stage;
    StageTime = c.t;
    headless::ClearCallLog();
    DrawStageBanner();
    EXPECT_EQ(DrawCalls(), c.calls);
  }
}

}  // namespace
