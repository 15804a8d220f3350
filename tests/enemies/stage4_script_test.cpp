// The stage 4 schedule: the clock that moves first, the rows in table order,
// the random rows, the bonus waves after the mid-boss, and the music's start.
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/stage_scripts.h"

namespace {

const char* const kStageTrack = "media\\QuillvaneOrijinalSoundTrack\\快進撃-Stage4-.mp3";

class Stage4ScriptTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(4);
  }

  // One frame of the script that ends with StageTime at t.
  static void RunTo(int t) {
    StageTime = t - 1;
    RunStage4Script();
    EXPECT_EQ(StageTime, t);
  }
};

TEST_F(Stage4ScriptTest, RowsThatMeetSpawnInTableOrder) {
  struct Case {
    int t;
    int bulletRelease;
    std::vector<Spawn> spawns;
  };
  const std::vector<Spawn> none;
  const Case cases[] = {
      {50, 0, none},
      {60, 0, {{17, 530, -80}, {17, 50, -80}}},
      {200, 0, {{8, 360, -40}, {8, 220, -40}, {0, 290, -80}}},
      {450, 0, {{8, 430, -40}, {8, 150, -40}, {17, 530, -80}, {17, 50, -80}, {0, 80, -80}, {0, 500, -80}}},
      {500, 0, {{8, 360, -40}, {8, 220, -40}, {2, 290, -80}}},
      {800, 0, {{25, 370, -40}}},
      {1100, 0, {{25, 210, -40}, {0, 80, -80}}},
      {1540, 0, {{0, 500, -80}, {17, 70, -50}}},
      {1550, 0, {{8, 430, -40}, {8, 150, -40}, {17, 110, -50}}},
      {1800, 0, {{24, 290, -40}}},
      {2100, 0, {{17, 230, -50}, {4, 290, -80}}},
      {2110, 0, {{17, 270, -50}, {17, 510, -50}}},
      {2170, 0, {{17, 510, -50}, {17, 270, -50}, {4, 100, -80}, {4, 480, -80}}},
      {2320, 0, {{7, 100, -80}, {7, 480, -80}, {7, 100, -80}, {7, 480, -80}}},
      {2700, 0, {{0, 270, -80}, {0, 310, -80}, {7, 40, -80}, {7, 540, -80}}},
      {3270, 1, {{23, 290, 800}}},
      {6300, 0, {{3, 290, -80}}},
      // The bonus wave comes before the pencil bundle.
      {6300, 1,
       {{0, 70, -80}, {0, 120, -80}, {0, 170, -80}, {0, 220, -80}, {0, 270, -80}, {0, 320, -80},
        {0, 370, -80}, {0, 420, -80}, {0, 470, -80}, {0, 520, -80}, {3, 290, -80}}},
      {6350, 1, none},
      {6450, 0, {{7, 290, -80}, {7, 290, -80}}},
      {6800, 0, {{1, 290, -80}}},
      {6900, 0, {{1, 390, -80}, {1, 289, -80}}},  // 289, not 290
      {7320, 0, {{7, 290, -80}, {8, 290, -40}}},
      {7460, 0, {{8, 500, -40}, {8, 80, -40}}},
      {9000, 0, {{7, 290, -80}}},
      {9040, 0, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " release " << c.bulletRelease);
    ResetField(4);
    BulletRelease = c.bulletRelease;
    RunTo(c.t);
    EXPECT_EQ(Occupied(), c.spawns);
  }
}

TEST_F(Stage4ScriptTest, RandomRowsDrawInTableOrder) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    // t 7840: a hopping eraser, a plain eraser at a random x (its own timer
    // is drawn as it is made), then a pencil at one of 80, 150, .., 500.
    Reseed(seed);
    const int x0 = 200 + Rand(180);
    Rand(50);
    const int x8 = 80 + 70 * Rand(6);
    Reseed(seed);
    ResetField(4);
    RunTo(7840);
    const std::vector<Spawn> expected = {{7, 290, -80}, {0, x0, -80}, {8, x8, -40}};
    EXPECT_EQ(Occupied(), expected) << "seed " << seed;
  }

  // t 7700: the row of eight and the random one make nine pencils.
  ResetField(4);
  RunTo(7700);
  const std::vector<Spawn> spawns = Occupied();
  ASSERT_EQ(spawns.size(), 9u);
  for (const Spawn& s : spawns) EXPECT_EQ(s.kind, 8);
}

TEST_F(Stage4ScriptTest, TheWholeScheduleWithTheBonusWavesFrom4000) {
  std::map<int, int> counts, firstTime;
  int lastSpawn = 0;
  StageTime = -60;
  while (StageTime < 9200) {
    ResetEnemySlots();
    // The mid-boss is gone from 4000 on.
    BulletRelease = StageTime + 1 >= 4000 ? 1 : 0;
    RunStage4Script();
    const int t = StageTime;
    for (const Spawn& s : Occupied()) {
      ++counts[s.kind];
      if (!firstTime.count(s.kind)) firstTime[s.kind] = t;
      lastSpawn = t;
    }
  }
  // Plain erasers: 3 + 6 + 16 + 15 + 2 x 7 + 23, and 47 bonus waves of ten
  // (every 50 from 4000 to 6300).
  EXPECT_EQ(counts[0], 77 + 470);
  EXPECT_EQ(counts[1], 7);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(counts[3], 1);
  EXPECT_EQ(counts[4], 3);
  // Hopping mini erasers: 4 x 10 + 2 x 7 + 36 + 8 + 48.
  EXPECT_EQ(counts[7], 146);
  // Mechanical pencils: 18 in the opening, 1 + 6 + 3 x 8 and 9 random ones.
  EXPECT_EQ(counts[8], 58);
  // Homing mini erasers: 15 pairs and four lines of twelve.
  EXPECT_EQ(counts[17], 78);
  EXPECT_EQ(counts[23], 1);
  EXPECT_EQ(counts[24], 1);
  EXPECT_EQ(counts[25], 2);
  EXPECT_EQ(counts.size(), 11u);  // no other kinds
  EXPECT_EQ(firstTime[17], 60);
  EXPECT_EQ(firstTime[0], 100);
  EXPECT_EQ(firstTime[8], 200);
  EXPECT_EQ(firstTime[7], 2320);
  EXPECT_EQ(firstTime[23], 3270);
  EXPECT_EQ(firstTime[1], 6800);
  EXPECT_EQ(lastSpawn, 9000);
}

TEST_F(Stage4ScriptTest, NoBonusWaveWhileTheMidBossLives) {
  // Its creation at 3270 clears the release; nothing sets it again while it lives.
  BulletRelease = 1;
  StageTime = 3260;
  int erasers = 0;
  while (StageTime < 6400) {
    ResetEnemySlots();
    RunStage4Script();
    for (const Spawn& s : Occupied()) erasers += s.kind == 0;
  }
  EXPECT_EQ(BulletRelease, 0);
  EXPECT_EQ(erasers, 0);
}

TEST_F(Stage4ScriptTest, TheStageTrackStartsAt50) {
  StartRecording({kStageTrack});
  const int track = AssetSound(kStageTrack);
  for (int t = 48; t <= 52; ++t) {
    headless::ClearCallLog();
    RunTo(t);
    std::vector<std::string> sound;
    for (const std::string& line : headless::CallLog())
      if (line.find("Sound") != std::string::npos) sound.push_back(line);
    if (t == 50) {
      EXPECT_EQ(sound, (std::vector<std::string>{"PlaySound " + std::to_string(track) + " 3 1",
                                                 "SetSoundVolume 255 " + std::to_string(track)}));
    } else {
      EXPECT_TRUE(sound.empty()) << "t " << t;
    }
  }
}

}  // namespace
