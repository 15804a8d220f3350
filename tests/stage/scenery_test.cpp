#include "stage/scenery.h"

#include "bosses/fighter_boss.h"
#include "bosses/hover_boss.h"
#include "bosses/tank_boss.h"
#include "combat/entity_record.h"
#include "stage/stage_fixture.h"

namespace {

class SceneryTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    TransitionTimer = 3000;
    FrameCount = 0;
    ResetTankBoss();
  }
  // One scenery frame of `stage` at StageTime t, with a clean log.
  static void DrawAt(int stage, int t) {
    StageNo = stage;
    StageTime = t;
    headless::ClearCallLog();
    DrawStageScenery();
  }
  static std::string Picture(int x, int y, const char* path, int transparent) {
    return Line("DrawImage %d %d %d %d", x, y, Image(path), transparent);
  }
};

const char* const kFloor = "media\\フローリング.png";
const char* const kDeskTop = "media\\机(天板).png";
const char* const kDeskFront = "media\\机(正向).png";
const char* const kBackdrop = "media\\ステージ１背景。.png";

// The first frame after a hand-over: every layer sits partly above the
// screen, through the negative remainders.
TEST_F(SceneryTest, Stage1AtMinusSixtyPlacesEveryLayerWithNegativeRemainders) {
  DrawAt(1, -60);
  const std::vector<std::string> expected = {
      Picture(50, -240, kFloor, 0),
      Picture(50, -10, kFloor, 0),
      Picture(50, 220, kFloor, 0),
      Picture(50, -330, kDeskTop, 0),
      Picture(50, -600, kDeskTop, 0),
      Picture(50, -870, kDeskTop, 0),
      Picture(50, -60, kDeskFront, 1),
      Picture(50, -2560, "media\\ステージ１のマップ.png", 1),
  };
  EXPECT_EQ(CallLines("DrawImage"), expected);
}

TEST_F(SceneryTest, Stage1LateLayersAppearAtTheirTimes) {
  DrawAt(1, 7700);
  const std::vector<std::string> expected = {
      Picture(50, 7700 % 810 - 270, kDeskTop, 0),
      Picture(50, 7430 % 810 - 270, kDeskTop, 0),
      Picture(50, 7160 % 810 - 270, kDeskTop, 0),
      Picture(50, 7700, kDeskFront, 1),
      Picture(50, 7700 % 960 - 960, kBackdrop, 0),
      Picture(50, 7700 % 960, kBackdrop, 0),
      Picture(250, 850, "media\\背景・ノート2.png", 1),
      Picture(40, 830, "media\\背景・ノート3.png", 1),
      Picture(50, 5200, "media\\ステージ１のマップ.png", 1),
  };
  const std::vector<std::string> scenery = CallLines("DrawImage");
  ASSERT_GE(scenery.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(scenery.begin(), scenery.begin() + expected.size()), expected);
}

// The common floor of stages 2 to 6 at the first frame of a stage.
TEST_F(SceneryTest, CommonFloorOpensEveryLaterStage) {
  for (int stage = 2; stage <= 6; ++stage) {
    SCOPED_TRACE(stage);
    DrawAt(stage, -60);
    const std::vector<std::string> images = CallLines("DrawImage");
    ASSERT_GE(images.size(), 3u);
    EXPECT_EQ(images[0], Picture(50, -170, kFloor, 0));
    EXPECT_EQ(images[1], Picture(50, 290, kFloor, 0));
    EXPECT_EQ(images[2], Picture(50, 60, kFloor, 0));
  }
}

struct StepCase {
  int stage, before, after;
};

// Past the boss area's start the scroll runs faster; StageTime 6580 of stage
// 1 starts the warning instead and takes no extra step.
TEST_F(SceneryTest, ExtraStageTimeStepsOfStage1AndTheLastStage) {
  const StepCase cases[] = {
      {1, 6579, 6579}, {1, 6580, 6580}, {1, 6599, 6599}, {1, 6600, 6601}, {1, 6739, 6740},
      {1, 6740, 6742}, {1, 6999, 7002}, {1, 7000, 7003}, {6, 300, 300},   {6, 301, 302},
      {6, 689, 690},   {6, 690, 692},   {6, 1000, 1002}, {2, 7000, 7000}, {5, 6000, 6000},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " t " << c.before);
    DrawAt(c.stage, c.before);
    EXPECT_EQ(StageTime, c.after);
  }
}

struct WarningCase {
  int stage, t, timerBefore, timerAfter;
};

TEST_F(SceneryTest, WarningStartsAtEachStagesTime) {
  const WarningCase cases[] = {
      {1, 6580, 3000, -30}, {1, 6581, 3000, 3000}, {2, 9920, 2701, -30}, {2, 9920, 2700, 2700},
      {2, 9921, 3000, 3000}, {3, 8120, 3000, -30},  {3, 8121, 3000, 3000}, {4, 9180, 3000, 0},
      {4, 9179, 3000, 3000}, {5, 5101, 3000, 3000}, {6, 600, 3000, 3000},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " t " << c.t);
    TransitionTimer = c.timerBefore;
    DrawAt(c.stage, c.t);
    EXPECT_EQ(TransitionTimer, c.timerAfter);
  }
}

TEST_F(SceneryTest, Stage1BossStartsAfter6794) {
  DrawAt(1, 6794);
  EXPECT_EQ(TankBossFrame, 0);
  DrawAt(1, 6795);
  EXPECT_EQ(TankBossFrame, 1);
}

// A practice run of the stage 1 boss starts at 6540: with the script's own
// step the scroll still meets 6580 exactly, so the warning runs before the
// boss starts after 6794.
TEST_F(SceneryTest, Stage1BossPracticeMeetsTheWarningBeforeTheBoss) {
  StageNo = 1;
  StageTime = 6540;
  int warningAt = 0, bossAt = 0;
  for (int frame = 0; frame < 400 && bossAt == 0; ++frame) {
    StageTime += 1;  // the stage 1 script's step
    const int t = StageTime;
    DrawStageScenery();
    if (warningAt == 0 && TransitionTimer == -30) warningAt = t;
    if (TankBossFrame > 0) bossAt = t;
  }
  EXPECT_EQ(warningAt, 6580);
  EXPECT_GT(bossAt, 6794);
  EXPECT_LT(bossAt, 6800);
}

// Stage 3's passing desk is drawn under the boss, and over it once the boss is in play.
TEST_F(SceneryTest, Stage3DeskIsDrawnTwiceWhileTheBossIsInPlay) {
  const struct {
    int t, draws;
  } cases[] = {{8200, 0}, {8201, 1}, {8300, 1}, {8301, 2}, {9399, 2}, {9400, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // The hover tank between its swoops, when it neither holds nor drives the scroll.
    ResetHoverBoss();
    HoverBossFrame = 170;
    DrawAt(3, c.t);
    const std::string desk = Picture(50, static_cast<int>((c.t - 8240) * 1.5 - 300), kDeskFront, 1);
    EXPECT_EQ(Count(desk), c.draws);
  }
}

// The desk over the boss is drawn at the scroll the boss has just steered to.
TEST_F(SceneryTest, Stage3DeskOverTheBossFollowsTheSteeredScroll) {
  auto desk = [&](int t) { return Picture(50, static_cast<int>((t - 8240) * 1.5 - 300), kDeskFront, 1); };
  ResetHoverBoss();
  HoverBossFrame = 400;  // five steps a frame
  DrawAt(3, 8301);
  EXPECT_EQ(StageTime, 8306);
  EXPECT_EQ(Count(desk(8301)), 1);
  EXPECT_EQ(Count(desk(8306)), 1);
  ResetHoverBoss();  // waiting above the screen: holds the scroll back by one
  DrawAt(3, 8301);
  EXPECT_EQ(StageTime, 8300);
  EXPECT_EQ(Count(desk(8301)), 1);
  EXPECT_EQ(Count(desk(8300)), 0);  // no longer past 8300: drawn only under the boss
}

TEST_F(SceneryTest, LastStageStartsItsMusicAtThirty) {
  const std::string play =
      Line("PlaySound %d 3 1", Sound("media\\QuillvaneOrijinalSoundTrack\\殺戮殲滅鏖殺虐殺 -LastBoss-.mp3"));
  for (int t : {29, 30, 31}) {
    DrawAt(6, t);
    EXPECT_EQ(Count(play), t == 30 ? 1 : 0) << t;
  }
}

// The cloud banks of stage 2 fade in, hold and fade out by StageTime.
TEST_F(SceneryTest, Stage2CloudBlendsFollowTheirPhases) {
  const struct {
    int t;
    std::vector<std::string> blends;
  } cases[] = {
      {3899, {}},
      {4000, {"SetBlend 1 50", "SetBlend 0 100", "SetBlend 1 -100", "SetBlend 0 100"}},
      {4400, {"SetBlend 1 100", "SetBlend 0 100", "SetBlend 0 100"}},
      {7000,
       {"SetBlend 1 100", "SetBlend 0 100", "SetBlend 0 100", "SetBlend 1 100", "SetBlend 0 100",
        "SetBlend 1 255", "SetBlend 0 100"}},
      {7600, {"SetBlend 1 25", "SetBlend 0 100"}},
      // Above 10000 the ruler fighter follows the clouds: its body at two
      // thirds of its opacity, its overlay at full.
      {10300,
       {"SetBlend 1 33", "SetBlend 0 100", "SetBlend 1 50", "SetBlend 0 100", "SetBlend 1 170",
        "SetBlend 1 255", "SetBlend 0 100"}},
      {10800,
       {"SetBlend 1 100", "SetBlend 0 100", "SetBlend 0 100", "SetBlend 1 170", "SetBlend 1 255",
        "SetBlend 0 100"}},
  };
  ResetFighterBoss();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    DrawAt(2, c.t);
    EXPECT_EQ(CallLines("SetBlend"), c.blends);
  }
}

TEST_F(SceneryTest, CarrierUpperHalfShowsOnlyWithTheLidFullyOpen) {
  const float angles[3] = {0.0f, 90.0f, 180.0f};
  FrameCount = 0;  // bob = |0 - 4| = 4
  headless::ClearCallLog();
  DrawCarrierUpperHalf(200.7f, 100.2f, 3, angles);
  EXPECT_TRUE(CallLines("DrawImageRotated").empty());

  DrawCarrierUpperHalf(200.7f, 100.2f, 4, angles);
  const int turret = Image("media\\エンピツ削り.bmp");
  const std::vector<std::string> expected = {
      Line("DrawImageRotated 200 102 1 0 %d 1 0", Image("media\\航空母艦筆箱・開④上.png")),
      Line("DrawImageRotated 187 52 1 0 %d 1 0", turret),
      Line("DrawImageRotated 247 57 1 %g %d 1 0", static_cast<double>(DegToRad(90.0f)), turret),
      Line("DrawImageRotated 307 62 1 %g %d 1 0", static_cast<double>(DegToRad(180.0f)), turret),
  };
  EXPECT_EQ(CallLines("DrawImageRotated"), expected);
}

TEST_F(SceneryTest, SlashFlashRunsOutwardAndStopsAt600) {
  // At its start every streak within 30 pixels of the centre shows.
  FlashTimer = 0;
  headless::ClearCallLog();
  DrawSlashFlash();
  EXPECT_EQ(FlashTimer, 1);
  const int white = MakeColour(255, 255, 255);
  for (int d = 0; d < 30; ++d) {
    EXPECT_GE(Count(Line("DrawLine %d -1 %d 481 %d 1", 290 + d, 290 + d, white)), 1) << d;
    EXPECT_GE(Count(Line("DrawLine %d -1 %d 481 %d 1", 290 - d, 290 - d, white)), 1) << d;
  }
  EXPECT_EQ(Count("SetBlend 1 0"), 250);

  // Later only the streaks beyond F - 120 are candidates, and only they draw lots.
  FlashTimer = 200;
  headless::ClearCallLog();
  DrawSlashFlash();
  EXPECT_EQ(CallLines("Rand").size(), 169u);  // d = 81..249
  EXPECT_EQ(CallLines("Rand").front(), "Rand 719");  // |81 - 800|

  FlashTimer = 600;
  headless::ClearCallLog();
  DrawSlashFlash();
  EXPECT_EQ(FlashTimer, 600);
  EXPECT_TRUE(DrawCalls().empty());
}

// Fingerprints of whole scenery frames at chosen times of every stage,
// recorded from frames that were looked at: a layer that moves, appears at
// another time or changes its blending changes the fingerprint. The times
// stay clear of the bosses, whose own drawing is theirs to test.
TEST_F(SceneryTest, FramesMatchTheirRecordedFingerprints) {
  const struct {
    int stage, t;
    uint64_t hash;
  } frames[] = {
      {1, -60, 2809254515836691456ull},
      {1, 700, 7977447793520543331ull},
      {1, 2600, 14091044099317349967ull},
      {1, 6750, 4815824741349018200ull},
      {2, -60, 1733902463712831274ull},
      {2, 1000, 3579303252884104130ull},
      {2, 4200, 5452251736546225996ull},
      {2, 7300, 17580456404988633323ull},
      {2, 9990, 4894591145222448811ull},
      {3, -60, 2176097965712325816ull},
      {3, 500, 2431485297570132304ull},
      {3, 8250, 13689648020263632610ull},
      {4, -60, 8916041394457968534ull},
      {4, 300, 15041668769592662434ull},
      {4, 9000, 14594917496514736106ull},
      {5, -60, 7748561699185878870ull},
      {5, 2000, 11629090068588324791ull},
      {5, 5000, 10448564334225679709ull},
      {6, -60, 12338068310859716533ull},
      {6, 200, 1517654681904965649ull},
      {6, 700, 5167770070177633712ull},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(testing::Message() << "stage " << f.stage << " t " << f.t);
    DrawAt(f.stage, f.t);
    EXPECT_EQ(LogHash(), f.hash);
  }
}

}  // namespace
