/*
 * Keeps the player's shot pool. Each frame UpdatePlayerShots may fire a volley into free slots,
 * then moves, draws and retires the flying shots, and each target calls TakeShotHits to use up the
 * shots that overlap it. SHOT_POWER is both a shot's damage and its in-use mark, so firing, moving
 * and hit scans all read that field. ResetPlayerShots sets each slot's box size and picture and
 * must run before shots are used.
 */
#include "player/player_shots.h"

#include "platform/platform.h"
#include "player/player_ship.h"
#include "shell/assets.h"
#include "shell/game_state.h"

ShotRecord PlayerShots[kPlayerShotCount];

namespace {

const ImageHandle& ShotImage() {
  static const ImageHandle& kImage = AssetImage("media\\シャー芯弾.bmp");
  return kImage;
}

// A volley's five shots in firing order: straight, slightly right, slightly
// left, wide left, wide right.
constexpr float kVolley[5] = {0.0f, 0.5f, -0.5f, -1.0f, 1.0f};

void FireVolley() {
  static const SoundHandle& kShotSound = AssetSound("media\\ノック音.wav");
  for (float direction : kVolley) {
    // Each direction takes the first free slot among the first 18; when none is free that shot is
    // dropped, and the sound plays once for each shot placed.
    for (int s = 0; s < kFlyingShotSlots; ++s) {
      EntityRecord& shot = PlayerShots[s];
      if (shot.i[SHOT_POWER] != 0) continue;
      shot.f[REC_X] = PlayerX;
      shot.f[REC_Y] = PlayerY - 6;
      shot.i[SHOT_POWER] = 1;
      PlaySound(kShotSound, 1, 1);
      shot.f[SHOT_DIRECTION] = direction;
      break;
    }
  }
}

void MoveShot(EntityRecord& shot) {
  const float direction = shot.f[SHOT_DIRECTION];
  float& x = shot.f[REC_X];
  float& y = shot.f[REC_Y];
  // Exact float comparison works because FireVolley only writes the literal values of kVolley. For
  // example, a wide-left shot at (290, 364) moves to (275, 348) in one frame.
  if (direction == 0.0f) {
    y -= 20;
  } else if (direction == 0.5f) {
    y -= 20;
    x += 4;
  } else if (direction == -0.5f) {
    y -= 20;
    x -= 4;
  } else if (direction == -1.0f) {
    y -= 16;
    x -= 15;
  } else if (direction == 1.0f) {
    y -= 16;
    x += 15;
  }
}

}  // namespace

void ResetPlayerShots() {
  for (EntityRecord& shot : PlayerShots) {
    shot.i[SHOT_POWER] = 0;
    shot.i[1] = 0;
    shot.i[2] = 0;
    shot.i[REC_WIDTH] = 6;
    shot.i[REC_HEIGHT] = 8;
    shot.i[SHOT_IMAGE] = ShotImage();
    shot.i[6] = 0;
    shot.i[16] = 0;
  }
}

void UpdatePlayerShots() {
  if (PlayerActive > 0 && (ReadPad(PAD_AND_KEYBOARD) & PAD_BUTTON1) != 0 &&
      FrameCount % 6 == 5) {
    FireVolley();
  }
  for (int s = 0; s < kFlyingShotSlots; ++s) {
    EntityRecord& shot = PlayerShots[s];
    if (shot.i[SHOT_POWER] <= 0) continue;
    MoveShot(shot);
    // The picture is turned by the direction code itself, read as radians.
    DrawImageRotated(static_cast<int>(shot.f[REC_X]), static_cast<int>(shot.f[REC_Y]), 1.0,
                     shot.f[SHOT_DIRECTION], ShotImage(), 1, 0);
    // Only the top and the two sides are tested, since every direction moves the shot upward.
    if (shot.f[REC_Y] < 0 || shot.f[REC_X] > 530 || shot.f[REC_X] < 45) shot.i[SHOT_POWER] = 0;
  }
}

int TakeShotHits(EntityRecord& target, const ShotHitRule& rule) {
  static const SoundHandle& kHitSound = AssetSound("media\\shoothit.wav");
  if (!rule.armed) return 0;
  int hits = 0;
  // Scans from slot 0 up to the smaller of rule.slots and 20.
  for (int s = 0; s < rule.slots && s < kPlayerShotCount; ++s) {
    EntityRecord& shot = PlayerShots[s];
    // Checked before each shot, so the shot that brings hit points to 0 or below is the last one
    // used up and later shots pass through.
    if (target.i[REC_ACTIVE] <= 0) break;
    if (shot.i[SHOT_POWER] <= 0 || !BoxesOverlap(target, shot)) continue;
    if (rule.hurts == nullptr || rule.hurts()) target.i[REC_ACTIVE] -= shot.i[SHOT_POWER];
    shot.i[SHOT_POWER] = 0;
    // With scoreSteps 2 and gaugeStep 1, one hit raises ScoreGauge by 2 and calls PayGaugeScore
    // twice.
    for (int step = 0; step < rule.scoreSteps; ++step) {
      ScoreGauge += rule.gaugeStep;
      PayGaugeScore();
    }
    PlaySound(kHitSound, 1, 1);
    ++hits;
  }
  return hits;
}
