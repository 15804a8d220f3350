// The player's shots: volley timing, the pool, flight, the field edges, and
// the one hit rule every target applies.
#include "player/player_shots.h"

#include "player/player_fixture.h"

namespace {

using ShotTest = PlayerTest;

// A slot counts as flying while its SHOT_POWER is above zero.
int FlyingShots() {
  int n = 0;
  for (const EntityRecord& s : PlayerShots) n += s.i[SHOT_POWER] > 0;
  return n;
}

// A flying shot placed by hand.
void PlaceShot(int slot, float x, float y, float direction) {
  // Power 1 marks the slot flying. The direction is the same code a volley writes, and it also
  // becomes the picture's angle.
  PlayerShots[slot].i[SHOT_POWER] = 1;
  PlayerShots[slot].f[REC_X] = x;
  PlayerShots[slot].f[REC_Y] = y;
  PlayerShots[slot].f[SHOT_DIRECTION] = direction;
}

// ResetWorld leaves FrameCount at 0, and RunFrame increments it after each frame, so the volleys
// land where FrameCount % 6 == 5. Each volley is five shots, and each shot plays one sound.
TEST_F(ShotTest, HeldButtonFiresAVolleyEverySixthFrame) {
  StartRecording();
  HoldInput(PAD_BUTTON1);
  std::vector<int> volleys;
  for (int frame = 0; frame < 18; ++frame) {
    headless::ClearCallLog();
    const int before = FlyingShots();
    RunFrame(UpdatePlayerShots);
    const int sounds = CountCalls("PlaySound");
    if (sounds > 0) {
      volleys.push_back(frame);
      EXPECT_EQ(sounds, 5) << "one click per shot";
      EXPECT_EQ(FlyingShots(), before + 5);
    }
  }
  EXPECT_EQ(volleys, (std::vector<int>{5, 11, 17}));
}

TEST_F(ShotTest, NoFireWithoutTheButtonOrWithTheShipOutOfPlay) {
  // FrameCount is set back to 5 before each run, because RunFrame moved it on.
  FrameCount = 5;
  HoldInput(PAD_BUTTON2 | PAD_UP);
  RunFrame(UpdatePlayerShots);
  EXPECT_EQ(FlyingShots(), 0);
  FrameCount = 5;
  PlayerRecord.i[PLAYER_ACTIVE] = 0;
  HoldInput(PAD_BUTTON1);
  RunFrame(UpdatePlayerShots);
  EXPECT_EQ(FlyingShots(), 0);
}

// The worked per-frame moves are: direction 0 moves 0, −20; direction ±0.5 moves ±4, −20;
// direction ±1 moves ±15, −16. Shots leave 6 above the ship's start at 370.
TEST_F(ShotTest, FirstFrameOfEachDirection) {
  StartRecording({"media\\シャー芯弾.bmp"});
  const int image = AssetImage("media\\シャー芯弾.bmp");
  FrameCount = 5;
  HoldInput(PAD_BUTTON1);
  RunFrame(UpdatePlayerShots);
  // Fired from (290, 364) and moved once in the same frame; each picture is
  // turned by its direction code read as radians.
  const struct {
    float direction, x, y;
  } expected[] = {{0, 290, 344}, {0.5f, 294, 344}, {-0.5f, 286, 344}, {-1, 275, 348}, {1, 305, 348}};
  const std::vector<std::string> draws = Calls("DrawImageRotated");
  ASSERT_EQ(draws.size(), 5u);
  for (int s = 0; s < 5; ++s) {
    const auto& e = expected[s];
    EXPECT_EQ(PlayerShots[s].f[SHOT_DIRECTION], e.direction) << s;
    EXPECT_EQ(PlayerShots[s].f[REC_X], e.x) << s;
    EXPECT_EQ(PlayerShots[s].f[REC_Y], e.y) << s;
    EXPECT_EQ(draws[s], RotatedLine(static_cast<int>(e.x), static_cast<int>(e.y), 1.0, e.direction,
                                    image, 0));
  }
}

// Only the first 18 of the 20 slots take shots. 14 busy slots leave room for 4, 17 leave room for
// 1 and 18 leave room for none. The busy shots sit at (200, 300), which stays inside the field for
// the frame.
TEST_F(ShotTest, AFullPoolFiresWhatFits) {
  StartRecording();
  const struct {
    int busy, fired;
  } cases[] = {{0, 5}, {14, 4}, {17, 1}, {18, 0}};
  for (const auto& c : cases) {
    ResetPlayerShots();
    for (int s = 0; s < c.busy; ++s) PlaceShot(s, 200, 300, 0);
    FrameCount = 5;
    HoldInput(PAD_BUTTON1);
    headless::ClearCallLog();
    RunFrame(UpdatePlayerShots);
    EXPECT_EQ(CountCalls("PlaySound"), c.fired) << c.busy << " busy";
    EXPECT_EQ(FlyingShots(), c.busy + c.fired) << c.busy << " busy";
    // The volley's order decides which directions fit: 0 first.
    if (c.fired > 0) {
      // The first free slot after the busy ones takes direction 0.
      EXPECT_EQ(PlayerShots[c.busy].f[SHOT_DIRECTION], 0.0f);
    }
    // The last two slots never fly.
    EXPECT_EQ(PlayerShots[18].i[SHOT_POWER], 0);
    EXPECT_EQ(PlayerShots[19].i[SHOT_POWER], 0);
  }
}

// After the move, a shot is freed when y < 0, x > 530 or x < 45. For example, 520 + 15 = 535 is
// freed, while 515 + 15 = 530 stays.
TEST_F(ShotTest, ShotsLeaveAtTheFieldEdgesAfterBeingDrawn) {
  StartRecording();
  const struct {
    const char* what;
    float x, y, direction;
    bool freed;
  } cases[] = {
      {"fired at y 9 (ship at 15): -11 is off the top", 290, 9, 0, true},
      {"reaching y 0 exactly stays", 290, 20, 0, false},
      {"wide right from 520 reaches 535", 520, 300, 1, true},
      {"reaching x 530 exactly stays", 515, 300, 1, false},
      {"wide left from 59 reaches 44", 59, 300, -1, true},
      {"reaching x 45 exactly stays", 60, 300, -1, false},
      {"slightly left from 48 reaches 44", 48, 300, -0.5f, true},
  };
  for (const auto& c : cases) {
    ResetPlayerShots();
    PlaceShot(0, c.x, c.y, c.direction);
    headless::ClearCallLog();
    RunFrame(UpdatePlayerShots);
    EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], c.freed ? 0 : 1) << c.what;
    // Exactly one draw happens even for a freed shot, because it is drawn at its new place before
    // it is freed.
    EXPECT_EQ(CountCalls("DrawImageRotated"), 1) << c.what;
  }
}

// REC_ACTIVE serves as the target's hit points, and the 40 × 40 box is what a shot must fall
// inside.
EntityRecord Target(float x, float y, int hp) {
  EntityRecord t{};
  t.i[REC_ACTIVE] = hp;
  t.i[REC_WIDTH] = 40;
  t.i[REC_HEIGHT] = 40;
  t.f[REC_X] = x;
  t.f[REC_Y] = y;
  return t;
}

TEST_F(ShotTest, AShotIsSpentOnTheFirstTargetThatTestsIt) {
  StartRecording();
  PlaceShot(0, 200, 200, 0);
  // Both targets' boxes cover the shot at (200, 200), so only the order of the calls decides which
  // one takes it.
  EntityRecord first = Target(195, 200, 10), second = Target(205, 200, 10);
  EXPECT_EQ(TakeShotHits(first), 1);
  EXPECT_EQ(TakeShotHits(second), 0);
  EXPECT_EQ(first.i[REC_ACTIVE], 9);
  EXPECT_EQ(second.i[REC_ACTIVE], 10);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_EQ(CountCalls("PlaySound"), 1);
}

TEST_F(ShotTest, ADestroyedTargetLetsTheRemainingShotsPass) {
  // Slots 18 and 19 never fly, but a target scans them as well.
  for (int slot : {2, 5, 9, 19}) PlaceShot(slot, 300, 100, 0);
  EntityRecord target = Target(300, 100, 3);
  EXPECT_EQ(TakeShotHits(target), 3);
  EXPECT_EQ(target.i[REC_ACTIVE], 0);
  EXPECT_EQ(PlayerShots[9].i[SHOT_POWER], 0);
  EXPECT_EQ(PlayerShots[19].i[SHOT_POWER], 1) << "the last shot passes the dead target";
  EntityRecord dead = Target(300, 100, 0);
  EXPECT_EQ(TakeShotHits(dead), 0);
  EXPECT_EQ(PlayerShots[19].i[SHOT_POWER], 1);
  EntityRecord apart = Target(300, 150, 5);  // boxes 40 high: 50 apart misses
  EXPECT_EQ(TakeShotHits(apart), 0);
}

// Each step adds 1 to the gauge, then pays gauge / 15 with integer division. So 14 gives 0, 15
// gives 1, 30 gives 2 and 301 gives 20.
TEST_F(ShotTest, EachHitRaisesTheGaugeAndPaysIt) {
  const struct {
    const char* what;
    float gauge;
    int score, steps;
    float gaugeAfter;
    int scoreAfter;
  } cases[] = {
      {"13 -> 14 pays nothing", 13, 0, 1, 14, 0},
      {"14 -> 15 pays 1", 14, 0, 1, 15, 1},
      {"29 -> 30 pays 2", 29, 0, 1, 30, 2},
      {"the eraser tank's double step: 15 then 16", 14, 0, 2, 16, 2},
      {"300 -> 301 pays 20", 300, 1000, 1, 301, 1020},
      // Above 2^24 a float sum would round 16777217 + 1 back to 16777216.
      {"score above 2^24 keeps growing", 14, 16777217, 1, 15, 16777218},
      {"score near 2^31", 29, 2147483000, 1, 30, 2147483002},
  };
  for (const auto& c : cases) {
    ScoreGauge = c.gauge;
    Score = c.score;
    PlaceShot(0, 100, 100, 0);
    EntityRecord target = Target(100, 100, 5);
    // The second argument is the number of gauge steps taken for each hit.
    ASSERT_EQ(TakeShotHits(target, c.steps), 1) << c.what;
    EXPECT_EQ(ScoreGauge, c.gaugeAfter) << c.what;
    EXPECT_EQ(Score, c.scoreAfter) << c.what;
  }
}

// A hurts callback that returns false, so hits are counted and paid but take no hit points.
bool NeverHurts() { return false; }

// The common rule gives two hits, hit points 10 → 8 and gauge 10 → 12. With slots = 18, slot 19 is
// never scanned, so only one hit lands; its two steps of 2 take the gauge from 10 to 14.
TEST_F(ShotTest, ABossRuleCanDisarmTheTargetSpareItOrScanFewerSlots) {
  const struct {
    const char* what;
    ShotHitRule rule;
    int hits, hpAfter;
    bool slot19Spent;
    float gaugeAfter;
  } cases[] = {
      {"the common rule", ShotHitRule{}, 2, 8, true, 12},
      {"unarmed: shots pass", ShotHitRule{.armed = false}, 0, 10, false, 10},
      {"spared: spent and paid, no damage", ShotHitRule{.hurts = NeverHurts}, 2, 10, true, 12},
      {"first 18 slots, gauge +2 twice", ShotHitRule{.scoreSteps = 2, .gaugeStep = 2, .slots = 18},
       1, 9, false, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartRecording();
    ScoreGauge = 10;
    PlaceShot(4, 100, 100, 0);
    PlaceShot(19, 100, 100, 0);
    EntityRecord target = Target(100, 100, 10);
    EXPECT_EQ(TakeShotHits(target, c.rule), c.hits);
    EXPECT_EQ(target.i[REC_ACTIVE], c.hpAfter);
    EXPECT_EQ(PlayerShots[4].i[SHOT_POWER], c.hits > 0 ? 0 : 1);
    EXPECT_EQ(PlayerShots[19].i[SHOT_POWER], c.slot19Spent ? 0 : 1);
    EXPECT_FLOAT_EQ(ScoreGauge, c.gaugeAfter);
    EXPECT_EQ(CountCalls("PlaySound"), c.hits);
    // PlaceShot only sets fields, so both slots are cleared here to give the next case an empty
    // pool.
    PlayerShots[4].i[SHOT_POWER] = 0;
    PlayerShots[19].i[SHOT_POWER] = 0;
  }
}

// The hit falls in the grace period and changes nothing. The second frame is not a volley frame
// (FrameCount 6), so the five shots only move: 364 − 20 − 20 = 324.
TEST_F(ShotTest, ShotsKeepFlyingWhileTheShipIsHit) {
  FrameCount = 5;
  HoldInput(PAD_BUTTON1);
  LastHitMs = NowMs();  // within the grace period
  PlayerHitFlag = 1;
  RunFrame(UpdatePlayerShots, UpdatePlayer);
  EXPECT_EQ(FlyingShots(), 5);
  RunFrame(UpdatePlayerShots, UpdatePlayer);
  EXPECT_EQ(FlyingShots(), 5);
  EXPECT_EQ(PlayerShots[0].f[REC_Y], 324.0f);
}

}  // namespace
