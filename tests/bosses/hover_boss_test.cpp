#include "bosses/hover_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "bosses/boss_fixture.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace {

int LiveDebris() {
  int n = 0;
  for (const EntityRecord& d : DebrisParticles) n += d.i[EFFECT_LIFE] > 0;
  return n;
}

// Live bullets by kind.
std::map<int, int> BulletKinds() {
  std::map<int, int> kinds;
  for (const EntityRecord& b : EnemyBullets)
    if (b.i[REC_ACTIVE] != 0) ++kinds[b.i[BULLET_KIND]];
  return kinds;
}

class HoverBossTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetState();
  }

  // A fresh game standing at the boss: the warning banner running, nothing
  // on the field, the ship low on the left, out of the way.
  static void ResetState() {
    ClearItems();
    HoverBoss.f[HOVER_VX] = 0;
    HoverBoss.f[HOVER_VY] = 0;
    StandAtBossCall(3, 8300, ResetHoverBoss);
    PlayerX = 60;
    PlayerY = 450;
    Lives = 5;
    BulletRelease = 7;  // never reset by a game: whatever the last one left
  }

  // One update of the boss alone, then the frame counter moves on.
  static void Step() {
    UpdateHoverBoss();
    ++FrameCount;
  }

  // The tank armed and in battle at clock value c with the given hit points,
  // at its own size near the top of the field.
  static void PlaceInBattle(int c, int hp) {
    HoverBossFrame = c;
    HoverBoss.i[REC_ACTIVE] = hp;
    HoverBoss.i[HOVER_ARMED] = 1;
    HoverBoss.f[HOVER_SCALE] = 1.02f;
    HoverBoss.f[REC_X] = 290;
    HoverBoss.f[REC_Y] = 70;
    BossTimeLimit = 200;
  }

  // A flying shot of the player on the tank's centre.
  static void ShotOnTank(int slot, int power = 1) {
    EntityRecord& shot = PlayerShots[slot];
    shot.i[SHOT_POWER] = power;
    shot.f[REC_X] = HoverBoss.f[REC_X];
    shot.f[REC_Y] = HoverBoss.f[REC_Y];
  }
};

// ---- entry and the clock ----

TEST_F(HoverBossTest, EntrySwoopsTwiceAndClimbsToTheTopAtItsOwnSize) {
  struct Mark {
    int c;      // clock after the update
    float y;    // centre y from the entry table
    float scale;
  };
  // From y -200 and scale 2: down 2 a frame from c 6, 3 more from 61 and 101,
  // each extra step shrinking by 0.01; back up and larger over 131..159; the
  // second dive over 161..205; the climb over 206..299.
  const Mark marks[] = {
      {5, -200, 2.0f},  {6, -198, 2.0f},   {60, -90, 2.0f},   {100, 110, 1.60f},
      {130, 344, 1.02f}, {160, 290, 1.40f}, {205, 494, 1.02f}, {300, 104, 1.02f},
  };
  size_t next = 0;
  while (next < std::size(marks)) {
    Step();
    if (HoverBossFrame != marks[next].c) continue;
    EXPECT_FLOAT_EQ(HoverBoss.f[REC_Y], marks[next].y) << "clock " << HoverBossFrame;
    EXPECT_NEAR(HoverBoss.f[HOVER_SCALE], marks[next].scale, 1e-4) << "clock " << HoverBossFrame;
    ++next;
  }
  EXPECT_FLOAT_EQ(HoverBoss.f[REC_X], 280);  // no sideways move during the entry
}

TEST_F(HoverBossTest, ClockEventsEndTheWarningAndArmTheTankAt300) {
  // The warning banner ends on the update that starts with clock 230.
  for (int k = 0; k < 230; ++k) {
    Step();
    ASSERT_EQ(TransitionTimer, 500) << "update " << k;
  }
  Step();
  EXPECT_EQ(TransitionTimer, 3000);
  while (HoverBossFrame < 300) Step();
  EXPECT_EQ(HoverBoss.i[HOVER_ARMED], 0);
  EXPECT_EQ(BossTimeLimit, -1);
  EXPECT_EQ(BossDamage, 4);
  Step();  // the update that starts with the clock at 300
  EXPECT_EQ(HoverBoss.i[HOVER_ARMED], 1);
  EXPECT_EQ(BossTimeLimit, 300);
  EXPECT_EQ(BossDamage, 0);
}

TEST_F(HoverBossTest, TankHoldsTheScrollThenDrivesItUpToSixStepsAFrame) {
  // The tank's own share of the scroll, by the clock after the update; the
  // stage script adds one more every frame.
  auto expected = [](int c) {
    if (c < 160) return -1;
    int steps = 0;
    for (int from : {200, 230, 260, 290, 320}) steps += c > from;
    return steps;
  };
  for (int k = 0; k < 400; ++k) {
    const int before = StageTime;
    Step();
    ASSERT_EQ(StageTime - before, expected(HoverBossFrame)) << "clock " << HoverBossFrame;
  }
  // The steering keeps on through the phases and the death sequence.
  const struct {
    int c, hp;
  } later[] = {{1000, 1500}, {2000, 1000}, {4000, 300}, {6500, 0}};
  for (const auto& k : later) {
    PlaceInBattle(k.c, k.hp);
    const int before = StageTime;
    Step();
    EXPECT_EQ(StageTime - before, 5) << "clock " << k.c;
  }
}

TEST_F(HoverBossTest, ShotsPassAndTheBodyIsHarmlessUntilTheTankIsArmed) {
  struct Case {
    int c;   // clock before the update
    int hp;  // hit points after
    int flag;
  };
  const Case cases[] = {{250, 1850, 0}, {299, 1850, 0}, {300, 1848, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c);
    ResetState();
    HoverBossFrame = k.c;
    HoverBoss.f[REC_Y] = 100;
    HoverBoss.f[HOVER_SCALE] = 1.02f;
    // Two shots of power 1 on the centre; the ship under the body.
    ShotOnTank(0);
    ShotOnTank(1);
    PlayerX = HoverBoss.f[REC_X];
    PlayerY = HoverBoss.f[REC_Y] + 80;  // inside the 170 x 170 box, below the picture's middle
    Step();
    EXPECT_EQ(HoverBoss.i[REC_ACTIVE], k.hp);
    EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], k.hp == 1850 ? 1 : 0);
    EXPECT_EQ(PlayerHitFlag, k.flag);
  }
}

TEST_F(HoverBossTest, EachHitPaysOneGaugeStepAndAHitBeyondZeroCounts) {
  PlaceInBattle(5000, 3);
  ScoreGauge = 29;
  Score = 100;
  ShotOnTank(0, 2);
  ShotOnTank(1, 2);
  ShotOnTank(2, 2);
  Step();
  // The second shot takes it to -1; the third finds it dead and stays.
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], -1);
  EXPECT_EQ(PlayerShots[2].i[SHOT_POWER], 2);
  EXPECT_FLOAT_EQ(ScoreGauge, 31);
  EXPECT_EQ(Score, 104);  // int(100 + 30 / 15), then int(102 + 31 / 15)
  EXPECT_EQ(HoverBossFrame, 5001);  // the phase checks ran before the hits
  Step();
  EXPECT_EQ(HoverBossFrame, 6000);  // the death follows in the next frame
}

TEST_F(HoverBossTest, ShotDownInPhaseOneStartsPhaseTwoThenThreeAndTheDeathTogether) {
  PlaceInBattle(600, 1301);
  ShotOnTank(0, 1302);
  const int lives = Lives;
  Step();
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], -1);
  EXPECT_EQ(HoverBossFrame, 601);
  Step();
  EXPECT_EQ(HoverBossFrame, 1800);
  Step();
  EXPECT_EQ(HoverBossFrame, 6000);
  EXPECT_EQ(Lives - lives, 3);
}

TEST_F(HoverBossTest, BodyBoxIsTheUnscaledSquareAroundTheCentre) {
  struct Case {
    float dx, dy;
    int flag;
  };
  // The ship's box is 1 x 1: rammed while its centre lies strictly inside
  // the 170 x 170 box, whatever the draw scale.
  const Case cases[] = {{0, 0, 1}, {84, 0, 1}, {-84, 84, 1}, {85, 0, 0}, {0, -85, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << k.dx << " dy " << k.dy);
    ResetState();
    PlaceInBattle(320, 1850);
    HoverBoss.f[HOVER_SCALE] = 2.0f;
    HoverBoss.f[HOVER_VX] = 0;
    HoverBoss.f[HOVER_VY] = 0;
    HoverBossFrame = 310;  // armed but not yet roaming: the tank holds still
    PlayerX = 290 + k.dx;
    PlayerY = 70 + k.dy;
    Step();
    EXPECT_EQ(PlayerHitFlag, k.flag);
  }
}

// ---- phases ----

TEST_F(HoverBossTest, PhasesChangeAt1300And500HitPointsAndLoopInsideTheirWindows) {
  struct Case {
    int c, hp, expectedC;
    bool fieldCleared;  // the bullets became items
  };
  const Case cases[] = {
      {700, 1301, 701, false},   // phase 1 holds above 1300
      {700, 1300, 1800, true},   // phase 2
      {305, 1300, 1800, true},   // armed and idle counts as phase 1
      {1400, 1301, 320, false},  // phase 1 loop
      {1400, 1300, 1800, true},
      {2000, 501, 2001, false},  // phase 2 holds above 500
      {2000, 500, 3601, true},   // phase 3
      {700, 500, 1800, true},    // phase 2 starts; phase 3 waits for the next frame
      {3500, 501, 1900, false},  // phase 2 loop
      {5000, 1, 5001, false},    // phase 3 holds while alive
      {5410, 1, 3650, false},    // phase 3 loop
      {4000, 0, 6000, true},     // death
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c << " hp " << k.hp);
    ResetState();
    PlaceInBattle(k.c, k.hp);
    FireEnemyBullet(3, 100, 300, 0, 100);
    Step();
    EXPECT_EQ(HoverBossFrame, k.expectedC);
    if (k.fieldCleared) {
      EXPECT_GE(CountLiveItems(), 1);
      EXPECT_EQ(BulletKinds()[3], 0);
    } else {
      EXPECT_GE(CountLiveEnemyBullets(), 1);
      EXPECT_EQ(CountLiveItems(), 0);
    }
  }
}

TEST_F(HoverBossTest, PhaseStartsKnockTheTankOverAndSetItMoving) {
  PlaceInBattle(900, 1300);
  HoverBoss.f[HOVER_TILT] = -2;
  Step();
  ASSERT_EQ(HoverBossFrame, 1800);
  // Relaxing first (-1.95), then the start sets 1.0 and phase 2's first row
  // pushes it over by 0.3 at once.
  EXPECT_NEAR(HoverBoss.f[HOVER_TILT], 0.7f, 1e-6);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VX], 3);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VY], 5);
  EXPECT_EQ(HoverEraserAngleR, 0);
  EXPECT_EQ(HoverEraserAngleL, 0);
  EXPECT_GE(LiveDebris(), 1);

  HoverBoss.i[REC_ACTIVE] = 500;
  HoverBoss.f[HOVER_TILT] = 0;
  HoverBossFrame = 2100;
  Step();
  ASSERT_EQ(HoverBossFrame, 3601);
  EXPECT_NEAR(HoverBoss.f[HOVER_TILT], 3.0f, 4.0f);  // +3, and maybe a jolt of -4..4
}

TEST_F(HoverBossTest, PhaseOneLoopRestartsTheDoubledSidewaysMoveAndTheSweep) {
  struct Case {
    int c;          // clock before the update
    float factor;   // x moves vx x factor
  };
  const Case cases[] = {{320, 0.4f}, {548, 0.4f}, {549, 0.2f}, {700, 0.2f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c);
    ResetState();
    PlaceInBattle(k.c, 1500);
    HoverBoss.f[HOVER_VX] = 2;
    const float x0 = HoverBoss.f[REC_X];
    Step();
    const float vx = HoverBoss.f[HOVER_VX];  // the roaming rule may have changed it
    EXPECT_NEAR(HoverBoss.f[REC_X] - x0, vx * k.factor, 1e-4);
  }
  // From the loop back to 320 the trios sweep again from the ship's aim.
  ResetState();
  PlaceInBattle(1400, 1500);
  Step();
  ASSERT_EQ(HoverBossFrame, 320);
  FrameCount = 75;  // 6 x |15 - 30| + 270
  Step();
  EXPECT_EQ(HoverEraserAngleR, 360);
  EXPECT_EQ(HoverEraserAngleL, 360);
}

TEST_F(HoverBossTest, HoveringClimbsBackToY50AndJittersThere) {
  struct Case {
    float y, vy;  // before; vy as set by the rule
  };
  // vy = -3 below 60, 0 above; 3 under 50; -3 past 80.
  const Case cases[] = {{45, 3}, {50, -3}, {55, -3}, {59.9f, -3}, {60, 0}, {80, 0}, {81, -3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "y " << k.y);
    ResetState();
    PlaceInBattle(2000, 1000);
    HoverBoss.f[REC_Y] = k.y;
    HoverBoss.f[HOVER_VY] = 9;
    Step();
    EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VY], k.vy);
    EXPECT_NEAR(HoverBoss.f[REC_Y], k.y + k.vy * 0.2f, 1e-4);
  }
}

TEST_F(HoverBossTest, SweepingRunsBetweenX200And400) {
  PlaceInBattle(3700, 300);
  HoverBoss.f[REC_X] = 300;
  HoverBoss.f[REC_Y] = 60;
  HoverBoss.f[HOVER_VX] = 1;
  HoverBoss.f[HOVER_VY] = 0;
  float low = 1e9f, high = -1e9f;
  for (int k = 0; k < 600; ++k) {
    Step();
    low = std::min(low, HoverBoss.f[REC_X]);
    high = std::max(high, HoverBoss.f[REC_X]);
    ASSERT_FLOAT_EQ(std::fabs(HoverBoss.f[HOVER_VX]), 7);
  }
  EXPECT_NEAR(low, 200, 1.5);
  EXPECT_NEAR(high, 400, 1.5);
  // Down to 90 at 0.5 more each frame up to 4, then level.
  EXPECT_NEAR(HoverBoss.f[REC_Y], 90, 1);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VY], 0);
}

TEST_F(HoverBossTest, LidOpensAndClosesEveryPhaseTwoLoopAndPhaseThreeRaisesItTo50) {
  PlaceInBattle(1900, 1000);
  HoverLidLift = 0;
  int highest = 0;
  while (HoverBossFrame != 1900 || highest == 0) {
    Step();
    highest = std::max(highest, HoverLidLift);
    if (HoverBossFrame == 2000) {
      EXPECT_EQ(HoverLidLift, 48);
    }
  }
  EXPECT_EQ(highest, 48);
  EXPECT_EQ(HoverLidLift, 0);  // shut again at the loop

  HoverLidLift = 20;
  HoverBoss.i[REC_ACTIVE] = 500;
  HoverBossFrame = 2000;
  Step();  // phase 3 starts and its first frame raises the lid
  EXPECT_EQ(HoverLidLift, 21);
  for (int k = 0; k < 40; ++k) Step();
  EXPECT_EQ(HoverLidLift, 50);
}

// ---- bullet release and the fountains ----

TEST_F(HoverBossTest, EachPhaseTwoLoopHoldsAndReleasesTheWaitingBullets) {
  PlaceInBattle(2390, 1000);
  std::map<int, int> set;  // clock -> BulletRelease written that update
  for (int loop = 0; loop < 2; ++loop) {
    set.clear();
    do {
      BulletRelease = 9;  // see every write, even of an unchanged value
      Step();
      if (BulletRelease != 9) set[HoverBossFrame] = BulletRelease;
    } while (HoverBossFrame != 1900);
    const std::map<int, int> expected = {{2400, 0}, {2850, 1}, {3100, 2}};
    EXPECT_EQ(set, expected) << "loop " << loop;
    // Again from the loop's start.
    HoverBossFrame = 1900;
  }
}

TEST_F(HoverBossTest, PhaseThreeStartKeepsTheReleaseValueButClearsTheWaitingBullets) {
  PlaceInBattle(2449, 1000);
  BulletRelease = 0;  // as the loop set it at 2400
  Step();  // the fountains
  for (int k = 0; k < 200; ++k) {
    Step();
    UpdateEnemyBullets();
  }
  ASSERT_GT(BulletKinds()[61], 0);
  ASSERT_EQ(BulletRelease, 0);
  HoverBoss.i[REC_ACTIVE] = 500;
  Step();
  ASSERT_EQ(HoverBossFrame, 3601);
  EXPECT_EQ(BulletRelease, 0);
  EXPECT_EQ(BulletKinds()[61], 0);
  EXPECT_EQ(BulletKinds()[62], 0);
}

TEST_F(HoverBossTest, FountainsFanFrom288To432OnEachSide) {
  PlaceInBattle(2449, 1000);
  Step();
  ASSERT_EQ(HoverBossFrame, 2450);
  std::map<int, int> left, right;  // angle -> kind
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0) continue;
    const int angle = static_cast<int>(std::lround(b.f[BULLET_ANGLE]));
    // From the rear mini erasers themselves, (x -+ 70, y - 9).
    ASSERT_FLOAT_EQ(b.f[REC_Y], HoverBoss.f[REC_Y] - 9);
    if (b.f[REC_X] < HoverBoss.f[REC_X]) {
      ASSERT_FLOAT_EQ(b.f[REC_X], HoverBoss.f[REC_X] - 70);
      left[angle] = b.i[BULLET_KIND];
    } else {
      ASSERT_FLOAT_EQ(b.f[REC_X], HoverBoss.f[REC_X] + 70);
      right[angle] = b.i[BULLET_KIND];
    }
  }
  const std::map<int, int> fan = {{288, 59}, {306, 59}, {324, 60}, {342, 59}, {360, 59},
                                  {378, 59}, {396, 60}, {414, 59}, {432, 59}};
  EXPECT_EQ(left, fan);
  EXPECT_EQ(right, fan);
}

TEST_F(HoverBossTest, FountainOffspringWaitForTheReleaseValues) {
  // The ship far below; every held bullet's age shows whether it was let go.
  PlaceInBattle(2449, 100000);
  BulletRelease = 0;  // as the loop set it at 2400
  PlayerX = 290;
  PlayerY = 470;
  auto released = [](int kind) {
    int held = 0, going = 0;
    for (const EntityRecord& b : EnemyBullets) {
      // A halted bullet waits at age 139 (its kind turns each frame's step back).
      if (b.i[REC_ACTIVE] == 0 || b.i[BULLET_KIND] != kind || b.i[BULLET_AGE] < 139) continue;
      (b.i[BULLET_AGE] >= 150 ? going : held) += 1;
    }
    return std::pair<int, int>(held, going);
  };
  while (HoverBossFrame < 2849) {
    Step();
    UpdateEnemyBullets();
  }
  auto [held62, going62] = released(62);
  EXPECT_GT(held62, 0);
  EXPECT_EQ(going62, 0);
  EXPECT_EQ(released(61).second, 0);
  Step();  // 2850: the red ones go
  UpdateEnemyBullets();
  EXPECT_EQ(released(62).first, 0);
  EXPECT_GT(released(62).second, 0);
  auto [held61, going61] = released(61);
  EXPECT_GT(held61, 0);
  EXPECT_EQ(going61, 0);
  while (HoverBossFrame < 3100) {
    Step();
    UpdateEnemyBullets();
  }
  EXPECT_EQ(released(61).first, 0);
  EXPECT_GT(released(61).second, 0);
}

TEST_F(HoverBossTest, SpawnersAreSentFromTheRearErasersTowardTheLowerCorners) {
  PlaceInBattle(2309, 1000);
  Step();
  ASSERT_EQ(HoverBossFrame, 2310);
  // From L3 (x - 70, y - 9) and R3 (x + 70, y - 9) toward (50, 400) and
  // (530, 400): 360 - int(90 - atan2(dy, dx) x 180 / 3.1415).
  auto toward = [](float mx, float my, double tx, double ty) {
    return 360 - static_cast<int>(90.0 - std::atan2(ty - my, tx - mx) * 180.0 / 3.1415);
  };
  const float l = HoverBoss.f[REC_X] - 70, r = HoverBoss.f[REC_X] + 70;
  const float y = HoverBoss.f[REC_Y] - 9;
  struct Expected {
    int kind;
    float x;
    int angle;
  };
  const Expected expected[] = {
      {53, l, toward(l, y, 50, 400)},
      {54, r, toward(r, y, 50, 400)},
      {53, l, toward(l, y, 530, 400)},
      {54, r, toward(r, y, 530, 400)},
  };
  // From about (220, 61): 360 - int(90 - 116.6) = 386, down and to the left;
  // from about (360, 61) to the right: 360 - int(90 - 63.4) = 334.
  EXPECT_NEAR(expected[0].angle, 386, 1);
  EXPECT_NEAR(expected[3].angle, 334, 1);
  int k = 0;
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0 || b.i[BULLET_KIND] < 53) continue;
    ASSERT_LT(k, 4);
    EXPECT_EQ(b.i[BULLET_KIND], expected[k].kind);
    EXPECT_FLOAT_EQ(b.f[REC_X], expected[k].x);
    EXPECT_EQ(static_cast<int>(std::lround(b.f[BULLET_ANGLE])), expected[k].angle);
    ++k;
  }
  EXPECT_EQ(k, 4);
}

// ---- time limit ----

TEST_F(HoverBossTest, TimeOutDestroysTheTankThroughEveryPhaseStart) {
  struct Case {
    int c, hp;
    int firstC;  // clock after the time-out update
  };
  const Case cases[] = {{700, 1850, 1800}, {2500, 1000, 6000}, {4000, 400, 6000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c);
    ResetState();
    PlaceInBattle(k.c, k.hp);
    BossTimeLimit = 1;
    FrameCount = 600;  // a one-second tick
    const int lives = Lives;
    FireEnemyBullet(3, 100, 300, 0, 100);
    Step();
    EXPECT_EQ(HoverBoss.i[REC_ACTIVE], 0);
    EXPECT_EQ(BossTimeLimit, 0);
    EXPECT_EQ(HoverBossFrame, k.firstC);
    EXPECT_EQ(CountLiveEnemyBullets(), 0);
    while (HoverBossFrame < 6000) Step();
    EXPECT_EQ(HoverBossFrame, 6000);
    EXPECT_EQ(Lives - lives, 3);
  }
}

TEST_F(HoverBossTest, TickAfterADeathAtOneSecondStillRunsTheTimeOut) {
  PlaceInBattle(4000, 1);
  BossTimeLimit = 1;
  FrameCount = 30;
  ShotOnTank(0, 3);
  Step();  // shot to -2
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], -2);
  Step();  // the death starts
  ASSERT_EQ(HoverBossFrame, 6000);
  EXPECT_EQ(BossTimeLimit, 1);  // dead: no second is counted off
  while (FrameCount % 60 != 0) Step();
  ASSERT_GT(LiveDebris(), 0);
  Step();  // the tick
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], 0);
  EXPECT_EQ(BossTimeLimit, 0);
  // The time-out cleared the explosions; at most the frame's own new ones remain.
  EXPECT_LE(LiveDebris(), 3);
}

TEST_F(HoverBossTest, TimeLimitRunsOutAfter300TicksOfAnUntouchedTank) {
  int ticks = 0, last = BossTimeLimit;
  while (HoverBoss.i[REC_ACTIVE] > 0 && FrameCount < 30000) {
    Step();
    if (BossTimeLimit != last) {
      ++ticks;
      last = BossTimeLimit;
    }
  }
  // Armed on the update that starts at clock 300 (FrameCount 301); the ticks
  // fall on the multiples of 60 after clock 340: 360 for 299, ... 18300 for 0.
  EXPECT_EQ(FrameCount - 1, 18300);
  EXPECT_EQ(ticks, 301);
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(HoverBossFrame, 1800);
}

// ---- death ----

struct DeathRecord {
  int livesGained = 0;
  int bonusAt = -1;      // Score + 30000
  int flashAt = -1;      // FlashTimer set to 0
  int tallyAt = -1;      // ClearTimer set to 0
  int exitStartsAt = -1; // StageExitTimer 1
  int handOverAt = -1;   // StageNo 4, StageTime -60
  int bonus = 0;
};

// Runs from the update that starts the death to the hand-over to stage 4,
// counting frames from that update (frame 0).
DeathRecord RunToHandOver() {
  DeathRecord r;
  const int lives = Lives;
  UpdateHoverBoss();
  ++FrameCount;
  EXPECT_EQ(HoverBossFrame, 6000);
  r.livesGained = Lives - lives;
  const int score = Score;
  for (int frame = 1; frame <= 2000 && StageNo == 3; ++frame) {
    UpdateHoverBoss();
    ++FrameCount;
    if (r.bonusAt < 0 && Score != score) {
      r.bonusAt = frame;
      r.bonus = Score - score;
    }
    if (r.flashAt < 0 && FlashTimer == 0) r.flashAt = frame;
    if (r.tallyAt < 0 && ClearTimer == 0) r.tallyAt = frame;
    if (r.exitStartsAt < 0 && StageExitTimer == 1) r.exitStartsAt = frame;
    if (StageNo == 4) r.handOverAt = frame;
  }
  return r;
}

TEST_F(HoverBossTest, DeathPaysItsRewardsAndHandsOverToStage4) {
  PlaceInBattle(4500, 0);
  StageTime = 12000;
  const DeathRecord r = RunToHandOver();
  EXPECT_EQ(r.livesGained, 3);
  // 240 frames of explosions, then alpha falls by one a frame from 254:
  // 50 at frame 445, 30 at 465, 0 at 495, -800 at 1295; exit after 80.
  EXPECT_EQ(r.bonusAt, 445);
  EXPECT_EQ(r.bonus, 30000);
  EXPECT_EQ(r.flashAt, 465);
  EXPECT_EQ(r.tallyAt, 495);
  EXPECT_EQ(r.exitStartsAt, 1295);
  EXPECT_EQ(r.handOverAt, 1374);
  EXPECT_EQ(StageNo, 4);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
  EXPECT_EQ(Score, 30000);
  // The wreck drifted to the middle of the field and grew while fading out.
  EXPECT_NEAR(HoverBoss.f[REC_X], 290, 50);
  EXPECT_NEAR(HoverBoss.f[REC_Y], 240, 50);
  // It grows by 0.015 from the frame that starts at alpha 70 (426) on.
  EXPECT_NEAR(HoverBoss.f[HOVER_SCALE], 1.02f + 0.015f * (1374 - 425), 0.01);
}

TEST_F(HoverBossTest, WreckGrowsOnlyOnceFadedTo70) {
  PlaceInBattle(6100, 0);
  HoverBoss.i[HOVER_DEATH] = 300;
  HoverBoss.i[HOVER_ALPHA] = 72;
  const float s = HoverBoss.f[HOVER_SCALE];
  Step();  // 72 -> 71
  Step();  // 71 -> 70
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_SCALE], s);
  Step();  // grows at 70, then 69
  EXPECT_NEAR(HoverBoss.f[HOVER_SCALE], s + 0.015f, 1e-5);
}

// ---- reset ----

TEST_F(HoverBossTest, ResetGameWaitsTheTankAboveTheScreenWithItsLastVelocity) {
  PlaceInBattle(4000, 200);
  HoverBoss.f[HOVER_VX] = -7;
  HoverBoss.f[HOVER_VY] = 2.5f;
  HoverBoss.i[HOVER_ALPHA] = 40;
  HoverBoss.i[HOVER_DEATH] = 300;
  HoverBoss.f[HOVER_TILT] = 3;
  HoverLidLift = 50;
  HoverEraserAngleR = 12;
  HoverEraserAngleL = -12;
  StageTime = -60;
  ResetGame();
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], 1850);
  EXPECT_EQ(HoverBoss.i[REC_WIDTH], 170);
  EXPECT_EQ(HoverBoss.i[REC_HEIGHT], 170);
  EXPECT_FLOAT_EQ(HoverBoss.f[REC_X], 280);
  EXPECT_FLOAT_EQ(HoverBoss.f[REC_Y], -200);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_TILT], 0);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_SCALE], 2);
  EXPECT_EQ(HoverBoss.i[HOVER_DEATH], 0);
  EXPECT_EQ(HoverBoss.i[HOVER_ARMED], 0);
  EXPECT_EQ(HoverBoss.i[HOVER_ALPHA], 255);
  EXPECT_EQ(HoverBossFrame, 0);
  EXPECT_EQ(HoverLidLift, 0);
  EXPECT_EQ(HoverEraserAngleR, 0);
  EXPECT_EQ(HoverEraserAngleL, 0);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VX], -7);
  EXPECT_FLOAT_EQ(HoverBoss.f[HOVER_VY], 2.5f);
}

}  // namespace
