// The winged mid-boss of stage 4 (kind 23): its beam and flash, the climb,
// the three phases by its timer, and the burning fall that ends with three
// mini erasers and BulletRelease.
#include <map>
#include <string>
#include <vector>

#include "enemies/enemy_fixture.h"

namespace {

class WingedMidBossTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(4);
  }

  // The machine in its slot 0 with the given timer, standing at (290, y).
  static EntityRecord& PlaceMachine(int timer, float y = 130.0f) {
    EntityRecord& e = Place(23, 0, 290.0f, y);
    e.i[ENEMY_TIMER] = timer;
    return e;
  }

  static std::map<int, int> BulletsByKind() {
    std::map<int, int> n;
    for (const Bullet& b : LiveBullets()) n[b.kind] += 1;
    return n;
  }

  static int MediumItems() {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i) n += ItemActive[i] > 0 && ItemKind[i] == ITEM_MEDIUM;
    return n;
  }
};

TEST_F(WingedMidBossTest, CreationClearsBulletReleaseAndTheMachineRisesFromBelow) {
  BulletRelease = 2;
  SpawnEnemy(290, 800, 23);
  EXPECT_EQ(BulletRelease, 0);
  EntityRecord& e = Enemies[0];
  EXPECT_EQ(e.i[ENEMY_HP], 870);
  // Timer 0..30: the beam alone, the machine waits below the screen.
  for (int k = 0; k <= 30; ++k) EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[REC_Y], 800);
  EnemyFrame();  // 12 pixels a frame while below 270
  EXPECT_FLOAT_EQ(e.f[REC_Y], 788);
  // Slower in the bands above 270, 230, 190 and 150; it settles at 130.
  while (e.i[ENEMY_TIMER] < 300) EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[REC_Y], 130);
  EXPECT_FLOAT_EQ(e.f[REC_X], 290);
}

TEST_F(WingedMidBossTest, BeamGrowsThenWidensIntoAFlashThatFadesOut) {
  StartRecording();
  struct Case {
    int timer;           // before the frame (the drawing reads it first)
    std::string box;     // the DrawBox call, empty: none
    std::string blend;   // the last SetBlend before the box
  };
  const Case cases[] = {
      {0, "289 480 291 480 -1 1", "1 255"},
      {59, "289 480 291 8 -1 1", "1 255"},
      {60, "290 480 290 0 -1 1", "1 255"},
      {100, "130 480 450 0 -1 1", "1 255"},  // full strength at 100
      {101, "126 480 454 0 -1 1", "1 253"},
      {227, "-378 480 958 0 -1 1", "1 1"},
      {228, "-382 480 962 0 -1 1", "1 -1"},  // below 0 until 249 (clamped to 0)
      {249, "-466 480 1046 0 -1 1", "1 -43"},
      {250, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timer);
    PlaceMachine(c.timer);
    headless::ClearCallLog();
    EnemyFrame();
    std::string box, blendBeforeBox, lastBlend;
    for (const std::string& line : headless::CallLog()) {
      if (line.rfind("SetBlend ", 0) == 0) lastBlend = line.substr(9);
      if (line.rfind("DrawBox ", 0) == 0) {
        box = line.substr(8);
        blendBeforeBox = lastBlend;
      }
    }
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(blendBeforeBox, c.blend);
  }

  // A machine already burning shows no beam.
  EntityRecord& e = PlaceMachine(70);
  e.i[ENEMY_HP] = -40;
  headless::ClearCallLog();
  EnemyFrame();
  EXPECT_TRUE(Calls("DrawBox").empty());
  EXPECT_FALSE(Calls("DrawImageRotated").empty());
}

TEST_F(WingedMidBossTest, ThreePhasesFireByTheTimer) {
  struct Case {
    int timer;  // before the frame; the phases test the new value
    int frame;  // FrameCount
    std::map<int, int> bullets;
  };
  const Case cases[] = {
      {229, 5, {}},                      // 230: not yet
      {230, 5, {{2, 8}}},                // phase 1: eight spiral arms
      {230, 6, {}},                      // only when FrameCount % 5 = 0
      {878, 10, {{2, 8}}},
      {879, 10, {}},                     // 880: the pause
      {900, 5, {{3, 8}, {4, 8}}},        // phase 2: crossed double spirals
      {1349, 5, {}},
      {1449, 3, {}},                     // 1450: still the pause
      {1450, 3, {{52, 8}, {9, 8}}},      // phase 3, n = 1: aimed and fanned
      {1450, 4, {{9, 8}}},               // aimed shots only on FrameCount % 3 = 0
      {1459, 1, {{7, 6}}},               // n = 10: the glide starts, three from each side
      {1460, 1, {}},                     // n = 11: gliding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timer << " frame " << c.frame);
    ResetField(4);
    PlaceMachine(c.timer);
    FrameCount = c.frame;
    EnemyFrame();
    EXPECT_EQ(BulletsByKind(), c.bullets);
  }
}

TEST_F(WingedMidBossTest, SpiralArmsTurnWithTheRingAndDriftBackThreeDegreesAFrame) {
  EntityRecord& e = PlaceMachine(300);
  FrameCount = 5;
  EnemyFrame();
  // Ring angle 0: slot k fires at 45k - 15 + 360 from 24 below its ring point.
  std::vector<int> angles;
  for (const Bullet& b : LiveBullets()) angles.push_back(b.param);
  EXPECT_EQ(angles, (std::vector<int>{345, 390, 435, 480, 525, 570, 615, 660}));
  const Bullet first = LiveBullets()[0];
  EXPECT_FLOAT_EQ(first.x, 290);  // slot 0 sits below the body: (x, y + 40)
  EXPECT_FLOAT_EQ(first.y, 130 + 40 + 24);
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 2);  // +2 per active frame

  ResetPools();
  FrameCount = 10;
  EnemyFrame();
  // Angle 2 now, and 15 degrees further back: 45k + 2 - 30 + 360.
  EXPECT_EQ(LiveBullets()[0].param, 332);
}

TEST_F(WingedMidBossTest, PhaseThreeGlidesToARandomPointInTheUpperField) {
  EntityRecord& e = PlaceMachine(1459);  // n = 10 in the next frame
  for (int k = 0; k < 40; ++k) {
    EnemyFrame();
    ResetPools();
  }
  ASSERT_EQ(e.i[ENEMY_TIMER] % 50, 49);
  EXPECT_GE(e.f[REC_X], 89.9f);
  EXPECT_LE(e.f[REC_X], 490.1f);
  EXPECT_GE(e.f[REC_Y], 69.9f);
  EXPECT_LE(e.f[REC_Y], 110.1f);
}

TEST_F(WingedMidBossTest, ShotDownItBurnsFallsDropsItemsAndReleasesTheBonus) {
  EntityRecord& e = PlaceMachine(700);
  FireEnemyBullet(3, 100, 100, 0, 100);
  FireEnemyBullet(3, 120, 100, 0, 100);
  e.i[ENEMY_HP] = 0;  // shot down in the previous frame
  FrameCount = 1000;
  Score = 0;
  ScoreGauge = 0;
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_HP], -30);
  EXPECT_EQ(Score, 300);
  EXPECT_FLOAT_EQ(ScoreGauge, 2);
  // The frame's own spiral and the two old bullets became small items.
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(MediumItems(), 1);
  EXPECT_EQ(BulletRelease, 0);

  int frames = 1;  // frames of the fall, the death frame included
  int releaseFrame = -1;
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 400) {
    const int hpBefore = e.i[ENEMY_HP];
    const int fc = FrameCount;
    EnemyFrame();
    ++frames;
    if (releaseFrame < 0 && BulletRelease == 1) {
      releaseFrame = frames;
      EXPECT_EQ(hpBefore, -97);
      EXPECT_EQ(e.i[ENEMY_HP], -98);
      EXPECT_EQ(fc % 3, 0);
      int miniErasers = 0;
      for (const EntityRecord& s : Enemies) miniErasers += s.i[ENEMY_HP] > kEnemyFree && s.i[ENEMY_KIND] == 7;
      EXPECT_EQ(miniErasers, 3);
    }
  }
  // hp -30 to -100 at one per three frames; the death frame (FrameCount
  // 1000, 1000 % 3 = 1) lowers it first two frames later: 2 + 3 x 69 + 1.
  EXPECT_EQ(frames, 210);
  EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree);
  EXPECT_EQ(MediumItems(), 210);  // one medium item in every frame of the fall
  EXPECT_EQ(releaseFrame, 2 + 3 * 67 + 1);
  // It drifted to the centre line and sank.
  EXPECT_NEAR(e.f[REC_X], 290, 15);
  EXPECT_GT(e.f[REC_Y], 300);
}

TEST_F(WingedMidBossTest, AWreckAboveY490WouldBeFreedAtOnce) {
  // The fall only sinks, so this bound never holds in play; it stays the rule.
  EntityRecord& e = PlaceMachine(700, -495.0f);
  e.i[ENEMY_HP] = -40;
  FrameCount = 1;
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree);
}

}  // namespace
