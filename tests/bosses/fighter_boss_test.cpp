// The ruler fighter, driven one update at a time from states set up by hand:
// its clock windows and phase changes, the crash that pulls the scenery back,
// the turrets on their rails, the time limit, the death and its rewards.
#include "bosses/fighter_boss.h"
#include "bosses/tank_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/boss_fixture.h"
#include "enemies/enemy_fixture.h"
#include "player/player_ship.h"
#include "shell/stage_frame.h"

namespace {

const char* const kMusic = "media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3";
const char* const kFallen = "media\\文房具兵器陥落！.wav";
const char* const kBigBang = "media\\bigbang.mp3";

int LiveSmoke() {
  int n = 0;
  for (const EntityRecord& s : SmokePuffs) n += s.i[EFFECT_LIFE] > 0;
  return n;
}

int LiveDebris() {
  int n = 0;
  for (const EntityRecord& d : DebrisParticles) n += d.i[EFFECT_LIFE] > 0;
  return n;
}

class FighterBossTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetBattle();
  }

  // A fresh game above the clouds of stage 2, the warning banner running.
  static void ResetBattle() {
    ResetField(2);
    StandAtBossCall(2, 10500, ResetFighterBoss);
    Lives = 5;
  }

  // One update of the boss alone, then the frame counter moves on.
  static void Step() {
    UpdateFighterBoss();
    ++FrameCount;
  }

  // The armed fighter at clock value t with the given hit points, level in
  // the upper middle of the field, the ship far below.
  static void PlaceInBattle(int t, int hp) {
    FighterBossFrame = t;
    FighterBoss.i[REC_ACTIVE] = hp;
    FighterBoss.i[FIGHTER_ARMED] = 1;
    FighterBoss.f[REC_X] = 290;
    FighterBoss.f[REC_Y] = 90;
    FighterBoss.f[FIGHTER_VX] = 0;
    FighterBoss.f[FIGHTER_VY] = 0;
    FighterBoss.f[FIGHTER_HEADING] = 0;
    FighterBoss.f[FIGHTER_SCALE] = 1;
    BossTimeLimit = 200;
  }

  static void ShotOnBoss(int slot) { PlaceShot(slot, FighterBoss.f[REC_X], FighterBoss.f[REC_Y]); }

  static std::vector<int> ParamsOfKind(int kind) {
    std::vector<int> params;
    for (const Bullet& b : LiveBullets())
      if (b.kind == kind) params.push_back(b.param);
    return params;
  }
};

TEST_F(FighterBossTest, FliesInHarmlesslyAndIsArmedAt305) {
  for (int k = 0; k < 305; ++k) {
    ShotOnBoss(0);
    Step();
    ASSERT_EQ(FighterBoss.i[REC_ACTIVE], 2800) << "update " << k;
    ASSERT_EQ(PlayerShots[0].i[SHOT_POWER], 1) << "the shot passes through, update " << k;
    ASSERT_EQ(FighterBoss.i[FIGHTER_ARMED], 0);
    ASSERT_EQ(BossTimeLimit, -1);
    // The warning banner ends with the update at clock 200.
    ASSERT_EQ(TransitionTimer, k < 200 ? 500 : 3000) << "update " << k;
    if (k == 299) {
      // The approach leaves it level, facing down, at the top of the field.
      EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_HEADING], 0);
      EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_SCALE], 1);
      EXPECT_NEAR(FighterBoss.f[REC_X], 293.6, 0.01);
      EXPECT_FLOAT_EQ(FighterBoss.f[REC_Y], 72);
    }
  }
  EXPECT_FLOAT_EQ(ScoreGauge, 0);
  EXPECT_EQ(BossDamage, 4);

  ShotOnBoss(0);
  Step();  // clock 305: armed, and the shot hits in the same update
  EXPECT_EQ(FighterBoss.i[FIGHTER_ARMED], 1);
  EXPECT_EQ(BossTimeLimit, 300);
  EXPECT_EQ(BossDamage, 0);
  EXPECT_EQ(FighterBoss.i[REC_ACTIVE], 2799);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_FLOAT_EQ(ScoreGauge, 1);
}

TEST_F(FighterBossTest, FlyInStartsFarAwayAndIsPutBackInAtTheLowerRight) {
  for (int k = 0; k < 20; ++k) Step();
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_X], -50);  // waiting until clock 20
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_Y], 158);
  for (int k = 20; k < 209; ++k) Step();
  EXPECT_NEAR(FighterBoss.f[FIGHTER_SCALE], -0.2 + 189 * 0.006, 1e-4);
  Step();  // clock 209
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_X], 770);
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_Y], 465);
  EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_SCALE], 1);
  EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_VX], -8);
  EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_HEADING], -20);
}

TEST_F(FighterBossTest, PhasesChangeAt2000And500AndLoopInsideTheirWindows) {
  struct Case {
    int t, hp, expectedT;
    bool fieldCleared;  // the bullets became items
  };
  const Case cases[] = {
      {1000, 2001, 1001, false},  // phase 1 holds above 2000
      {1000, 2000, 1611, true},   // the crash
      {1600, 2001, 1601, false},
      {1601, 2001, 381, false},   // phase 1 replays; the opening fan does not
      {3000, 501, 3001, false},   // phase 2 holds above 500
      {3000, 500, 4101, true},    // the detach
      {3800, 501, 3801, false},
      {3801, 501, 1701, false},   // phase 2 replays
      {4650, 1, 4651, false},
      {4651, 1, 4201, false},     // phase 3 replays
      {4300, 0, 5601, true},      // death
      {1000, 500, 4101, true},    // crash and detach in one update
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.t << " hp " << c.hp);
    ResetBattle();
    PlaceInBattle(c.t, c.hp);
    FireEnemyBullet(3, 100, 100, 0, 100);
    Step();
    EXPECT_EQ(FighterBossFrame, c.expectedT);
    if (c.fieldCleared) {
      EXPECT_TRUE(LiveBullets().empty());
      EXPECT_GE(LiveItems(), 1);
    } else {
      EXPECT_FALSE(LiveBullets().empty());
      EXPECT_EQ(LiveItems(), 0);
    }
  }
}

TEST_F(FighterBossTest, LoopsSetTheTurretAnglesBack) {
  PlaceInBattle(3801, 501);
  FighterTurretA.angle = 200;
  FighterTurretB.angle = 100;
  Step();
  EXPECT_EQ(FighterTurretA.angle, 0);
  EXPECT_EQ(FighterTurretB.angle, 0);

  // At the end of phase 3 angles above 360 come down by 360, at most twice.
  PlaceInBattle(4651, 300);
  FighterTurretA.angle = 800;
  FighterTurretB.angle = 1200;
  Step();
  ASSERT_EQ(FighterBossFrame, 4201);
  EXPECT_EQ(FighterTurretA.angle, 80);
  EXPECT_EQ(FighterTurretB.angle, 480);
}

TEST_F(FighterBossTest, CrashPullsTheSceneryBackThenItRunsFaster) {
  PlaceInBattle(1000, 2000);
  FighterBoss.f[FIGHTER_HEADING] = 0;
  Step();
  ASSERT_EQ(FighterBossFrame, 1611);
  EXPECT_FLOAT_EQ(FighterBoss.f[FIGHTER_VY], 7);
  EXPECT_EQ(LiveDebris(), 3);  // the big blast and one at each wing tip

  // Over every six frames the crash takes 3, 1, 2, 2, 2, 1 (FrameCount % 6
  // from 0): one, or two on even frames, and one more on every third.
  FrameCount = 6;
  const int before = StageTime;
  float lowest = FighterBoss.f[REC_Y];
  for (int t = 1611; t <= 1689; ++t) {
    Step();
    lowest = std::max(lowest, FighterBoss.f[REC_Y]);
  }
  EXPECT_EQ(StageTime, before - 13 * 11 - 3);
  // It sinks from y 90 at 1.4 a frame until past 130, then brakes by 0.3 a
  // frame from vy 7.
  EXPECT_NEAR(lowest, 146.24, 0.01);

  // 1690..1700: the scenery goes its own pace.
  const int quiet = StageTime;
  for (int t = 1690; t <= 1700; ++t) Step();
  EXPECT_EQ(StageTime, quiet);

  // From 1701 on: one more, or two on even frames.
  ASSERT_EQ(FrameCount % 2, 0);
  const int fast = StageTime;
  for (int k = 0; k < 6; ++k) Step();
  EXPECT_EQ(StageTime, fast + 9);
}

TEST_F(FighterBossTest, TurretsShedAtTheDetachSettleOnTheEdges) {
  PlaceInBattle(3000, 500);
  Step();  // the turrets ride on their mounts this update, 80 out on either side
  ASSERT_EQ(FighterBossFrame, 4101);
  EXPECT_EQ(FighterTurretA.x, 210);
  EXPECT_EQ(FighterTurretB.x, 370);
  EXPECT_EQ(FighterTurretA.y, 90);
  while (FighterBossFrame < 4201) {
    Step();
    ResetPools();
  }
  // Each flew down 29 frames at 3 pixels and out to its edge.
  EXPECT_EQ(FighterTurretA.y, 90 + 87);
  EXPECT_EQ(FighterTurretB.y, 90 + 87);
  for (int k = 0; k < 100; ++k) {
    Step();
    ResetPools();
  }
  EXPECT_EQ(FighterTurretA.x, 50);
  EXPECT_EQ(FighterTurretB.x, 529);
}

TEST_F(FighterBossTest, TurretRailsClimbThreeAndSinkTwo) {
  struct Case {
    int vy, y, expectedY;
  };
  // int(vy x 0.8 + y) truncates toward zero.
  const Case cases[] = {{3, 200, 202},  {2, 200, 201},  {1, 200, 200},
                        {-1, 200, 199}, {-2, 200, 198}, {-3, 200, 197}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vy " << c.vy);
    ResetBattle();
    PlaceInBattle(4300, 300);
    FighterTurretA = {50, c.y, 0, c.vy};
    FighterTurretB = {529, c.y, 0, c.vy};
    Step();
    EXPECT_EQ(FighterTurretA.y, c.expectedY);
    EXPECT_EQ(FighterTurretB.y, c.expectedY);
  }

  // Over a long stretch they stay on their edges and inside the rails.
  ResetBattle();
  PlaceInBattle(4300, 300);
  FighterTurretA = {50, 200, 0, 3};
  FighterTurretB = {529, 200, 0, -3};
  int top = 1000, bottom = -1000;
  for (int k = 0; k < 1500; ++k) {
    Step();
    ResetPools();
    for (const FighterTurret* g : {&FighterTurretA, &FighterTurretB}) {
      top = std::min(top, g->y);
      bottom = std::max(bottom, g->y);
    }
  }
  EXPECT_GE(top, 27);
  EXPECT_LE(bottom, 452);
  EXPECT_LT(top, 60);  // they do roam the edges
  EXPECT_GT(bottom, 400);
  EXPECT_EQ(FighterTurretA.x, 50);
  EXPECT_EQ(FighterTurretB.x, 529);
}

TEST_F(FighterBossTest, AnglesAreFiredAsTheyStand) {
  struct Case {
    int t, hp, frameCount, kind;
    std::vector<int> params;
  };
  // Heading 0. The opening fan fires at t and 360 - t + 360; the crossing
  // sweeps at 820 - 3k and 620 + 3k (k = FrameCount % 66) and again with
  // (FrameCount + 100) % 66; at 2950 the turrets are set to 442 and 278.
  const Case cases[] = {
      {302, 2800, 1, 8, {302, 418}},
      {2300, 1500, 264, 8, {820, 620, 718, 722}},
      {2951, 1500, 1, 64, {442, 278}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.t);
    ResetBattle();
    PlaceInBattle(c.t - 1, c.hp);
    FrameCount = c.frameCount - 1;
    Step();  // the frame before: sets up the turrets at 2950
    ResetPools();
    FighterBossFrame = c.t;
    FighterBoss.f[FIGHTER_HEADING] = 0;
    Step();
    EXPECT_EQ(ParamsOfKind(c.kind), c.params);
  }
}

TEST_F(FighterBossTest, WingGunsAimWithoutAddingACircle) {
  struct Case {
    float playerX;
    bool negative;  // both computed angles below 0: the bullet is aimed anew
  };
  const Case cases[] = {{520, true}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at x " << c.playerX);
    ResetBattle();
    PlaceInBattle(1764, 1500);  // 1764 % 18 = 0, no other row fires
    PlayerX = c.playerX;
    PlayerY = 400;
    Step();
    const std::vector<int> params = ParamsOfKind(8);
    ASSERT_EQ(params.size(), 2u);
    for (const Bullet& b : LiveBullets()) {
      EXPECT_EQ(b.param < 0, c.negative) << b.param;
      // Either way the lead flies at the ship.
      const EntityRecord* rec = nullptr;
      for (const EntityRecord& e : EnemyBullets)
        if (e.i[REC_ACTIVE] && e.f[REC_X] == b.x && e.f[REC_Y] == b.y) rec = &e;
      ASSERT_NE(rec, nullptr);
      const double flight = std::atan2(rec->f[BULLET_VY], rec->f[BULLET_VX]);
      const double toShip = std::atan2(PlayerY - b.y, PlayerX - b.x);
      EXPECT_NEAR(flight, toShip, 0.03);
    }
  }
}

TEST_F(FighterBossTest, BodyRamsTheShipOnlyWhileArmedAndAlive) {
  struct Case {
    int armed, hp;
    float dx;  // ship's offset from the body centre
    int flag;
  };
  // The 400 x 120 box stays unrotated whatever the heading.
  const Case cases[] = {{1, 500, 0, 1},   {1, 500, 199, 1}, {1, 500, -199, 1},
                        {1, 500, 200, 0}, {0, 500, 0, 0},   {1, 0, 0, 0}};
  for (const Case& c : cases) {
    ResetBattle();
    FighterBossFrame = 10;  // still waiting: nothing moves
    FighterBoss.i[FIGHTER_ARMED] = c.armed;
    FighterBoss.i[REC_ACTIVE] = c.hp;
    FighterBoss.f[REC_X] = 290;
    FighterBoss.f[REC_Y] = 90;
    FighterBoss.f[FIGHTER_HEADING] = 30;
    PlayerX = 290 + c.dx;
    PlayerY = 90;
    Step();
    EXPECT_EQ(PlayerHitFlag, c.flag) << "armed " << c.armed << " hp " << c.hp << " dx " << c.dx;
  }
}

TEST_F(FighterBossTest, ShotsCostTheirPowerAndPayTheGaugeOnce) {
  PlaceInBattle(1000, 2500);
  ScoreGauge = 14;
  Score = 100;
  ShotOnBoss(0);
  ShotOnBoss(1);
  PlayerShots[1].i[SHOT_POWER] = 3;
  Step();
  EXPECT_EQ(FighterBoss.i[REC_ACTIVE], 2496);
  EXPECT_FLOAT_EQ(ScoreGauge, 16);
  EXPECT_EQ(Score, 102);  // int(100 + 15 / 15), then int(101 + 16 / 15)
  EXPECT_EQ(LiveShots(), 0);

  // A last point of damage takes it below 0; it dies in the next update.
  PlaceInBattle(4300, 2);
  PlaceShot(0, 290, 90);
  PlayerShots[0].i[SHOT_POWER] = 5;
  Step();
  EXPECT_EQ(FighterBoss.i[REC_ACTIVE], -3);
  EXPECT_EQ(FighterBossFrame, 4301);
  Step();
  EXPECT_EQ(FighterBossFrame, 5601);
}

// How a death plays out, counted from the update that starts it.
struct DeathRecord {
  int livesGained = 0;
  int bonusAt = -1;     // Score up by 30000
  int flashAt = -1;     // FlashTimer set to 0
  int tallyAt = -1;     // ClearTimer set to 0
  int handOverAt = -1;  // StageNo 3, StageTime -60
};

// Runs the boss until it has started dying and then handed over to stage 3.
DeathRecord RunToHandOver(int livesBefore) {
  DeathRecord r;
  for (int guard = 0; FighterBossFrame < 5601 && guard < 10; ++guard) {
    UpdateFighterBoss();
    ++FrameCount;
  }
  EXPECT_EQ(FighterBossFrame, 5601);
  r.livesGained = Lives - livesBefore;
  for (int frame = 1; frame <= 2000 && StageNo == 2; ++frame) {
    const int score = Score;
    UpdateFighterBoss();
    ++FrameCount;
    if (Score == score + 30000) r.bonusAt = frame;
    if (r.flashAt < 0 && FlashTimer == 0) r.flashAt = frame;
    if (r.tallyAt < 0 && ClearTimer == 0) r.tallyAt = frame;
    if (StageNo == 3) r.handOverAt = frame;
  }
  return r;
}

TEST_F(FighterBossTest, TimeOutDestroysTheFighterExactlyAsAKillDoes) {
  enum Way { kTimeOutPhaseOne, kTimeOutPhaseTwo, kTimeOutPhaseThree, kShotDown };
  struct Case {
    Way way;
    int t, hp;
  };
  const Case cases[] = {
      {kTimeOutPhaseOne, 1000, 2800},
      {kTimeOutPhaseTwo, 3000, 1500},
      {kTimeOutPhaseThree, 4300, 300},
      {kShotDown, 4300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "way " << c.way);
    ResetBattle();
    PlaceInBattle(c.t, c.hp);
    if (c.way == kShotDown) {
      ShotOnBoss(0);
    } else {
      BossTimeLimit = 1;
      FrameCount = 600;  // a one-second tick
    }
    const int lives = Lives;
    FireEnemyBullet(3, 100, 100, 0, 100);
    Step();
    EXPECT_LE(FighterBoss.i[REC_ACTIVE], 0);
    if (c.way != kShotDown) {
      // Every phase change and the death start run in this one update.
      EXPECT_EQ(FighterBossFrame, 5601);
      EXPECT_EQ(BossTimeLimit, 0);
      EXPECT_TRUE(LiveBullets().empty());
      EXPECT_GE(LiveItems(), 1);
    }
    const int limit = BossTimeLimit;
    const DeathRecord r = RunToHandOver(lives);
    EXPECT_EQ(r.livesGained, 3);
    EXPECT_EQ(r.bonusAt, 445);
    EXPECT_EQ(r.flashAt, 465);
    EXPECT_EQ(r.tallyAt, 495);
    EXPECT_EQ(r.handOverAt, 1374);
    EXPECT_EQ(StageTime, -60);
    EXPECT_EQ(StageExitTimer, 0);
    EXPECT_EQ(BossTimeLimit, limit);  // a dead boss's clock no longer counts
  }
}

TEST_F(FighterBossTest, TimeLimitCountsOnceASecondFromClock341) {
  PlaceInBattle(330, 2800);
  BossTimeLimit = 300;
  FrameCount = 50;
  for (int k = 0; k < 10; ++k) Step();  // clock 330..339, FrameCount 50..59
  ASSERT_EQ(FighterBossFrame, 340);
  Step();  // clock 340, FrameCount 60: not yet
  EXPECT_EQ(BossTimeLimit, 300);
  FrameCount = 120;
  Step();  // clock 341 on a tick
  EXPECT_EQ(BossTimeLimit, 299);
  Step();
  EXPECT_EQ(BossTimeLimit, 299);
}

TEST_F(FighterBossTest, DeathDriftsToTheMiddleAndFadesAfter240Frames) {
  PlaceInBattle(4300, 0);
  FighterBoss.f[REC_X] = 120;
  FighterBoss.f[REC_Y] = 60;
  Step();
  ASSERT_EQ(FighterBossFrame, 5601);
  const float x = FighterBoss.f[REC_X], y = FighterBoss.f[REC_Y];
  for (int frame = 1; frame <= 240; ++frame) Step();
  EXPECT_EQ(FighterBoss.i[FIGHTER_DEATH], 240);
  EXPECT_EQ(FighterBoss.i[FIGHTER_ALPHA], 255);
  // 229 frames of drift at one pixel (shudders aside).
  EXPECT_GT(FighterBoss.f[REC_X], x + 100);
  EXPECT_GT(FighterBoss.f[REC_Y], y + 100);
  Step();
  EXPECT_EQ(FighterBoss.i[FIGHTER_ALPHA], 254);
}

// The music and the defeat call, recorded.
class FighterBossSoundTest : public FighterBossTest {
 protected:
  void SetUp() override {
    FighterBossTest::SetUp();
    StartRecording({kMusic, kFallen, kBigBang});
    music_ = AssetSound(kMusic);
    fallen_ = AssetSound(kFallen);
    bigBang_ = AssetSound(kBigBang);
    ResetBattle();
  }

  // The music's volume settings in order, -1 for a stop.
  std::vector<int> MusicVolumes() const {
    std::vector<int> v;
    for (const std::string& line : headless::CallLog()) {
      int a = 0, b = 0;
      if (std::sscanf(line.c_str(), "SetSoundVolume %d %d", &a, &b) == 2 && b == music_)
        v.push_back(a);
      else if (std::sscanf(line.c_str(), "StopSound %d", &a) == 1 && a == music_)
        v.push_back(-1);
    }
    return v;
  }

  int Plays(SoundHandle sound, int mode) const {
    int n = 0;
    for (const std::string& line : headless::CallLog()) {
      int a = 0, b = 0, c = 0;
      if (std::sscanf(line.c_str(), "PlaySound %d %d %d", &a, &b, &c) == 3 && a == sound && b == mode)
        ++n;
    }
    return n;
  }

  SoundHandle music_ = -1, fallen_ = -1, bigBang_ = -1;
};

TEST_F(FighterBossSoundTest, MusicStartsAt120AndFadesWithTheWreck) {
  FighterBossFrame = 119;
  Step();
  EXPECT_EQ(Plays(music_, 3), 0);
  Step();
  EXPECT_EQ(Plays(music_, 3), 1);

  PlaceInBattle(5900, 0);
  FighterBoss.i[FIGHTER_DEATH] = 400;
  FighterBoss.i[FIGHTER_ALPHA] = 151;
  headless::ClearCallLog();
  while (FighterBoss.i[FIGHTER_ALPHA] > -1) Step();
  std::vector<int> expected;
  for (int alpha = 150; alpha >= 100; --alpha) expected.push_back((alpha - 100) * 255 / 50);
  expected.push_back(-1);   // stopped at alpha 50
  expected.push_back(255);  // and set back to full for its next use
  EXPECT_EQ(MusicVolumes(), expected);
  EXPECT_EQ(Plays(fallen_, 1), 1);
}

TEST_F(FighterBossSoundTest, BlastsComeEveryFrameAtAlpha70And69Only) {
  struct Case {
    int alpha;
    bool everyFrame;
  };
  // The second chance draws Rand(alpha - 70): always 0 for bounds 0 and -1,
  // next to never for lower bounds; above 70 it comes up one time in alpha - 69.
  const Case cases[] = {{80, false}, {70, true}, {69, true}, {68, false}, {56, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.alpha);
    PlaceInBattle(5700, 0);
    FighterBoss.i[FIGHTER_DEATH] = 100;  // not fading yet: alpha stays put
    FighterBoss.i[FIGHTER_ALPHA] = c.alpha;
    headless::ClearCallLog();
    const int frames = 60;
    for (int k = 0; k < frames; ++k) Step();
    const int blasts = Plays(bigBang_, 1);
    if (c.everyFrame)
      EXPECT_EQ(blasts, frames);
    else
      EXPECT_LT(blasts, frames / 2);
  }
}

TEST_F(FighterBossSoundTest, RoamingChoicesDrawOnWhileTheWreckBurns) {
  PlaceInBattle(5700, 0);
  FighterBoss.i[FIGHTER_DEATH] = 100;
  FighterBoss.f[REC_Y] = 240;  // in the middle already: no drift
  FighterBoss.f[FIGHTER_VX] = 3;
  headless::ClearCallLog();
  Step();
  const std::vector<std::string> draws = Calls("Rand");
  // Roaming steps 3 to 5 draw their chances first, in order, every frame.
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0], "80");
  EXPECT_EQ(std::count(draws.begin(), draws.end(), "60"), 1);
  EXPECT_GE(std::count(draws.begin(), draws.end(), "40"), 1);
  // The body itself no longer roams.
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_X], 290);
  EXPECT_FLOAT_EQ(FighterBoss.f[REC_Y], 240);
}

TEST_F(FighterBossSoundTest, TickAfterADeathStillTimesOut) {
  // Shot down with one second left: the wreck is burning.
  PlaceInBattle(5700, -3);
  FighterBoss.i[FIGHTER_DEATH] = 100;
  BossTimeLimit = 1;
  for (int k = 0; k < 40; ++k) SpawnSmoke(200, 200);
  FrameCount = 1201;  // no tick
  headless::ClearCallLog();
  Step();
  EXPECT_EQ(BossTimeLimit, 1);
  EXPECT_EQ(FighterBoss.i[REC_ACTIVE], -3);
  EXPECT_TRUE(MusicVolumes().empty());

  FrameCount = 1260;
  const int smoke = LiveSmoke();
  ASSERT_GE(smoke, 40);
  Step();
  // The tick still runs the time-out: hit points 0, the explosions swept
  // away with the bullets, and the music stopped at once.
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(FighterBoss.i[REC_ACTIVE], 0);
  EXPECT_LT(LiveSmoke(), 10);
  EXPECT_EQ(MusicVolumes(), std::vector<int>{-1});
}

TEST_F(FighterBossTest, StageFrameRunsTheBossAbove10000AndDrawsItsGauge) {
  StartRecording();
  struct Case {
    int stageTime, hp;
    bool runs;
    int gaugeTop;  // -1: no gauge
  };
  // Height hp x 1628 x 0.0001: 2800 gives 455.8 (top 12), 1400 gives 227.9 (top 240).
  const Case cases[] = {
      {10000, 2800, false, 12}, {10001, 2800, true, 12}, {10001, 1400, true, 240}, {10001, 0, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "StageTime " << c.stageTime << " hp " << c.hp);
    ResetBattle();
    ResetTankBoss();  // its gauge stays away
    PlaceInBattle(500, c.hp);
    StageTime = c.stageTime;
    headless::ClearCallLog();
    StageFrame();
    EXPECT_EQ(FighterBossFrame != 500, c.runs);
    // The gauge's red outline runs from its top to the bottom at 468.
    std::vector<int> tops;
    for (const std::string& box : Calls("DrawBox")) {
      int top = 0, colour = 0, filled = 0;
      char end = 0;
      if (std::sscanf(box.c_str(), "582 %d 628 468 %d %d%c", &top, &colour, &filled, &end) == 3 &&
          colour == MakeColour(255, 0, 0) && filled == 0)
        tops.push_back(top);
    }
    EXPECT_EQ(tops, c.gaugeTop < 0 ? std::vector<int>{} : std::vector<int>{c.gaugeTop});
  }
}

}  // namespace
