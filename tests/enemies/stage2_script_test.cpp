// The stage 2 schedule: the clock that steps first and hurries past 10200,
// same-frame order of spawns, the bonus waves after the gunship, and the
// music's start, fade and stop.
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/stage_scripts.h"
#include "shell/asset_loading.h"

namespace {

class Stage2ScriptTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(2);
  }

  // One frame of the script started at StageTime s; returns the StageTime after it.
  static int RunFrom(int s) {
    StageTime = s;
    RunStage2Script();
    return StageTime;
  }

  // Runs the script from StageTime `from` until it reaches `to`, emptying the
  // slots every frame, and counts what it spawns by kind. `release` is
  // written into BulletRelease before every frame when not negative.
  static std::map<int, int> CountSpawns(int from, int to, int release, std::map<int, int>* firstTime = nullptr,
                                        int* lastSpawn = nullptr) {
    std::map<int, int> counts;
    StageTime = from;
    while (StageTime < to) {
      ResetEnemySlots();
      if (release >= 0) BulletRelease = release;
      RunStage2Script();
      for (const Spawn& s : Occupied()) {
        ++counts[s.kind];
        if (firstTime && !firstTime->count(s.kind)) (*firstTime)[s.kind] = StageTime;
        if (lastSpawn) *lastSpawn = StageTime;
      }
    }
    return counts;
  }
};

TEST_F(Stage2ScriptTest, TheClockStepsFirstAndHurriesOnAbove10200And10300) {
  struct Case {
    int start, after;
  };
  const Case cases[] = {
      {-60, -59},     {0, 1},         {10199, 10200}, {10200, 10202},
      {10298, 10300}, {10299, 10302}, {10301, 10304},
  };
  for (const Case& c : cases) {
    ResetEnemySlots();
    EXPECT_EQ(RunFrom(c.start), c.after) << "from " << c.start;
  }
  // Seen from a run: every second value above 10200, every third above 10300.
  StageTime = 10190;
  std::vector<int> seen;
  while (StageTime < 10320) {
    RunStage2Script();
    seen.push_back(StageTime);
  }
  EXPECT_EQ(std::vector<int>(seen.begin() + 9, seen.begin() + 14),
            (std::vector<int>{10200, 10202, 10204, 10206, 10208}));
  EXPECT_EQ(std::vector<int>(seen.end() - 4, seen.end()), (std::vector<int>{10312, 10315, 10318, 10321}));
}

TEST_F(Stage2ScriptTest, TheFirstColourEraserAfterTheHandOverComesAtZero) {
  StageTime = -60;
  int firstAt = -1000;
  while (StageTime < 10 && firstAt == -1000) {
    RunStage2Script();
    if (!Occupied().empty()) firstAt = StageTime;
  }
  EXPECT_EQ(firstAt, 0);  // t -60 is never seen: the first frame runs with -59
  ASSERT_EQ(Occupied().size(), 1u);
  EXPECT_EQ(Occupied()[0].kind, 11);
}

TEST_F(Stage2ScriptTest, RowsThatMeetSpawnInTheirOwnOrder) {
  struct Case {
    int t;
    std::vector<Spawn> spawns;
  };
  const Case cases[] = {
      {2500, {{14, -10, 70}, {5, 30, 30}}},
      {3250, {{17, 270, -50}, {5, 550, 30}, {5, 30, 30}}},  // the mini eraser first
      {3900, {{17, 70, -50}, {5, 550, 30}, {5, 30, 30}}},
      {3121, {}},
      {8060, {{4, 400, -150}, {17, 50, -50}, {17, 90, -50}}},
      {9260, {{15, 690, 220}, {5, 550, 30}}},
      {4210, {{15, -110, 220}, {15, 690, 220}}},
      {4720, {{13, -350, 500}}},
      {710, {{14, -170, 136}}},
      {8515, {{14, -90, 165}}},
      {2220, {{17, 70, -50}}},
  };
  for (const Case& c : cases) {
    ResetField(2);
    RunFrom(c.t - 1);
    EXPECT_EQ(Occupied(), c.spawns) << "t " << c.t;
  }
}

TEST_F(Stage2ScriptTest, TheWedgeOfTenPutsTwoErasersOnEachOfItsFirstThreePlaces) {
  RunFrom(1829);
  const std::vector<Spawn> expected = {
      {0, 65, -140},  {0, 105, -180}, {0, 145, -220}, {0, 65, -140}, {0, 105, -180},
      {0, 145, -220}, {0, 65, -180},  {0, 105, -220}, {0, 65, -260}, {0, 65, -300},
  };
  EXPECT_EQ(Occupied(), expected);
}

TEST_F(Stage2ScriptTest, TheScheduleSpawnsEachKindAsOften) {
  std::map<int, int> firstTime;
  int lastSpawn = 0;
  const std::map<int, int> counts = CountSpawns(-60, 10000, 0, &firstTime, &lastSpawn);
  const std::map<int, int> expected = {
      {0, 16 + 10 + 16},             // two wedges of sixteen, one of ten
      {4, 5},                        // the sharpeners at 8000..8120
      {5, 5 + 24 + 13 + 12},         // 2420..2500, twelve pairs, then singles from each side
      {11, 5 + 4},                   // t 0..240, then 4020..4200
      {13, 1},                       // the gunship
      {14, 4 + 4 + 1 + 1 + 4 + 3 + 1},
      {15, 5},
      {17, 10 + 12 + 12 + 12 + 16 + 16},
  };
  EXPECT_EQ(counts, expected);  // no kind 8: the gunship was never destroyed
  EXPECT_EQ(firstTime[13], 4720);
  EXPECT_EQ(firstTime[4], 8000);
  EXPECT_EQ(lastSpawn, 9540);
}

TEST_F(Stage2ScriptTest, BonusWavesRunOnlyOnceTheGunshipIsGone) {
  struct Case {
    int release;
    int pencils, miniErasers;
  };
  // Between 4901 and 7899: a pencil every 110 frames (4950 .. 7810), and ten
  // lines of eight (5100, 5400, .., 7800).
  for (const Case c : {Case{1, 27, 80}, Case{0, 0, 0}}) {
    ResetField(2);
    const std::map<int, int> counts = CountSpawns(4800, 8000, c.release);
    EXPECT_EQ(counts.count(8) ? counts.at(8) : 0, c.pencils) << "release " << c.release;
    EXPECT_EQ(counts.count(17) ? counts.at(17) : 0, c.miniErasers) << "release " << c.release;
    EXPECT_EQ(counts.size(), c.release ? 3u : 1u);  // kinds 4, 8 and 17, or only the sharpener at 8000
  }
}

TEST_F(Stage2ScriptTest, ABonusPencilComesBeforeTheLastEraserOfTheLineWhenTheyMeet) {
  Reseed(9);
  const int x = 110 + Rand(360);
  Reseed(9);
  ResetField(2);
  BulletRelease = 1;
  RunFrom(5169);  // 5170: a multiple of 110, and 5170 % 300 = 70
  const std::vector<Spawn> expected = {{8, x, -40}, {17, 440, -50}};
  EXPECT_EQ(Occupied(), expected);
}

TEST_F(Stage2ScriptTest, MusicStartsAt20FadesFrom9701AndStopsAt9955) {
  StartRecording({kStage2Track});
  const std::string s = " " + std::to_string(AssetSound(kStage2Track));
  struct Case {
    int t;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {19, {}},
      {20, {"PlaySound" + s + " 3 1"}},
      {21, {}},
      {9700, {}},
      {9701, {"SetSoundVolume 254" + s}},
      {9954, {"SetSoundVolume 1" + s}},
      {9955, {"StopSound" + s}},  // the volume is not set back here
      {9956, {}},
  };
  for (const Case& c : cases) {
    ResetField(2);
    headless::ClearCallLog();
    RunFrom(c.t - 1);
    std::vector<std::string> sound;
    for (const std::string& line : headless::CallLog())
      if (line.find("Sound") != std::string::npos) sound.push_back(line);
    EXPECT_EQ(sound, c.calls) << "t " << c.t;
  }
}

}  // namespace
