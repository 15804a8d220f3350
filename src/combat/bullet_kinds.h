// The enemy bullet kinds by name. The value is the kind number a bullet
// keeps in its BULLET_KIND field; what each kind does is in the files
// enemy_bullets.h maps. Colours are those of the bullet's picture.
#pragma once

enum BulletKind : int {
  // Crumbs that spin as they fly (box 7 x 7).
  kSlowPinkCrumb = 1,     // at 0.35 of its speed
  kFastCyanCrumb = 2,     // at 1.3 of its speed, spinning faster
  kYellowCrumb = 3,
  kSlowOrangeCrumb = 4,   // at 0.9 of its speed
  kOrangeCrumb = 5,
  // Leads that keep the angle they were fired with (box 9 x 9).
  kRedLead = 6,
  kYellowLead = 7,
  kBlueLead = 8,
  kReaimingLead = 9,      // brakes, stands, turns toward the ship and leaves again
  // 10..30: erasers that curve and speed up with age; see CurvingEraser.
  kStraightEraser = 20,
  kEnergyTriangle = 31,   // pulses and grows to full size
  kTapeShuriken = 32,
  kGrowingDisc = 33,      // a white disc growing to radius 30
  // Rocket pencils on their rack; the first carries the rack and the launch sound.
  kRocketPencil1 = 34,
  kRocketPencil2 = 35,
  kRocketPencil3 = 36,
  kRocketPencil4 = 37,
  kSheddingChalk = 38,    // sheds crumbs sideways as it falls
  kBurstingChalk = 39,    // bursts into a ring of 40 crumbs
  // Thin crumbs.
  kPinkThinCrumb = 40,
  kGreenThinCrumb = 41,
  kLimeThinCrumb = 42,
  kDashingLead = 43,      // stops, turns to the stage 4 boss's heading and dashes
  kCrawlingLead = 44,     // crawls, then gathers pace
  kBoomerang = 45,
  kReversingCyanCrumb = 46,
  kLongBoomerang = 47,
  kFastStartLead = 48,    // four times as fast for its first 18 frames
  kReversingOrangeCrumb = 49,
  kBouncingCrumb = 50,    // bounces once off the top or a side
  kShavings = 51,
  kDriftBackLead = 52,    // holds, drifts back, accelerates away (the spawners' trail)
  // Red leads that lay trails of drift-back leads.
  kSpiralSpawner = 53,
  kCounterSpiralSpawner = 54,
  kTwoSidedSpawner = 55,
  kAimingSpawner = 56,
  kSideReversingCrumb = 57,  // slows from age 10 and turns round along x
  kLateReversingCrumb = 58,  // slows from age 10 and turns round along y
  kBlueFountain = 59,     // sprays held-for-release bullets
  kRedFountain = 60,      // sprays held-and-aimed bullets
  kHeldForRelease = 61,   // waits until the stage 3 boss releases it
  kHeldAndAimed = 62,     // waits, wakes facing the ship
  kWeaver = 63,           // swings sideways about the field's middle
  kFastWeaver = 64,
};

// The curving eraser that bends by `curve` (-10..10; 0 flies straight,
// below bends one way, above the other).
constexpr int CurvingEraser(int curve) { return kStraightEraser + curve; }
