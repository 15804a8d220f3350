// The giant eraser's rules: the fly-by and the entry, when shots can hurt it,
// its patterns, the orbiting mini erasers, its form changes and its death.
#include "bosses/last_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_state.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace {

std::vector<const EntityRecord*> LiveBullets() {
  std::vector<const EntityRecord*> live;
  for (const EntityRecord& b : EnemyBullets)
    if (b.i[REC_ACTIVE] != 0) live.push_back(&b);
  return live;
}

int CountKind(int kind) {
  int n = 0;
  for (const EntityRecord* b : LiveBullets()) n += b->i[BULLET_KIND] == kind;
  return n;
}

int CountCalls(const char* name) {
  const std::string prefix = std::string(name) + " ";
  int n = 0;
  for (const std::string& line : headless::CallLog()) n += line.rfind(prefix, 0) == 0;
  return n;
}

class LastBossTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartAt(0);
  }

  // Restarts the platform with its clock at startMs, then a fresh game
  // standing in the last stage with the boss at its reset; the player was
  // last hit at startMs, msSinceHit ago.
  void StartAt(int startMs, int msSinceHit = 5000) {
    headless::Config config;
    config.recordCalls = true;
    config.startMs = startMs;
    StartHeadless(config);
    StandAtBossCall(6, 700, ResetLastBoss);
    Lives = 5;
    PlayerX = 290;
    PlayerY = 440;
    TransitionTimer = 3000;
    BossDamage = 0;
    LastHitMs = NowMs();
    headless::AdvanceClock(msSinceHit);
  }

  static void Step() {
    UpdateLastBoss();
    ++FrameCount;
  }

  // The boss at the top of the field in phase p (before the update), armed.
  static void Place(int p, int hp) {
    LastBossPhase = p;
    LastBoss.i[REC_ACTIVE] = hp;
    LastBoss.i[LAST_BOSS_ARMED] = 1;
    LastBoss.f[REC_X] = 290;
    LastBoss.f[REC_Y] = 55;
    LastBoss.f[LAST_BOSS_VX] = 0;
    LastBoss.f[LAST_BOSS_VY] = 0;
  }

  // A flying shot of the player on the boss's centre.
  static void ShotOnBoss(int slot) {
    EntityRecord& shot = PlayerShots[slot];
    shot.i[SHOT_POWER] = 1;
    shot.f[REC_X] = LastBoss.f[REC_X];
    shot.f[REC_Y] = LastBoss.f[REC_Y];
  }
};

TEST_F(LastBossTest, FlyByMovesUpAndRightThenReentersFromTheLeft) {
  struct Case {
    float x, y;    // before
    int phase;     // after
    float nx, ny;  // after
  };
  const Case cases[] = {
      {150, 600, 0, 154, 595},    // the reset position: 4 right, 5 up
      {247, 300, 0, 255, 295},    // past x 250: 4 more
      {200, 244, 0, 204, 234},    // above y 240: 5 more
      {672, 100, 0, 680, 90},     // x 680 is still the fly-by
      // Out at the top right: back in at (-40, 240) and the entry's first
      // step in the same update (+1 and 5 more, up by 8).
      {673, 100, 1, -34, 232},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.x << ", " << c.y);
    ResetLastBoss();
    LastBoss.f[REC_X] = c.x;
    LastBoss.f[REC_Y] = c.y;
    Step();
    EXPECT_EQ(LastBossPhase, c.phase);
    EXPECT_FLOAT_EQ(LastBoss.f[REC_X], c.nx);
    EXPECT_FLOAT_EQ(LastBoss.f[REC_Y], c.ny);
  }
}

TEST_F(LastBossTest, NothingButFlyingHappensInTheFlyBy) {
  StartAt(0, 100);  // the aura glows too: the player was just hit
  int frames = 0;
  while (LastBossPhase == 0 && frames < 500) {
    ShotOnBoss(frames % 18);
    Step();
    ++frames;
    ASSERT_EQ(LastBoss.i[REC_ACTIVE], 1500);
    ASSERT_EQ(LastBoss.i[LAST_BOSS_ARMED], 0);
  }
  EXPECT_EQ(LastBossPhase, 1);
  EXPECT_EQ(LastBossFrame, frames);
  for (int s = 0; s < kFlyingShotSlots; ++s) EXPECT_EQ(PlayerShots[s].i[SHOT_POWER], 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(ScoreGauge, 0);
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(PlayerHitFlag, 0);
}

TEST_F(LastBossTest, EntrySettlesAtX290AndTheBossIsArmedTwoFramesLater) {
  LastBossPhase = 1;
  LastBoss.f[REC_X] = -40;
  LastBoss.f[REC_Y] = 240;
  int frames = 0;
  while (LastBossPhase == 1 && frames < 1000) {
    ShotOnBoss(0);
    Step();
    ++frames;
  }
  // The update that finds x at 290 moves on to 15 and at once to 16.
  EXPECT_EQ(LastBossPhase, 16);
  EXPECT_FLOAT_EQ(LastBoss.f[REC_X], 290);
  EXPECT_FLOAT_EQ(LastBoss.f[REC_Y], 40);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 1) << "not armed yet";
  Step();
  EXPECT_EQ(LastBossPhase, 17);
  EXPECT_EQ(LastBoss.i[LAST_BOSS_ARMED], 1);
  // Armed in this update, and its shot test already counts.
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_EQ(LastBoss.i[REC_ACTIVE], 1499);
  // Phase 17 skips the drift; from 21 on the boss drifts.
  Step();
  Step();
  Step();
  EXPECT_EQ(LastBossPhase, 20);
  EXPECT_FLOAT_EQ(LastBoss.f[REC_X], 290);
  Step();
  EXPECT_FLOAT_EQ(LastBoss.f[REC_X], 290.2f);  // vx 2 from the reset
  EXPECT_FLOAT_EQ(LastBoss.f[REC_Y], 40.2f);
}

// The player's grace after a hit, measured on the wall clock: less than
// 2200 ms glows, more than 2200 ms lets shots hurt, exactly 2200 does neither.
TEST_F(LastBossTest, GraceGlowsAndBlocksDamageByTheWallClock) {
  struct Case {
    int startMs;    // the clock when the player was hit
    int elapsedMs;  // since then
    bool glows, hurts;
  };
  const int kNearWrap = 2147483647 - 1000;  // the 31-bit clock wraps 1001 ms later
  const Case cases[] = {
      {10000, 0, true, false},
      {10000, 2199, true, false},
      {10000, 2200, false, false},
      {10000, 2201, false, true},
      {10000, 60000, false, true},
      {kNearWrap, 999, true, false},   // not wrapped yet
      {kNearWrap, 1500, true, false},  // wrapped: NowMs is small again
      {kNearWrap, 2199, true, false},
      {kNearWrap, 2200, false, false},
      {kNearWrap, 2201, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hit at " << c.startMs << ", " << c.elapsedMs << " ms ago");
    StartAt(c.startMs, c.elapsedMs);
    ASSERT_EQ(MsSinceLastHit(), c.elapsedMs);
    Place(700, 1000);
    FrameCount = 2;  // even: the glow is drawn under the limbs and again over the body
    ScoreGauge = 14;
    Score = 100;
    ShotOnBoss(3);
    headless::ClearCallLog();
    Step();
    EXPECT_EQ(CountCalls("DrawCircle"), c.glows ? 8 : 0);
    EXPECT_EQ(LastBoss.i[REC_ACTIVE], c.hurts ? 999 : 1000);
    // Spent and paid either way: twice the gauge +2 and the gauge score.
    EXPECT_EQ(PlayerShots[3].i[SHOT_POWER], 0);
    EXPECT_FLOAT_EQ(ScoreGauge, 18);
    EXPECT_EQ(Score, 102);  // int(16 / 15), then int(18 / 15)
  }
}

TEST_F(LastBossTest, GlowOverTheBodyOnlyOnEvenFramesAndUnderTheLimbsWhileTheyShow) {
  struct Case {
    int frame, alpha, circles;
  };
  const Case cases[] = {{2, 255, 8}, {3, 255, 4}, {2, 21, 8}, {2, 20, 4}, {3, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " alpha " << c.alpha);
    StartAt(0, 100);
    Place(700, 1000);
    LastBoss.i[LAST_BOSS_ALPHA] = c.alpha;
    FrameCount = c.frame;
    headless::ClearCallLog();
    Step();
    EXPECT_EQ(CountCalls("DrawCircle"), c.circles);
  }
}

TEST_F(LastBossTest, ShotsHitOnlyTheFirstEighteenSlotsAndStopAtZeroHitPoints) {
  Place(700, 2);
  for (int slot : {0, 5, 9, 19}) ShotOnBoss(slot);
  Step();
  EXPECT_EQ(LastBoss.i[REC_ACTIVE], 0);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_EQ(PlayerShots[5].i[SHOT_POWER], 0);
  EXPECT_EQ(PlayerShots[9].i[SHOT_POWER], 1) << "the boss is down before this shot";
  EXPECT_EQ(PlayerShots[19].i[SHOT_POWER], 1) << "past the slots this boss scans";

  // Unarmed, a shot passes untouched and pays nothing.
  Place(700, 1000);
  LastBoss.i[LAST_BOSS_ARMED] = 0;
  ShotOnBoss(1);
  Score = 0;
  ScoreGauge = 30;
  Step();
  EXPECT_EQ(PlayerShots[1].i[SHOT_POWER], 1);
  EXPECT_EQ(LastBoss.i[REC_ACTIVE], 1000);
  EXPECT_EQ(Score, 0);
}

TEST_F(LastBossTest, TheBodyDoesNotHarmTheShip) {
  for (int phase : {0, 700, 3000}) {
    Place(phase, 1000);
    LastBoss.f[REC_X] = 290;
    LastBoss.f[REC_Y] = 300;
    PlayerX = 290;
    PlayerY = 300;
    PlayerHitFlag = 0;
    Step();
    EXPECT_EQ(PlayerHitFlag, 0) << "phase " << phase;
  }
}

// ---- patterns ----

struct Volley {
  int kind, count;
};

TEST_F(LastBossTest, FirstFormPatternsFireInTheirWindows) {
  struct Case {
    int p;      // phase after the update's clock step
    int frame;  // FrameCount
    std::vector<Volley> volleys;
  };
  const Case cases[] = {
      {30, 0, {}},
      // Sweep a at 0 and sweep b at 0 are below the 91..269 band: plain crumbs;
      // three side-reversing crumbs at 0, 0 and 360.
      {31, 0, {{2, 2}, {57, 3}, {58, 0}}},
      // a 100, b 150 inside the band: up-and-down crumbs; two wheels at 200, 160.
      {200, 50, {{2, 0}, {57, 2}, {58, 2}}},
      // Odd frame: sweep a rests; b 3 fires.
      {429, 1, {{2, 1}, {57, 0}, {58, 0}}},
      {430, 0, {}},
      {560, 40, {{55, 1}}},
      {860, 60, {{55, 1}}},
      {700, 41, {}},
      {861, 40, {}},
      {900, 8, {{1, 5}}},
      {1260, 9, {{1, 5}}},
      {1261, 8, {}},
      {1400, 0, {}},              // 1400 % 15 = 5: the wheels rest
      {1410, 0, {{8, 24}}},       // 1410 % 15 = 0
      {1864, 0, {{8, 0}}},        // past the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.p << " frame " << c.frame);
    ResetPools();
    Place(c.p - 1, 1000);
    FrameCount = c.frame;
    Step();
    ASSERT_EQ(LastBossPhase, c.p);
    if (c.volleys.empty()) {
      EXPECT_TRUE(LiveBullets().empty());
    }
    for (const Volley& v : c.volleys) EXPECT_EQ(CountKind(v.kind), v.count) << "kind " << v.kind;
  }
}

TEST_F(LastBossTest, SweepBulletsComeFromJustAboveTheCentreWithTheirAngles) {
  Place(199, 1000);
  FrameCount = 50;
  Step();
  const float x = LastBoss.f[REC_X], y = LastBoss.f[REC_Y];
  // a = 100, b = 150 (up-and-down crumbs); wheels 4 x 50 = 200 and 360 - 200.
  const int expected[][2] = {{58, 100}, {58, 150}, {57, 200}, {57, 160}};
  const auto live = LiveBullets();
  ASSERT_EQ(live.size(), 4u);
  for (size_t k = 0; k < live.size(); ++k) {
    const EntityRecord& b = *live[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(b.i[BULLET_KIND], expected[k][0]);
    EXPECT_EQ(b.i[BULLET_PARAM], expected[k][1]);
    EXPECT_FLOAT_EQ(b.f[REC_X], x);
    EXPECT_FLOAT_EQ(b.f[REC_Y], y - 10);
    EXPECT_EQ(b.i[REC_WIDTH], 5);
    const double a = expected[k][1] * 3.141592653589793 / 180;
    EXPECT_NEAR(b.f[BULLET_VX], -std::sin(a) * 0.5, 1e-6);
    EXPECT_NEAR(b.f[BULLET_VY], std::cos(a) * 0.5, 1e-6);
  }
}

TEST_F(LastBossTest, RandomCrumbsComeFromUnderBothArmsTheThirdBySideOfTheFrame) {
  for (int frame : {8, 9}) {
    SCOPED_TRACE(frame);
    ResetPools();
    Place(999, 1000);
    FrameCount = frame;
    Step();
    const float x = LastBoss.f[REC_X], y = LastBoss.f[REC_Y];
    const auto live = LiveBullets();
    ASSERT_EQ(live.size(), 5u);
    const float expectedX[5] = {x + 50, x - 50, x + 50, x - 50, frame % 2 == 0 ? x + 50 : x - 50};
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(live[k]->i[BULLET_KIND], 1);
      EXPECT_FLOAT_EQ(live[k]->f[REC_X], expectedX[k]);
      EXPECT_FLOAT_EQ(live[k]->f[REC_Y], y + 60);
      // An even angle 0..360 at speed 150 (kind 1 flies at 0.35 of it).
      const int a = live[k]->i[BULLET_PARAM];
      EXPECT_EQ(a % 2, 0);
      EXPECT_GE(a, 0);
      EXPECT_LE(a, 360);
      EXPECT_NEAR(std::hypot(live[k]->f[BULLET_VX], live[k]->f[BULLET_VY]), 0.35 * 1.5, 1e-5);
    }
  }
}

TEST_F(LastBossTest, TwinSpiralsTurnFasterAsThePatternGoesOn) {
  struct Case {
    int p, spiralBefore;
    int firstRight, firstLeft;  // angle of arm 0 from each pencil
    double factor;
    int spiralAfter;
  };
  const Case cases[] = {
      {1410, 0, 360, 360, 0.95, 0},        // before 1450 the wheels stand still
      {1411, 7, 362, 358, 0.96, 7},        // c = 7 / 3 = 2
      {1455, 3000, 640, 80, 0.95, 3001},   // c = (3000 % 1080) / 3 = 280
      {1500, 0, 360, 360, 0.95, 2},
      {1545, 0, 360, 360, 0.95, 3},
      {1560, 0, 360, 360, 0.95, 4},
      {1558, 0, 0, 0, 0, 4},               // 1558 % 15 = 13: no volley, still turning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.p);
    ResetPools();
    Place(c.p - 1, 1000);
    LastBossSpiral = c.spiralBefore;
    Step();
    EXPECT_EQ(LastBossSpiral, c.spiralAfter);
    const auto live = LiveBullets();
    if (c.factor == 0) {
      EXPECT_TRUE(live.empty());
      continue;
    }
    ASSERT_EQ(live.size(), 24u);
    const float x = LastBoss.f[REC_X], y = LastBoss.f[REC_Y];
    for (int i = 0; i < 12; ++i) {
      const EntityRecord& right = *live[2 * i];
      const EntityRecord& left = *live[2 * i + 1];
      EXPECT_EQ(right.i[BULLET_KIND], 8);
      EXPECT_EQ(right.i[BULLET_PARAM], c.firstRight + 30 * i);
      EXPECT_EQ(left.i[BULLET_PARAM], c.firstLeft + 30 * i);
      EXPECT_FLOAT_EQ(right.f[REC_X], x + 55);
      EXPECT_FLOAT_EQ(left.f[REC_X], x - 55);
      EXPECT_FLOAT_EQ(right.f[REC_Y], y + 93);
      EXPECT_EQ(right.i[REC_WIDTH], 9);
      EXPECT_NEAR(std::hypot(left.f[BULLET_VX], left.f[BULLET_VY]), c.factor, 1e-6);
    }
  }
}

// ---- form changes ----

TEST_F(LastBossTest, FormsChangeAt580AndZeroHitPointsAndLoopInTheirWindows) {
  struct Case {
    int p, hp;      // phase before the update
    int expected;   // after
    bool cleared;   // bullets became items
    int score;
  };
  const Case cases[] = {
      {699, 581, 700, false, 0},
      {699, 580, 2150, true, 0},
      {29, 100, 30, false, 0},       // before 31 no form change yet
      {1918, 581, 1919, false, 0},
      {1919, 581, 27, false, 0},     // the first form starts over
      {2999, 1, 3000, false, 0},
      {2999, 0, 6000, true, 50000},  // the defeat
      {3598, 1, 3599, false, 0},
      {3599, 1, 2600, false, 0},     // the second form starts over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.p << " hp " << c.hp);
    ResetPools();
    ClearItems();
    Score = 0;
    Place(c.p, c.hp);
    FrameCount = 7;  // no pattern fires on this frame
    FireEnemyBullet(3, 100, 300, 0, 100);
    Step();
    EXPECT_EQ(LastBossPhase, c.expected);
    EXPECT_EQ(Score, c.score);
    if (c.cleared) {
      EXPECT_TRUE(LiveBullets().empty());
      EXPECT_GE(CountLiveItems(), 1);
    } else {
      EXPECT_FALSE(LiveBullets().empty());
      EXPECT_EQ(CountLiveItems(), 0);
    }
  }
}

// ---- the mini erasers ----

TEST_F(LastBossTest, MiniErasersArriveOneByOneAndFireOnceTheyOrbit) {
  Place(2149, 580);
  const int orbitBefore = LastBossOrbit;
  ASSERT_EQ(orbitBefore, -360);
  FrameCount = 1;  // update n runs on FrameCount n
  int firstShotAt = -1;
  for (int n = 1; n <= 300 && firstShotAt < 0; ++n) {
    ResetPools();
    Step();
    if (!LiveBullets().empty()) firstShotAt = n;
  }
  // The sixth eraser (k = 5) is the first past 450 degrees: 300 - 360 + 2n > 450.
  EXPECT_EQ(firstShotAt, 256);
  EXPECT_EQ(LastBossOrbit, -360 + 2 * 256);

  // On a frame FrameCount % 4 == 0 it fires a kind 2, a placed kind 3 and a kind 4.
  // The erasers fire from where the boss was drawn, before it drifts.
  ResetPools();
  FrameCount = 400;
  const float x = LastBoss.f[REC_X], y = LastBoss.f[REC_Y];
  Step();
  const int o = 300 + LastBossOrbit;  // k = 5
  const float a = static_cast<float>(o * 3.141592653589793 / 180);
  const auto live = LiveBullets();
  ASSERT_EQ(live.size(), 3u);
  EXPECT_EQ(live[0]->i[BULLET_KIND], 2);
  const int64_t fc = 400;
  EXPECT_EQ(live[0]->i[BULLET_PARAM],
            o % 360 + 360 * (fc / 360) + 40 * (fc / 20) - 3 * fc + 740);
  EXPECT_EQ(live[1]->i[BULLET_KIND], 3);
  EXPECT_EQ(live[1]->i[BULLET_PARAM], o % 360 + 720);
  EXPECT_EQ(live[1]->i[REC_WIDTH], 7);
  EXPECT_NEAR(std::hypot(live[1]->f[BULLET_VX], live[1]->f[BULLET_VY]), 0.4, 1e-6);
  EXPECT_EQ(live[2]->i[BULLET_KIND], 4);
  EXPECT_EQ(live[2]->i[BULLET_PARAM], o % 360 - 4 * (400 % 90) + 720);
  for (const EntityRecord* b : live) {
    EXPECT_NEAR(b->f[REC_X], x - 95 * std::sin(a), 1e-3);
    EXPECT_NEAR(b->f[REC_Y], y + 80 * std::cos(a), 1e-3);
  }
  // On other even frames only the placed crumb, on odd frames nothing.
  ResetPools();
  Step();  // 401
  EXPECT_TRUE(LiveBullets().empty());
  Step();  // 402
  EXPECT_EQ(CountKind(3), 1);
  EXPECT_EQ(LiveBullets().size(), 1u);
}

TEST_F(LastBossTest, OrbitAngleIsComputedWithoutOverflowLateInALongSession) {
  Place(3000, 500);
  LastBossOrbit = 1000;
  FrameCount = 2147483640;  // % 4 == 0; three times this does not fit an int
  Step();
  const int64_t fc = 2147483640;
  int found = 0;
  for (const EntityRecord* b : LiveBullets()) {
    if (b->i[BULLET_KIND] != 2) continue;
    const int o = b->i[BULLET_PARAM];  // checked against every eraser's angle below
    bool matches = false;
    for (int k = 0; k < 6; ++k) {
      const int64_t ring = (60 * k + 1002) % 360;
      matches |= o == ring + 360 * (fc / 360) + 40 * (fc / 20) - 3 * fc + 740;
    }
    EXPECT_TRUE(matches) << o;
    ++found;
  }
  EXPECT_EQ(found, 6);
}

TEST_F(LastBossTest, OrbitCarriesOverTheSecondFormLoopAndFallsSilentAtTheDefeat) {
  Place(3599, 200);
  LastBossOrbit = 1234;
  Step();
  EXPECT_EQ(LastBossPhase, 2600);
  EXPECT_EQ(LastBossOrbit, 1236);

  // Beaten: the erasers still circle but fire no more.
  LastBoss.i[REC_ACTIVE] = 0;
  FrameCount = 400;
  Step();
  ASSERT_EQ(LastBossPhase, 6000);
  for (int k = 0; k < 20; ++k) {
    headless::ClearCallLog();
    Step();
    EXPECT_TRUE(LiveBullets().empty());
  }
  EXPECT_EQ(LastBossOrbit, 1236 + 2 * 21);
}

// ---- death ----

TEST_F(LastBossTest, DeathPaysTwiceFlashesAndHandsOverToTheEnding) {
  Place(2999, 0);
  const int lives = Lives;
  Step();  // the defeat, and the first frame of the death sequence
  ASSERT_EQ(LastBossPhase, 6000);
  EXPECT_EQ(Score, 50000);
  EXPECT_EQ(LastBoss.i[LAST_BOSS_DEATH], 1);

  int bonusAt = -1, flashAt = -1, wipeAt = -1, handOverAt = -1;
  for (int frame = 2; frame <= 2000 && StageNo == 6; ++frame) {
    const int score = Score;
    Step();
    if (Score == score + 30000) bonusAt = frame;
    if (flashAt < 0 && FlashTimer == 0) flashAt = frame;
    if (wipeAt < 0 && StageExitTimer == 1) wipeAt = frame;
    if (StageNo == 7) handOverAt = frame;
    // The battle line, the tally and the ships stay out of it.
    ASSERT_EQ(BossTimeLimit, -1);
    ASSERT_EQ(ClearTimer, 3000);
    ASSERT_EQ(Lives, lives);
  }
  // The limbs hold 240 frames, then fade one step a frame from 255.
  EXPECT_EQ(bonusAt, 240 + 205);     // alpha 50
  EXPECT_EQ(flashAt, 240 + 225);     // alpha 30
  EXPECT_EQ(wipeAt, 240 + 505);      // alpha -250
  EXPECT_EQ(handOverAt, 240 + 584);  // 80 frames of wipe
  EXPECT_EQ(Score, 80000);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
  // It sank to the middle of the field.
  EXPECT_NEAR(LastBoss.f[REC_X], 290, 15);
  EXPECT_NEAR(LastBoss.f[REC_Y], 240, 15);
}

}  // namespace
