// The eraser troops: where and when each kind fires, how it moves, what it
// drops, and the abacus carrier's release of its mini erasers.
#include <cmath>

#include "enemies/enemy_fixture.h"

namespace {

using EraserTroopsTest = EnemyTest;

// Drives a plain eraser (kind 0) two frames across a period boundary on each stage. The firing
// frame's bullet count and speeds come from the table. Each bullet leaves one pixel right of the x
// read before that frame and 37 pixels below the y reached after two downward steps.
TEST_F(EraserTroopsTest, PlainEraserFiresAimedBulletsFromBelowItsCentreByStage) {
  struct Case {
    int stage, period;
    float step;
    std::vector<float> speeds;
  };
  // Only stage 4 steps 5 pixels a frame and fires three bullets, at 70, 68 and 66. The other
  // stages fire one bullet, at 65 or 66. Periods shrink from 90 frames on stage 1 to 40 on stages
  // 4 and 5.
  const Case cases[] = {
      {1, 90, 1.0f, {65}},         {2, 80, 1.0f, {65}}, {3, 70, 1.0f, {65}},
      {4, 40, 5.0f, {70, 68, 66}}, {5, 40, 1.0f, {66}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Place(0, 0, 200.0f, 100.0f);
    // The first update raises the timer to period + 14, so timer % period is 14, one frame short
    // of the firing phase.
    e.i[ENEMY_TIMER] = c.period + 13;
    EnemyFrame();  // timer % P = 14: rocking, not firing
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_FLOAT_EQ(e.f[REC_Y], 100.0f + c.step);

    const float x = e.f[REC_X];
    // The bullet's x is one pixel right of x, so the shake step moves the eraser right by a pixel
    // before it fires.
    EnemyFrame();  // timer % P = 15: fires after its shake step
    const std::vector<Bullet> bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), c.speeds.size());
    for (size_t i = 0; i < bullets.size(); ++i) {
      EXPECT_EQ(bullets[i].kind, 2);
      EXPECT_EQ(bullets[i].param, -1);  // aimed
      EXPECT_FLOAT_EQ(bullets[i].x, x + 1.0f);
      EXPECT_FLOAT_EQ(bullets[i].y, 100.0f + 2.0f * c.step + 37.0f);
      EXPECT_NEAR(bullets[i].speed, c.speeds[i], 0.01);
    }
  }
}

// Starting y values 0 and 298 fire while -1 and 299 do not, which pins both edges of the zone to a
// single pixel.
TEST_F(EraserTroopsTest, PlainEraserFiresOnlyBetweenTheTopAndY300) {
  struct Case {
    float y;  // before the frame's step of one pixel
    bool fires;
  };
  for (const Case c : {Case{-1.0f, false}, Case{0.0f, true}, Case{298.0f, true}, Case{299.0f, false}}) {
    ResetField(1);
    // Place returns the record, so the timer is set inline; timer 14 makes this update the firing
    // phase.
    Place(0, 0, 200.0f, c.y).i[ENEMY_TIMER] = 14;
    EnemyFrame();
    EXPECT_EQ(LiveBullets().size(), c.fires ? 1u : 0u) << "y " << c.y;
  }
}

// Kinds 0 and 17 drop as many items as the stage number, and the shown kind 1 and kind 11 cases
// drop one.
TEST_F(EraserTroopsTest, ShotDownErasersDropMoreItemsOnLaterStages) {
  struct Case {
    int kind, stage, items;
  };
  const Case cases[] = {
      {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}, {0, 5, 5},  // one, plus one per stage from 2
      {17, 1, 1}, {17, 2, 2}, {17, 3, 3}, {17, 4, 4}, {17, 5, 5},
      {1, 5, 1}, {11, 3, 1},
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    EntityRecord& e = Place(c.kind, 0, 200.0f, 100.0f);
    // With hit points 0, this update is the death frame that scores the eraser and scatters its
    // items.
    e.i[ENEMY_TIMER] = 50;
    e.i[ENEMY_HP] = 0;
    EnemyFrame();
    EXPECT_EQ(LiveItems(), c.items) << "kind " << c.kind << " stage " << c.stage;
  }
}

TEST_F(EraserTroopsTest, DivingEraserBrakesThenFiresOneFanOnStageOneAndTwoElsewhere) {
  struct Case {
    int stage;
    float dive;  // per frame down to y 20
    int brakingFrames;
    bool secondFan;
  };
  // Stage 3 brakes for 50 frames instead of 20, stage 4 dives 5 pixels a frame, and only stage 1
  // leaves out the second fan.
  const Case cases[] = {
      {1, 3.0f, 20, false}, {2, 3.0f, 20, true}, {3, 3.0f, 50, true}, {4, 5.0f, 20, true}, {5, 3.0f, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Place(1, 0, 200.0f, 10.0f);
    e.f[ENEMY_ANGLE] = 0.5f;
    EnemyFrame();  // still above y 20: upright, its timer not started
    EXPECT_FLOAT_EQ(e.f[REC_Y], 10.0f + c.dive);
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
    EXPECT_EQ(e.i[ENEMY_TIMER], 0);
    EXPECT_TRUE(LiveBullets().empty());
    // Putting it just past y 20 starts the timer on the next update, so the braking frames are
    // counted from here.
    e.f[REC_Y] = 21.0f;
    std::vector<std::vector<Bullet>> volleys;
    float yAtFifthFrame = 0.0f;
    // The loop runs the whole brake plus five frames of the 3-pixel fall. Each frame's new bullets
    // are sliced off as one volley by comparing the counts before and after.
    for (int frame = 1; frame <= c.brakingFrames + 5; ++frame) {
      const size_t before = LiveBullets().size();
      EnemyFrame();
      if (frame == 5) yAtFifthFrame = e.f[REC_Y];
      const std::vector<Bullet> all = LiveBullets();
      if (all.size() > before) volleys.emplace_back(all.begin() + before, all.end());
      if (frame == c.brakingFrames) {
        EXPECT_FLOAT_EQ(e.f[REC_Y], 21.0f + 0.5f * frame);
      }
    }
    // Once the timer has passed its braking frames it falls 3 pixels a frame.
    EXPECT_FLOAT_EQ(e.f[REC_Y], 21.0f + 0.5f * c.brakingFrames + 3.0f * 5);

    ASSERT_EQ(volleys.size(), c.secondFan ? 2u : 1u);
    for (size_t v = 0; v < volleys.size(); ++v) {
      ASSERT_EQ(volleys[v].size(), 12u);
      for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(volleys[v][i].kind, 3);
        // The second fan is shifted by 5 from the first. With a spacing of 10 its bullets fall
        // midway: 660, 670 … 770 for the first fan, then 665, 675 … 775.
        EXPECT_EQ(volleys[v][i].param, 660 + 5 * static_cast<int>(v) + 10 * i);
        EXPECT_NEAR(volleys[v][i].speed, 65.0f, 0.01);
      }
    }
    // The first fan leaves 40 pixels below the y reached on the fifth frame after the timer
    // starts.
    EXPECT_FLOAT_EQ(volleys[0][0].y, yAtFifthFrame + 40.0f);
  }
}

// The expected speeds fall by one per two frames from 135: frame 4 gives 133 and frame 12 gives
// 129. Frame 80 is back at 135, while odd frame 1 and frame 16 fire nothing. Each pair is aimed 10
// either side of 360.
TEST_F(EraserTroopsTest, ColourEraserFiresPairsTenDegreesEitherSideOfThePlayer) {
  PlayerX = 290.0f;
  PlayerY = 370.0f;
  EntityRecord& e = Place(11, 0, 290.0f, 100.0f);
  struct Step {
    int frame;
    int speed;  // 0: nothing fired
  };
  for (const Step s : {Step{0, 135}, Step{1, 0}, Step{4, 133}, Step{12, 129}, Step{16, 0}, Step{80, 135}}) {
    // ResetPools empties the bullets, so LiveBullets holds only this step's pair. Resetting x
    // keeps the player straight below despite any drift.
    ResetPools();
    FrameCount = s.frame;
    e.f[REC_X] = 290.0f;  // the player straight below
    UpdateEnemies();
    const std::vector<Bullet> bullets = LiveBullets();
    if (s.speed == 0) {
      EXPECT_TRUE(bullets.empty()) << "frame " << s.frame;
      continue;
    }
    ASSERT_EQ(bullets.size(), 2u) << "frame " << s.frame;
    EXPECT_EQ(bullets[0].param, 370);
    EXPECT_EQ(bullets[1].param, 350);
    for (const Bullet& b : bullets) {
      EXPECT_EQ(b.kind, 4);
      EXPECT_NEAR(b.speed, s.speed, 0.01) << "frame " << s.frame;
    }
  }
}

// Each stage has its own bottom edge for firing: under 199 on stage 1, 199 on stage 2, 299 on
// stage 3, and between 390 and 395 on stages 4 and 5. At y 5 only stage 4 fires.
TEST_F(EraserTroopsTest, ColourEraserFireZoneDependsOnTheStage) {
  struct Case {
    int stage;
    float y;  // before the frame's movement
    bool fires;
  };
  const Case cases[] = {
      {1, 150.0f, true}, {1, 199.0f, false}, {2, 198.0f, true}, {3, 250.0f, true}, {3, 299.0f, false},
      {2, 199.0f, false}, {3, 298.0f, true},  {4, 390.0f, true},  {4, 395.0f, false},
      {5, 390.0f, true},  {5, 395.0f, false}, {1, 5.0f, false},   {5, 5.0f, false},
      {4, 5.0f, true},  // stage 4 fires from the top
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    Place(11, 0, 290.0f, c.y);
    UpdateEnemies();
    EXPECT_EQ(LiveBullets().size(), c.fires ? 2u : 0u) << "stage " << c.stage << " y " << c.y;
  }
}

// Even frame 0 fires inside the zone and frame 1 does not. Stages 4 and 5 descend 5 pixels on a
// quiet frame but 3 on a firing frame, while stages 1 and 3 move 1 pixel either way. Above y 30
// the descent is 3 on stage 1 and 7 on stage 5.
TEST_F(EraserTroopsTest, ColourEraserDescendsFasterAndHoldsBackWhileFiringOnStagesFourAndFive) {
  struct Case {
    int stage;
    float y;
    int frame;  // 0 fires inside the zone, 1 does not
    float after;
  };
  const Case cases[] = {
      {1, 100.0f, 0, 101.0f}, {3, 100.0f, 0, 101.0f}, {4, 100.0f, 0, 103.0f}, {5, 100.0f, 0, 103.0f},
      {1, 100.0f, 1, 101.0f}, {4, 100.0f, 1, 105.0f}, {5, 100.0f, 1, 105.0f},
      {1, 10.0f, 1, 13.0f},   {5, 10.0f, 1, 17.0f},  // faster still above y 30
      {5, 450.0f, 0, 455.0f},  // below its zone: no pair, no holding back
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    FrameCount = c.frame;
    EntityRecord& e = Place(11, 0, 290.0f, c.y);
    UpdateEnemies();
    EXPECT_FLOAT_EQ(e.f[REC_Y], c.after) << "stage " << c.stage << " y " << c.y << " frame " << c.frame;
  }
}

// A bit eraser launched upward at 2 pixels a frame rises for exactly 20 frames. Its triples at
// speeds 125, 130 and 135 come on timers 0–2 and 60–62. Its fall speed stops once it reaches 3.
TEST_F(EraserTroopsTest, BitEraserRisesStopsFallsAndFiresAimedTriples) {
  EntityRecord& e = Place(12, 0, 290.0f, 200.0f);
  e.f[ENEMY_VX] = 0.0f;
  e.f[ENEMY_VY] = -2.0f;
  float highest = e.f[REC_Y];
  int risingFrames = 0;
  std::vector<int> firingTimers;
  float fastest = -10.0f;
  for (int frame = 0; frame < 64; ++frame) {
    // The timer is read before the update, so firingTimers records the value each firing frame
    // starts with.
    const int timer = e.i[ENEMY_TIMER];
    const size_t before = LiveBullets().size();
    const float y = e.f[REC_Y];
    EnemyFrame();
    if (e.f[REC_Y] < y) ++risingFrames;
    highest = std::min(highest, e.f[REC_Y]);
    fastest = std::max(fastest, e.f[ENEMY_VY]);
    const std::vector<Bullet> all = LiveBullets();
    if (all.size() > before) {
      firingTimers.push_back(timer);
      ASSERT_EQ(all.size() - before, 3u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[before + i].kind, 4);
        EXPECT_EQ(all[before + i].param, 360);  // the player straight below
        EXPECT_NEAR(all[before + i].speed, 125 + 5 * i, 0.01);
      }
    }
  }
  EXPECT_EQ(risingFrames, 20);
  EXPECT_EQ(firingTimers, (std::vector<int>{0, 1, 2, 60, 61, 62}));
  // The fall speed stops growing once it is no longer below 3.
  EXPECT_GE(fastest, 3.0f);
  EXPECT_LT(fastest, 3.1f);
}

// Approaching from the left, the carrier releases its six minis on the right; from the right it
// releases them on the left. Each mini sits 15 + 40i pixels from the release x, truncated to a
// whole pixel, in slots 179 down to 174.
TEST_F(EraserTroopsTest, AbacusCarrierReleasesTheSixOnTheFarSideOnItsFifthFrameInside) {
  struct Case {
    float x;
    bool releasesLeft;
  };
  for (const Case c : {Case{-195.0f, false}, Case{775.0f, true}}) {
    SCOPED_TRACE("from x " + std::to_string(c.x));
    ResetField(1);
    EntityRecord& e = Place(16, 0, c.x, 20.0f);
    EXPECT_EQ(e.i[ENEMY_HP], -50);
    int insideFrames = 0;
    float releaseX = 0.0f;
    // Stopping once slot 179 is live ends the loop on the release frame itself.
    for (int frame = 0; frame < 200 && Enemies[179].i[ENEMY_HP] <= kEnemyFree; ++frame) {
      const float x = e.f[REC_X];
      // releaseX keeps the last inside x, which is the carrier's x at the start of the release
      // frame.
      if (x >= 50.0f && x <= 530.0f) ++insideFrames, releaseX = x;
      EnemyFrame();
    }
    EXPECT_EQ(insideFrames, 5);
    for (int i = 0; i < 6; ++i) {
      const EntityRecord& mini = Enemies[179 - i];
      EXPECT_EQ(mini.i[ENEMY_KIND], 17);
      const float offset = 15.0f + 40.0f * i;
      const float expected = std::trunc(c.releasesLeft ? releaseX - offset : releaseX + offset);
      // Released this frame and moved once by its own code (slots above the carrier's).
      EXPECT_FLOAT_EQ(mini.f[REC_X], expected) << i;
      EXPECT_EQ(mini.i[ENEMY_TIMER], 1);
    }
    // A free slot 173 shows that exactly six minis were created.
    EXPECT_EQ(Enemies[173].i[ENEMY_HP], kEnemyFree);
  }
}

// The carrier moves 11 pixels a frame far outside the screen. A shot laid on it stays live and its
// hit points stay -50, so it is never hit. From y 549 it is still on at 550 and is freed one frame
// later.
TEST_F(EraserTroopsTest, AbacusCarrierComesInFastIsNeverHitAndLeavesBelow550) {
  EntityRecord& e = Place(16, 0, 775.0f, 20.0f);
  e.i[REC_WIDTH] = 100;
  e.i[REC_HEIGHT] = 40;
  EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[REC_X], 764.0f);  // 11 pixels a frame far outside
  PlaceShot(0, e.f[REC_X], e.f[REC_Y]);
  EnemyFrame();
  EXPECT_EQ(LiveShots(), 1);
  EXPECT_EQ(e.i[ENEMY_HP], -50);
  e.f[REC_Y] = 549.0f;
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_HP], -50);  // y 550 is still on
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree);
}

// A mini eraser drifts straight down 2 pixels a frame for nine frames, then turns and homes. It
// fires same-angle pairs at speeds 55 and 58 on timers 60 and 120.
TEST_F(EraserTroopsTest, HomingMiniEraserDriftsTurnsHomesAndFiresPairs) {
  EntityRecord& e = Place(17, 0, 200.0f, -50.0f);
  for (int frame = 1; frame <= 9; ++frame) EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[REC_Y], -50.0f + 9 * 2.0f);
  EXPECT_FLOAT_EQ(e.f[REC_X], 200.0f);

  std::vector<int> firingTimers;
  for (int frame = 10; frame <= 130; ++frame) {
    const size_t before = LiveBullets().size();
    EnemyFrame();
    const std::vector<Bullet> all = LiveBullets();
    if (all.size() == before) continue;
    firingTimers.push_back(e.i[ENEMY_TIMER]);
    ASSERT_EQ(all.size() - before, 2u);
    // Aimed after this frame's move at the ship at (290, 370): from (236.5,
    // 155.8) at timer 60, atan2(214.2, 53.5) = 76.0 degrees less 90; from
    // (290.4, 373.2) at timer 120, just below it, -96.8 less 90.
    const int g = e.i[ENEMY_TIMER] == 60 ? -14 : -186;
    EXPECT_EQ(all[before].param, g + 720);
    EXPECT_EQ(all[before + 1].param, g + 720);
    EXPECT_NEAR(all[before].speed, 55.0f, 0.01);
    EXPECT_NEAR(all[before + 1].speed, 58.0f, 0.01);
  }
  EXPECT_EQ(firingTimers, (std::vector<int>{60, 120}));
  // Homing at 4 pixels a frame.
  EXPECT_NEAR(std::hypot(e.f[ENEMY_VX], e.f[ENEMY_VY]), 4.0, 1e-4);
}

// Each homing frame turns the angle by kFive, five degrees in radians, toward the player by the
// shorter way. An angle past 2π, such as 7, is first reduced by 2π and then turned.
TEST_F(EraserTroopsTest, HomingMiniEraserTurnsFiveDegreesTheShortWayRound) {
  const float kFive = 0.08726646f;
  const float straightBelow = static_cast<float>(std::atan2(100.0, 0.0) - 1.57);
  struct Case {
    float playerDx, playerDy, angle, expected;
  };
  const Case cases[] = {
      {0.0f, 100.0f, straightBelow, straightBelow},   // on target: no turn
      {-100.0f, 0.0f, 0.0f, kFive},                   // player to the left
      {100.0f, 0.0f, 0.0f, -kFive},                   // to the right, across the wrap
      {0.0f, 100.0f, 7.0f, 7.0f - 6.2831855f - kFive},  // brought into 0..2 pi first
  };
  for (const Case& c : cases) {
    ResetField(1);
    EntityRecord& e = Place(17, 0, 200.0f, 200.0f);
    // Timer 9 ends the straight drift, so this update is the first turning frame.
    e.i[ENEMY_TIMER] = 9;
    e.f[ENEMY_VY] = 0.0f;
    e.f[ENEMY_ANGLE] = c.angle;
    PlayerX = 200.0f + c.playerDx;
    PlayerY = 200.0f + c.playerDy;
    UpdateEnemies();
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], c.expected) << c.playerDx << ", " << c.playerDy;
  }
}

// Past x 15 the eraser is freed only at timer 381, not at 100. The right, top and bottom edges
// free it at timer 100.
TEST_F(EraserTroopsTest, HomingMiniEraserLeftBoundCountsOnlyLateInItsFlight) {
  struct Case {
    float x, y;
    int timer;
    bool freed;
  };
  const Case cases[] = {
      {15.0f, 200.0f, 100, false}, {15.0f, 200.0f, 381, true}, {565.0f, 200.0f, 100, true},
      {200.0f, -205.0f, 100, true}, {200.0f, 489.0f, 100, true},  // 489 + 2 passes 490
  };
  for (const Case& c : cases) {
    ResetField(1);
    EntityRecord& e = Place(17, 0, c.x, c.y);
    e.i[ENEMY_TIMER] = c.timer;
    e.f[ENEMY_ANGLE] = 0.0f;
    e.f[ENEMY_VX] = 0.0f;
    // The vertical speed points outward, so the eraser placed at y -205 keeps moving up.
    e.f[ENEMY_VY] = (c.y < 0.0f) ? -2.0f : 2.0f;
    UpdateEnemies();
    EXPECT_EQ(e.i[ENEMY_HP] <= kEnemyFree, c.freed) << c.x << ", " << c.y << " timer " << c.timer;
  }
}

}  // namespace
