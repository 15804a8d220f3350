#include "bosses/jet_pencil_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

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

int LiveBullets(int kind = -1) {
  int n = 0;
  for (const EntityRecord& b : EnemyBullets)
    n += b.i[REC_ACTIVE] != 0 && (kind < 0 || b.i[BULLET_KIND] == kind);
  return n;
}

float& X() { return JetPencilBoss.f[REC_X]; }
float& Y() { return JetPencilBoss.f[REC_Y]; }
int& Hp() { return JetPencilBoss.i[REC_ACTIVE]; }

class JetPencilBossTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetState();
  }

  // A fresh game at the moment the boss is called: the warning banner
  // running, nothing on the field.
  static void ResetState() {
    ClearItems();
    StandAtBossCall(4, 9201, ResetJetPencilBoss);
    BulletTurnTarget = 0;
  }

  // One update of the boss alone, then the frame counter moves on.
  static void Step() {
    UpdateJetPencilBoss();
    ++FrameCount;
  }

  // The boss in battle with its clock at `frame` before the update, standing
  // still at the top of the field.
  static void PlaceInBattle(int frame, int hp) {
    JetPencilBossFrame = frame;
    Hp() = hp;
    X() = 290;
    Y() = 60;
    JetPencilBoss.i[JET_VULNERABLE] = 1;
    JetPencilWingGap = 0;
    JetPencilFrontGap = 0;
    JetPencilOrbitSize = 2.0f;
    BossTimeLimit = 100;
  }

  static void ShotOnBoss(int slot) {
    EntityRecord& shot = PlayerShots[slot];
    shot.i[SHOT_POWER] = 1;
    shot.f[REC_X] = X();
    shot.f[REC_Y] = Y();
  }
};

TEST_F(JetPencilBossTest, AssemblesOnTheWayUpDivesAndStandsAtTheTop) {
  for (int k = 0; k < 330; ++k) Step();
  // At 330 it reappears at (350, 620) and the later rules of that frame move
  // it on: x -1 -1 -1 (up to 400, up to 360, 200..450), y -1 -1.
  EXPECT_FLOAT_EQ(X(), 347);
  EXPECT_FLOAT_EQ(Y(), 618);
  // The parts have closed up: wings in, front parts in, nose pencils folded.
  EXPECT_EQ(JetPencilWingGap, 0);
  EXPECT_EQ(JetPencilFrontGap, 0);
  EXPECT_NEAR(JetPencilFold, 0.73, 0.005);
  EXPECT_GT(JetPencilOrbitSize, 0.85f);
  EXPECT_LE(JetPencilOrbitSize, 1.0f);
  EXPECT_EQ(JetPencilBoss.i[JET_VULNERABLE], 0);

  for (int k = 330; k < 560; ++k) Step();
  EXPECT_NEAR(X(), 361, 0.5);
  EXPECT_NEAR(Y(), 171, 0.5);
  EXPECT_EQ(JetPencilBoss.i[JET_VULNERABLE], 1);
  EXPECT_EQ(BossTimeLimit, 300);
  EXPECT_EQ(BossDamage, 0);
  // It stands there until its drift begins after 580.
  const float x = X(), y = Y();
  for (int k = 560; k < 580; ++k) Step();
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(JetPencilBossTest, ItsClockEndsTheWarningAndAddsAStepToStageTime) {
  for (int k = 0; k < 381; ++k) Step();
  EXPECT_EQ(TransitionTimer, 500);
  Step();  // the update that starts with the clock at 381
  EXPECT_EQ(TransitionTimer, 3000);
  for (int k = 382; k < 391; ++k) Step();
  EXPECT_EQ(StageTime, 9201);
  Step();  // clock 391
  EXPECT_EQ(StageTime, 9202);
  for (int k = 392; k < 400; ++k) Step();
  EXPECT_EQ(StageTime, 9210);

  // The extra step ends with the clock at 15999, deep in the death sequence.
  struct Case {
    int clock, step;
  };
  for (const Case& c : {Case{7600, 1}, Case{15999, 1}, Case{16000, 0}}) {
    JetPencilBossFrame = c.clock;
    Hp() = 0;
    StageTime = 9500;
    Step();
    EXPECT_EQ(StageTime, 9500 + c.step) << "clock " << c.clock;
  }
}

TEST_F(JetPencilBossTest, ShotsAndContactCountOnlyFromTheBattleOnAndWhileAlive) {
  struct Case {
    int frame, hp;
    bool hit;
  };
  const Case cases[] = {
      {548, 1600, false},  // clock 549: not yet vulnerable
      {549, 1600, true},   // clock 550: vulnerable in this very update
      {1000, 5, true},
      {7600, 0, false},  // beaten: shots pass, contact is harmless
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.frame << " hp " << c.hp);
    ResetState();
    JetPencilBossFrame = c.frame;
    Hp() = c.hp;
    JetPencilBoss.i[JET_VULNERABLE] = c.frame > 600 ? 1 : 0;
    X() = 361;
    Y() = 171;
    PlayerX = 361;
    PlayerY = 171;
    ScoreGauge = 14;
    ShotOnBoss(0);
    Step();
    EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], c.hit ? 0 : 1);
    EXPECT_EQ(Hp(), c.hit ? c.hp - 1 : c.hp);
    EXPECT_EQ(PlayerHitFlag, c.hit ? 1 : 0);
    // A hit pays the gauge step twice: int(15 / 15), then int(1 + 16 / 15).
    EXPECT_EQ(Score, c.hit ? 2 : 0);
    EXPECT_FLOAT_EQ(ScoreGauge, c.hit ? 16 : 14);
  }
}

TEST_F(JetPencilBossTest, FormsChangeAt900And400AndLoopInsideTheirWindows) {
  struct Case {
    int frame, hp;      // before the update
    int newFrame, newHp;
    float size;         // the ellipse after the update (-1: not checked)
    bool fieldCleared;
  };
  const Case cases[] = {
      {1000, 901, 1001, 901, -1, false},
      {1000, 900, 3530, 900, 3.0f, true},  // second form
      {3480, 901, 660, 901, 2.0f, false},  // first form loop
      {4000, 401, 4001, 401, -1, false},
      {4000, 400, 6000, 400, -1, true},    // third form (it runs from this update)
      {5550, 700, 3600, 550, 3.0f, false},  // second form loop at a cost of 150
      {5550, 401, 3600, 251, 3.0f, false},
      {6850, 1, 6500, 1, -1, false},       // third form loop
      {6200, 0, 7500, 0, -1, true},        // defeat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.frame << " hp " << c.hp);
    ResetState();
    PlaceInBattle(c.frame, c.hp);
    FrameCount = 1;  // odd: no bullets of the forms' own in this update
    FireEnemyBullet(3, 100, 100, 0, 100);
    Step();
    EXPECT_EQ(JetPencilBossFrame, c.newFrame);
    EXPECT_EQ(Hp(), c.newHp);
    if (c.size > 0) {
      EXPECT_FLOAT_EQ(JetPencilOrbitSize, c.size);
    }
    if (c.fieldCleared) {
      EXPECT_EQ(LiveBullets(3), 0);
      EXPECT_GE(CountLiveItems(), 1);
    } else {
      EXPECT_EQ(LiveBullets(3), 1);
      EXPECT_EQ(CountLiveItems(), 0);
    }
  }
}

TEST_F(JetPencilBossTest, SecondFormEndsAfterAtMostFourLoopsWithoutAHit) {
  PlaceInBattle(3529, 900);
  BossTimeLimit = 300;  // more than the four loops take
  PlayerX = 60;
  PlayerY = 450;
  int loops = 0;
  int guard = 0;
  while (JetPencilBossFrame < 6000 && guard++ < 12000) {
    const int clock = JetPencilBossFrame;
    Step();
    ResetPools();  // nothing here reads the bullets; keep the pool light
    if (clock == 5550) {  // the loop back to 3600
      ++loops;
      EXPECT_EQ(JetPencilBossFrame, 3600);
    }
  }
  EXPECT_EQ(loops, 4);
  EXPECT_EQ(Hp(), 300);  // 900 - 4 x 150
  EXPECT_EQ(JetPencilBossFrame, 6000);
}

// The battle's time limit runs out on a boss that was never hit.
TEST_F(JetPencilBossTest, NeverHitTimeOutIsBeatenInTheFrameOfTheSecondFormChange) {
  PlaceInBattle(1000, 1600);
  BossTimeLimit = 1;
  FrameCount = 600;  // a one-second tick
  PlayerX = 60;
  PlayerY = 450;
  const int lives = Lives;
  FireEnemyBullet(3, 100, 100, 0, 100);

  Step();  // hit points gone: the first form hands over to the second at once
  EXPECT_EQ(Hp(), 0);
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(JetPencilBossFrame, 3530);
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(Lives, lives);

  for (int k = 0; k < 20; ++k) Step();
  EXPECT_EQ(JetPencilBossFrame, 3550);
  EXPECT_EQ(Lives, lives);
  // Clock 3551: the second form ends at once (0 HP), the third form runs
  // with the clock at 6000 and ends too: beaten in this same update.
  Step();
  EXPECT_EQ(JetPencilBossFrame, 7500);
  EXPECT_EQ(Lives, lives + 3);
  EXPECT_EQ(JetPencilBoss.i[JET_DEATH], 1);
  EXPECT_EQ(LiveBullets(), 0);

  // The death sequence, counted from the update that began it.
  int flashAt = -1, tallyAt = -1, bonusAt = -1, handOverAt = -1;
  for (int frame = 2; frame <= 2000 && StageNo == 4; ++frame) {
    const int score = Score;
    Step();
    if (Score != score) bonusAt = frame;
    if (flashAt < 0 && FlashTimer == 0) flashAt = frame;
    if (tallyAt < 0 && ClearTimer == 0) tallyAt = frame;
    if (StageNo == 5) handOverAt = frame;
  }
  // The fade starts after 240 frames: alpha 50 in frame 445, 30 in 465,
  // 0 in 495, -800 in 1295, and the wipe counts 80 frames from there.
  EXPECT_EQ(bonusAt, 445);
  EXPECT_EQ(Score, 30000);
  EXPECT_EQ(flashAt, 465);
  EXPECT_EQ(tallyAt, 495);
  EXPECT_EQ(handOverAt, 1374);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
  EXPECT_EQ(BossTimeLimit, 0);  // the clear bonus is paid for the time left: none
  // The wreck drifted to the middle of the screen.
  EXPECT_NEAR(X(), 290, 30);
  EXPECT_NEAR(Y(), 240, 30);
}

TEST_F(JetPencilBossTest, FirstVolleysPutFourBulletsOnEveryTrack) {
  PlaceInBattle(601, 1600);  // clock 602: o = 2, even
  Step();
  std::map<std::tuple<int, int, int>, int> tracks;  // (x, angle, speed) -> bullets
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0) continue;
    ASSERT_EQ(b.i[BULLET_KIND], 8);
    tracks[{static_cast<int>(b.f[REC_X]), b.i[BULLET_PARAM], 102}] += 1;
  }
  EXPECT_EQ(tracks.size(), 10u);  // five angles from each wing tip
  for (const auto& [track, count] : tracks) EXPECT_EQ(count, 4);
  const int x = static_cast<int>(X());
  for (int a : {360, 336, 384, 312, 408}) {
    EXPECT_EQ((tracks[{x - 89, a, 102}]), 4) << a;
    EXPECT_EQ((tracks[{x + 89, a, 102}]), 4) << a;
  }

  // A form change turns each track into four items.
  Hp() = 900;
  FrameCount = 1;
  Step();  // clock 603: odd, no fan
  EXPECT_EQ(JetPencilBossFrame, 3530);
  EXPECT_EQ(CountLiveItems(), 40);
}

TEST_F(JetPencilBossTest, TurnTargetIsTheHeadingFromAWingTipToThePlayer) {
  struct Case {
    int r;           // FrameCount % 120: 0 the left tip, 60 the right
    float px, py;    // the player
    int target;
  };
  // The boss at x 290: tips at 201 and 379, the fans start at y 69.
  // trunc(atan2(dy, dx) x 180 / 3.1415 - 90).
  const Case cases[] = {
      {0, 201, 369, 0},     // straight below: 90.0026 - 90
      {0, 501, 69, -90},    // level, to the right
      {0, -99, 69, 90},     // level, to the left: 180.017 - 90
      {0, 101, 59, -264},   // above and to the left: -174.29 - 90
      {60, 379, 369, 0},
      {60, 79, 69, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " player " << c.px << "," << c.py);
    ResetState();
    PlaceInBattle(3700, 800);
    PlayerX = c.px;
    PlayerY = c.py;
    BulletTurnTarget = 12345;
    FrameCount = 1200 + c.r;
    Step();
    EXPECT_EQ(BulletTurnTarget, c.target);
  }
}

TEST_F(JetPencilBossTest, FansFromHeight69ANegativeAngleMakesAnAimedBullet) {
  PlaceInBattle(3700, 800);
  Y() = 130;  // the fans start at 69 whatever the boss's height
  PlayerX = 101;
  PlayerY = 59;
  BulletTurnTarget = -264;
  FrameCount = 1200 + 27;  // r = 27, a multiple of 3
  Step();
  const EntityRecord* fan[2] = {nullptr, nullptr};
  int n = 0;
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] != 0 && b.i[BULLET_KIND] == 43 && n < 2) fan[n++] = &b;
  }
  ASSERT_EQ(n, 2);
  // -264 + 360 - 162 = -66: aimed at the ship from the left tip.
  EXPECT_EQ(fan[0]->i[BULLET_PARAM], -66);
  EXPECT_FLOAT_EQ(fan[0]->f[REC_Y], 69);
  const float dx = PlayerX - fan[0]->f[REC_X];
  const float dy = PlayerY - 69;
  const float length = std::sqrt(dx * dx + dy * dy);
  EXPECT_NEAR(fan[0]->f[BULLET_VX], dx / length * 0.2f, 1e-6);
  EXPECT_NEAR(fan[0]->f[BULLET_VY], dy / length * 0.2f, 1e-6);
  // -264 + 360 + 162 = 258 degrees.
  EXPECT_EQ(fan[1]->i[BULLET_PARAM], 258);
  const double a = 258 * 3.141592653589793 / 180;
  EXPECT_NEAR(fan[1]->f[BULLET_VX], -std::sin(a) * 0.2, 1e-6);
  EXPECT_NEAR(fan[1]->f[BULLET_VY], std::cos(a) * 0.2, 1e-6);
  EXPECT_FLOAT_EQ(fan[1]->f[REC_X], fan[0]->f[REC_X]);
}

TEST_F(JetPencilBossTest, ThirdFormGoesToTheCentreLineAndSwaysThere) {
  PlaceInBattle(6199, 300);
  X() = 340;
  Y() = 90;
  int arrivedAt = -1;
  for (int frame = 1; frame <= 300; ++frame) {
    const float before = X();
    Step();
    ResetPools();
    if (arrivedAt < 0 && JetPencilCentred == 1) {
      arrivedAt = frame;
      EXPECT_LE(std::fabs(before - 290.0f), 2.0f);
    }
    if (arrivedAt > 0) {
      const int fc = FrameCount - 1;
      const double a = DegToRad(static_cast<float>(2 * (fc % 180)));
      const float sway = static_cast<float>(40.0 * std::sin(a) + 290.0);
      ASSERT_FLOAT_EQ(X(), sway) << "frame " << frame;
      ASSERT_EQ(JetPencilBoss.f[JET_VX], 0.0f);
    }
  }
  EXPECT_GT(arrivedAt, 1);
  EXPECT_FLOAT_EQ(Y(), 50);  // climbed to 50 one pixel a frame
}

TEST_F(JetPencilBossTest, TheWreckFadesAsAWholeAndItsPartsSpreadFromAlpha80) {
  PlaceInBattle(7499, 0);
  JetPencilBoss.i[JET_DEATH] = 240;
  JetPencilBoss.i[JET_ALPHA] = 82;
  JetPencilWingGap = 0;
  JetPencilFrontGap = 0;
  JetPencilOrbitSize = 1.0f;
  JetPencilFold = 0.728f;
  FrameCount = 3;
  Step();  // alpha 81: nothing moves apart yet, though FrameCount % 3 = 0
  EXPECT_EQ(JetPencilBoss.i[JET_ALPHA], 81);
  EXPECT_FLOAT_EQ(JetPencilOrbitSize, 1.0f);
  EXPECT_EQ(JetPencilWingGap, 0);
  Step();  // alpha 80: the parts begin to drift apart
  EXPECT_FLOAT_EQ(JetPencilOrbitSize, 1.3f);
  EXPECT_NEAR(JetPencilFold, 0.738, 1e-6);
  for (int k = 0; k < 60; ++k) Step();
  // FrameCount 4..64: the gaps grow on its 20 multiples of 3.
  EXPECT_EQ(JetPencilWingGap, 20);
  EXPECT_EQ(JetPencilFrontGap, 20);
}

}  // namespace
