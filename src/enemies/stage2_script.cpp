// Stage 2, the flight over the classroom floor: the schedule of its enemies,
// its music, and the stage clock. The clock steps first, so every row keys on
// t, the StageTime after this frame's step; rows that meet at one t spawn in
// the order written, which fixes their slots. From t 10200 the clock hurries
// on toward the boss (2 steps a frame, 3 from 10300).
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "enemies/script_verbs.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const SoundHandle& Stage2Track() {
  static const SoundHandle& track = AssetSound(kStage2Track);
  return track;
}

// t is first + step * k for some k in 0..count-1; k is set.
bool InSeries(int t, int first, int step, int count, int& k) {
  if (t < first || (t - first) % step != 0) return false;
  k = (t - first) / step;
  return k < count;
}

struct Spot {
  int x, y;
};

// Sixteen plain erasers in a wedge from the upper left.
void WedgeOfSixteen() {
  static constexpr Spot kWedge[16] = {
      {65, -50},   {105, -90},  {145, -130}, {185, -170}, {225, -210}, {65, -100}, {105, -140}, {145, -180},
      {185, -220}, {65, -140},  {105, -180}, {145, -220}, {65, -180},  {105, -220}, {65, -260}, {65, -300},
  };
  for (const Spot& p : kWedge) SpawnEnemy(p.x, p.y, kPlainEraser);
}

// Ten plain erasers; the first three places take two erasers each.
void WedgeOfTen() {
  static constexpr Spot kWedge[10] = {
      {65, -140}, {105, -180}, {145, -220}, {65, -140}, {105, -180},
      {145, -220}, {65, -180}, {105, -220}, {65, -260}, {65, -300},
  };
  for (const Spot& p : kWedge) SpawnEnemy(p.x, p.y, kPlainEraser);
}

// Four emplacements sliding in from the left, one every 5 frames from `first`.
void EmplacementsFromTheLeft(int t, int first) {
  static constexpr Spot kPlaces[4] = {{-90, 46}, {-10, 75}, {-170, 136}, {-90, 165}};
  int k = 0;
  if (InSeries(t, first, 5, 4, k)) SpawnEnemy(kPlaces[k].x, kPlaces[k].y, kGunEmplacement);
}

void MiniEraserPair(int x1, int x2) {
  SpawnEnemy(x1, -50, kHomingMiniEraser);
  SpawnEnemy(x2, -50, kHomingMiniEraser);
}

void RefillCasePair() {
  SpawnEnemy(550, 30, kRefillCase);
  SpawnEnemy(30, 30, kRefillCase);
}

void SpawnScheduled(int t) {
  int k = 0;

  // The opening: colour erasers, the first wedge, a large fighter, emplacements.
  if (t < 300 && t % 60 == 0) SpawnEnemy(290 + Rand(200), -50, kColourEraser);
  if (t == 50 || t == 9050) WedgeOfSixteen();
  if (t == 350 || t == 9260) SpawnEnemy(690, 220, kLargeFighter);
  EmplacementsFromTheLeft(t, 700);
  EmplacementsFromTheLeft(t, 8500);
  if (t == 1000) SpawnEnemy(590, 70, kGunEmplacement);
  if (t == 1030) SpawnEnemy(670, 76, kGunEmplacement);
  if (t == 1150) SpawnEnemy(-110, 220, kLargeFighter);
  if (Within(t, 1200, 1280) && t % 20 == 0) MiniEraserPair(50, 90);
  if (OneOf(t, {1600, 2200, 2800, 3400})) SpawnEnemy(590, 70, kGunEmplacement);
  if (OneOf(t, {1900, 2500, 3100})) SpawnEnemy(-10, 70, kGunEmplacement);
  if (t == 1830) WedgeOfTen();

  // Mini eraser lines and the lead-refill cases.
  if (InSeries(t, 2077, 13, 12, k)) SpawnEnemy(510 - 40 * k, -50, kHomingMiniEraser);
  if (Within(t, 2420, 2500) && t % 20 == 0) SpawnEnemy(30, 30, kRefillCase);
  // The two lines below come before the refill pair where they meet (3250, 3900).
  if (InSeries(t, 3200, 10, 12, k)) SpawnEnemy(70 + 40 * k, -50, kHomingMiniEraser);
  if (InSeries(t, 3812, 8, 12, k)) SpawnEnemy(510 - 40 * k, -50, kHomingMiniEraser);
  if (InSeries(t, 2600, 130, 12, k)) RefillCasePair();

  // Colour erasers, two large fighters, then the gunship.
  if (t == 4020) SpawnEnemy(410, -50, kColourEraser);
  if (t == 4080) SpawnEnemy(50, -50, kColourEraser);
  if (t == 4140) SpawnEnemy(170, -50, kColourEraser);
  if (t == 4200) SpawnEnemy(290, -50, kColourEraser);
  if (t == 4210) {
    SpawnEnemy(-110, 220, kLargeFighter);
    SpawnEnemy(690, 220, kLargeFighter);
  }
  if (t == 4720) SpawnEnemy(-350, 500, kGunshipMidBoss);

  // After the gunship: sharpeners, mini eraser pairs and refill cases.
  if (InSeries(t, 8000, 30, 5, k)) SpawnEnemy(480 - 40 * k, -150, kPencilSharpener);
  if (Within(t, 8040, 8180) && t % 20 == 0) MiniEraserPair(50, 90);
  if (Within(t, 8240, 8380) && t % 20 == 0) MiniEraserPair(460, 500);
  if (OneOf(t, {8520, 8640, 8760, 8880, 9000, 9020, 9120, 9140, 9240, 9260, 9360, 9380, 9480})) {
    SpawnEnemy(550, 30, kRefillCase);
  }
  if (OneOf(t, {8580, 8700, 8820, 8940, 9060, 9080, 9180, 9200, 9300, 9320, 9420, 9540}))
    SpawnEnemy(30, 30, kRefillCase);
  if (t == 8815) SpawnEnemy(670, 46, kGunEmplacement);
}

// Once the gunship is destroyed (or has flown off): mechanical pencils every
// 110 frames and, every 300 frames, a line of eight mini erasers laid from
// left to right over 80 frames.
void BonusWaves(int t) {
  if (!(Within(t, 4901, 7899) && MidBossGone())) return;
  if (t % 110 == 0) SpawnEnemy(110 + Rand(360), -40, kMechanicalPencil);
  const int m = t % 300;
  const int k = m / 10;
  if (m % 10 == 0 && k <= 7) SpawnEnemy(160 + 40 * k, -50, kHomingMiniEraser);
}

void RunMusic(int t) {
  if (t == 20) PlaySound(Stage2Track(), 3, 1);
  // The track fades out over 255 frames before the boss and stops.
  if (t > 9700 && t - 9700 < 255) SetSoundVolume(9955 - t, Stage2Track());
  if (t == 9955) StopSound(Stage2Track());
}

}  // namespace

void RunStage2Script() {
  StageTime += 1;
  const int t = StageTime;
  SpawnScheduled(t);
  BonusWaves(t);
  RunMusic(t);
  if (t > 10200) {
    StageTime += 1;
    if (StageTime > 10300) StageTime += 1;
  }
}
