// The stage 3 schedule: the clock that moves first, what each row spawns and
// in which order where rows meet, the bonus waves that wait for the walker's
// end, and the music's start, fade and stops.
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/stage_scripts.h"
#include "shell/asset_loading.h"

namespace {

class Stage3ScriptTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(3);
  }

  // One frame of the script after StageTime `before`; the clock moves first.
  static void RunAfter(int before) {
    StageTime = before;
    RunStage3Script();
    EXPECT_EQ(StageTime, before + 1);
  }

  // What the frame at t spawns, into an empty pool.
  static std::vector<Spawn> SpawnsAt(int t) {
    ResetEnemySlots();
    RunAfter(t - 1);
    return Occupied();
  }
};

TEST_F(Stage3ScriptTest, TheClockMovesFirstSoAStartAtMinus60RunsMinus59) {
  StageTime = -60;
  RunStage3Script();
  EXPECT_EQ(StageTime, -59);
  EXPECT_TRUE(Occupied().empty());
  EXPECT_TRUE(SpawnsAt(39).empty());
  EXPECT_EQ(SpawnsAt(40).size(), 12u);  // the first eraser wall
  EXPECT_EQ(SpawnsAt(40).front(), (Spawn{0, 70, -80}));
  EXPECT_EQ(SpawnsAt(40).back(), (Spawn{0, 510, -80}));
}

TEST_F(Stage3ScriptTest, TheScheduleSpawnsEachKindAsOftenWithAndWithoutTheBonusWaves) {
  struct Case {
    int release;  // BulletRelease held at this value every frame
    std::map<int, int> counts;
  };
  // Erasers: walls 24 + 21, side pairs 26; bonus quartets at every multiple
  // of 70 from 2520 to 6370 (56). Small tanks: 11; bonus every multiple of
  // 200 from 2600 to 6200 (19). Mini erasers: 24 + four streams of 30 + 24.
  const Case cases[] = {
      {0, {{0, 71}, {11, 32}, {14, 4}, {17, 168}, {18, 1}, {19, 11}, {20, 2}, {21, 2}, {22, 5}}},
      {1, {{0, 71 + 4 * 56}, {11, 32}, {14, 4}, {17, 168}, {18, 1}, {19, 11 + 19}, {20, 2}, {21, 2}, {22, 5}}},
  };
  for (const Case& c : cases) {
    std::map<int, int> counts;
    std::map<int, int> first;
    int last = 0;
    for (int t = -59; t <= 9100; ++t) {
      BulletRelease = c.release;
      for (const Spawn& s : SpawnsAt(t)) {
        ++counts[s.kind];
        if (!first.count(s.kind)) first[s.kind] = t;
        last = t;
      }
    }
    EXPECT_EQ(counts, c.counts) << "BulletRelease " << c.release;
    EXPECT_EQ(first[20], 590);
    EXPECT_EQ(first[21], 2450);
    EXPECT_EQ(first[18], 2670);
    EXPECT_EQ(first[22], 6590);
    EXPECT_EQ(last, 8020);
  }
}

TEST_F(Stage3ScriptTest, RowsThatMeetSpawnInTheirOrder) {
  struct Case {
    int t, release;
    std::vector<Spawn> spawns;
  };
  const std::vector<Spawn> wall = {{0, 70, -50},  {0, 135, -50}, {0, 250, -50}, {0, 290, -50},
                                   {0, 330, -50}, {0, 445, -50}, {0, 510, -50}};
  std::vector<Spawn> at2100 = {{17, 330, -80}};  // the stream's tenth wave: one column
  at2100.insert(at2100.end(), wall.begin(), wall.end());
  at2100.push_back({19, 195, -60});
  at2100.push_back({19, 385, -60});
  std::vector<Spawn> at1540 = {{17, 330, -80}, {17, 170, -80}, {17, 490, -80}};
  for (int x = 150; x <= 430; x += 40) at1540.push_back({11, x, -80});
  const Case cases[] = {
      {590, 0, {{20, 410, -110}, {17, 230, -50}, {17, 270, -50}}},  // the sharpener first
      {1540, 0, at1540},
      {2100, 0, at2100},
      {2800, 1, {{19, 290, -60}, {0, 234, -110}, {0, 346, -110}, {0, 183, -110}, {0, 397, -110}}},
      {7140, 0, {{17, 330, -80}, {17, 170, -80}, {22, 95, -120}, {22, 485, -120}}},
      {7620, 0, {{17, 330, -80}, {19, 210, -45}, {19, 370, -45}, {17, 470, -50}}},  // the line last
      {7660, 0, {{17, 250, -80}}},
      {7750, 0, {{17, 70, -50}}},
      {7932, 0, {{17, 510, -50}}},
  };
  for (const Case& c : cases) {
    BulletRelease = c.release;
    EXPECT_EQ(SpawnsAt(c.t), c.spawns) << "t " << c.t;
  }
}

TEST_F(Stage3ScriptTest, BonusWavesRunOnlyInsideTheirWindow) {
  struct Case {
    int t;
    size_t spawns;
  };
  const Case cases[] = {
      {2450, 1},  // a multiple of 70, but before the window: only the blackboard eraser
      {2520, 4}, {2600, 1}, {6200, 1}, {6370, 4},
      {6400, 0},  // a multiple of 200, but no tank from 6300 on
      {6440, 0},  // a multiple of 70 after the window
  };
  for (const Case& c : cases) {
    BulletRelease = 1;
    EXPECT_EQ(SpawnsAt(c.t).size(), c.spawns) << "t " << c.t;
  }
  for (int t : {2520, 2600, 6370}) {
    BulletRelease = 0;
    EXPECT_TRUE(SpawnsAt(t).empty()) << "t " << t;
  }
}

TEST_F(Stage3ScriptTest, AReleaseLeftByStageTwoRunsBonusWavesUntilTheWalkerArrivesAndAfterItsEnd) {
  BulletRelease = 1;  // as stage 2 leaves it, beaten or not
  std::vector<int> quartets, tanks;
  int walkerAt = 0;
  StageTime = 2440;
  while (StageTime < 3200) {
    if (StageTime == 3005) BulletRelease = 1;  // the walker's collapse ends
    ResetEnemySlots();
    RunStage3Script();
    for (const Spawn& s : Occupied()) {
      if (s == Spawn{0, 234, -110}) quartets.push_back(StageTime);
      if (s == Spawn{19, 290, -60}) tanks.push_back(StageTime);
      if (s.kind == 18) walkerAt = StageTime;
    }
    if (StageTime == 2670) {
      EXPECT_EQ(BulletRelease, 0);  // the walker's arrival clears it
    }
  }
  EXPECT_EQ(walkerAt, 2670);
  EXPECT_EQ(quartets, (std::vector<int>{2520, 2590, 2660, 3010, 3080, 3150}));
  EXPECT_EQ(tanks, (std::vector<int>{2600, 3200}));
}

TEST_F(Stage3ScriptTest, MusicStartsAt50FadesFrom7901AndStopsAt8155AndAgainAt9000) {
  StartRecording({kStage3Track});
  ResetField(3);
  const std::string s = " " + std::to_string(AssetSound(kStage3Track));
  struct Case {
    int t;
    std::vector<std::string> calls;  // the sound calls of that frame, in order
  };
  const Case cases[] = {
      {49, {}},
      {50, {"PlaySound" + s + " 3 1"}},
      {51, {}},
      {7900, {}},
      {7901, {"SetSoundVolume 254" + s}},
      {8154, {"SetSoundVolume 1" + s}},
      {8155, {"SetSoundVolume 0" + s, "StopSound" + s, "SetSoundVolume 255" + s}},
      {8156, {"SetSoundVolume -1" + s}},
      {8999, {"SetSoundVolume -844" + s}},
      {9000, {"SetSoundVolume -845" + s, "StopSound" + s}},
      {9001, {"SetSoundVolume -846" + s}},
  };
  for (const Case& c : cases) {
    ResetEnemySlots();
    headless::ClearCallLog();
    RunAfter(c.t - 1);
    std::vector<std::string> sound;
    for (const std::string& line : headless::CallLog())
      if (line.find("Sound") != std::string::npos) sound.push_back(line);
    EXPECT_EQ(sound, c.calls) << "t " << c.t;
  }
}

}  // namespace
