// The stage 5 schedule: the interleaved mini eraser lines, how often each
// kind comes, the track's start and stop, the warning, and the eraser tank
// holding the clock.
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/stage_scripts.h"
#include "shell/asset_loading.h"

namespace {

class Stage5ScriptTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(5);
  }

  // One frame of the script that reaches t, with StageTime checked to step on.
  static void RunTo(int t) {
    StageTime = t - 1;
    RunStage5Script();
    EXPECT_EQ(StageTime, t);
  }
};

TEST_F(Stage5ScriptTest, MiniEraserLinesTakeTurnsByTheirStepAfterTheEmplacements) {
  struct Case {
    int t;
    std::vector<Spawn> expected;
  };
  const Case cases[] = {
      {1540, {{17, 70, -50}}},
      // The two emplacements first, then line 2 (i = 0), then line 1 (i = 6).
      {1600, {{14, 670, 50}, {14, -90, 50}, {17, 510, -50}, {17, 310, -50}}},
      // Line 4 (i = 0), line 3 (i = 4), line 2 (i = 7): two at x 230.
      {1670, {{17, 510, -50}, {17, 230, -50}, {17, 230, -50}}},
      {1700, {{14, 670, 50}, {14, -90, 50}, {17, 390, -50}, {17, 350, -50}, {17, 110, -50}}},
      {1780, {{17, 70, -50}}},  // the last of line 4
      {1790, {}},
  };
  for (const Case& c : cases) {
    ResetField(5);
    RunTo(c.t);
    EXPECT_EQ(Occupied(), c.expected) << "t " << c.t;
  }
}

TEST_F(Stage5ScriptTest, TheScheduleSpawnsEachKindAsOften) {
  std::map<int, int> counts;
  std::map<int, int> firstTime;
  int lastSpawn = 0;
  StageTime = -60;
  while (StageTime < 5200) {
    ResetEnemySlots();
    RunStage5Script();
    const int t = StageTime;
    for (const Spawn& s : Occupied()) {
      ++counts[s.kind];
      if (!firstTime.count(s.kind)) firstTime[s.kind] = t;
      lastSpawn = t;
    }
  }
  const std::map<int, int> expectedCounts = {
      {0, 21 + 12},  // three rows of seven, six pairs over 3360..3660
      {4, 5},  {7, 12 + 36}, {8, 4},  {10, 1}, {14, 4}, {15, 2},
      {17, 48 + 20},  // four lines of twelve, the rain 2283..2378
      {19, 2}, {20, 1}, {24, 1}, {26, 1}, {27, 2},
  };
  EXPECT_EQ(counts, expectedCounts);
  const std::map<int, int> expectedFirst = {
      {0, 400},   {4, 80},    {7, 3360},  {8, 2600},  {10, 2080}, {14, 1600}, {15, 850},
      {17, 1540}, {19, 560},  {20, 4300}, {24, 2420}, {26, 2800}, {27, 3920},
  };
  EXPECT_EQ(firstTime, expectedFirst);
  EXPECT_EQ(lastSpawn, 4300);
}

TEST_F(Stage5ScriptTest, TrackStartsAt50StopsAt5000AndTheWarningStartsAt5050) {
  StartRecording({kStage5Track});
  const std::string s = " " + std::to_string(AssetSound(kStage5Track));
  struct Case {
    int t;
    std::vector<std::string> calls;  // the sound calls of that frame, in order
    int transition;                  // TransitionTimer after the frame (3000 before)
  };
  const Case cases[] = {
      {49, {}, 3000},
      {50, {"PlaySound" + s + " 3 1"}, 3000},
      {51, {}, 3000},
      {4999, {}, 3000},
      {5000, {"StopSound" + s}, 3000},  // no fade, no volume change
      {5049, {}, 3000},
      {5050, {}, 0},
      {5051, {}, 3000},
  };
  for (const Case& c : cases) {
    ResetField(5);
    TransitionTimer = 3000;
    headless::ClearCallLog();
    RunTo(c.t);
    std::vector<std::string> sound;
    for (const std::string& line : headless::CallLog())
      if (line.find("Sound") != std::string::npos) sound.push_back(line);
    EXPECT_EQ(sound, c.calls) << "t " << c.t;
    EXPECT_EQ(TransitionTimer, c.transition) << "t " << c.t;
  }
}

TEST_F(Stage5ScriptTest, EraserTankHoldsTheClockBeforeTheMiniEraserRain) {
  StageTime = 2079;
  int frames = 0;
  for (; frames < 1200; ++frames) {
    RunStage5Script();
    EnemyFrame();
  }
  // Nothing is shooting it: the tank still fights, the clock waits below the
  // rain's first frame (2283) and no mini eraser has come.
  int tanks = 0, minis = 0;
  for (const EntityRecord& e : Enemies) {
    if (e.i[ENEMY_HP] <= kEnemyFree) continue;
    tanks += e.i[ENEMY_KIND] == 10;
    minis += e.i[ENEMY_KIND] == 17;
  }
  EXPECT_EQ(tanks, 1);
  EXPECT_EQ(minis, 0);
  EXPECT_GE(StageTime, 2270);
  EXPECT_LT(StageTime, 2283);
}

}  // namespace
