// The eraser tank mid-boss (kind 10) of stages 1 and 5: a hull that turns
// half-way toward the player, two mechanical-pencil guns on its flanks and a
// sharpener turret on top. It rolls down to y 120, then holds the stage clock
// while it loops through three attack phases; below 250 hit points its armour
// blows and a fourth, harder phase follows. Destroyed, it clears the screen of
// bullets and burns for a while, showering items, before it fades out.
// Its angle field holds the hull angle in degrees.
#include <cmath>
#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

struct TankImages {
  const ImageHandle& track = AssetImage("media\\代え芯ケース.bmp");
  const ImageHandle& tape = AssetImage("media\\セロテープ.png");
  const ImageHandle& eraser = AssetImage("media\\消しゴムノーマル.bmp");
  const ImageHandle& hull = AssetImage("media\\ケシゴム戦車・本体.bmp");
  const ImageHandle& gun = AssetImage("media\\敵シャーペン.bmp");
  const ImageHandle& wing = AssetImage("media\\ケシゴム戦車・ウイング.bmp");
  const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");
};
const TankImages& Images() {
  static const TankImages images;
  return images;
}

struct TankSounds {
  const SoundHandle& gunShot = AssetSound("media\\shoot003.wav");
  const SoundHandle& homing = AssetSound("media\\追尾弾.wav");
  const SoundHandle& miniBomb = AssetSound("media\\minibomb.wav");
  const SoundHandle& bigBang = AssetSound("media\\bigbang.mp3");
};
const TankSounds& Sounds() {
  static const TankSounds sounds;
  return sounds;
}

// r(a): degrees to radians, as every part of the tank is placed.
double R(float degrees) { return DegToRad(degrees); }

// The gun centres G+ (side +90) and G- (side -90).
Point GunCentre(const EntityRecord& e, float side) {
  return PointAlong(e.f[REC_X], e.f[REC_Y], e.f[ENEMY_ANGLE] + side, 83.0);
}
// The gun muzzles, 53 pixels from the centre along the hull, truncated.
Point GunMuzzle(const EntityRecord& e, float side) {
  const Point g = GunCentre(e, side);
  const double a = R(e.f[ENEMY_ANGLE]);
  return {static_cast<float>(static_cast<int>(g.x - std::sin(a) * 53.0)),
          static_cast<float>(static_cast<int>(g.y + std::cos(a) * 53.0))};
}
// The turret point for a bullet fired at `degrees`.
Point TurretPoint(const EntityRecord& e, int degrees) {
  return PointAlong(e.f[REC_X], e.f[REC_Y], static_cast<float>(degrees), 25.0);
}

void Draw(const ImageHandle& image, float x, float y, float scale, double angle) {
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, angle, image, 1, 0);
}

// The whole tank; the turret at the given angle in radians.
void DrawTank(const EntityRecord& e, double turretAngle) {
  const TankImages& img = Images();
  const float x = e.f[REC_X], y = e.f[REC_Y], s = e.f[ENEMY_SCALE], hull = e.f[ENEMY_ANGLE];
  Draw(img.track, x + 30.0f, y + 10.0f, s, 0.7853982f);
  Draw(img.track, x - 30.0f, y + 10.0f, s, -0.7853982f);
  Draw(img.track, x + 30.0f, y + 70.0f, s, -0.7853982f);
  Draw(img.track, x - 30.0f, y + 70.0f, s, 0.7853982f);
  Draw(img.tape, x, y + 40.0f, s, 0.0);
  const Point left = PointAlong(x, y, hull - 90.0f, 60.0);
  const Point right = PointAlong(x, y, hull + 90.0f, 60.0);
  Draw(img.eraser, left.x, left.y, s, R(hull - 5.0f));
  Draw(img.eraser, right.x, right.y, s, R(hull + 5.0f));
  Draw(img.hull, x, y, s, R(hull));
  // The guns bob by two pixels every 72 frames.
  const double bob = std::sin(R(static_cast<float>((FrameCount % 72) * 5))) * 2.0;
  const Point gPlus = GunCentre(e, 90.0f);
  const Point gMinus = GunCentre(e, -90.0f);
  Draw(img.gun, gPlus.x, static_cast<float>(gPlus.y - bob), s, R(hull));
  Draw(img.gun, gMinus.x, static_cast<float>(gMinus.y - bob), s, R(hull));
  const Point wing = PointAlong(x, y, hull + 180.0f, 40.0);
  Draw(img.wing, wing.x, wing.y, s, R(hull));
  Draw(img.turret, x, y - 5.0f, s, turretAngle);
}

// Three pencil-lead bullets 30 degrees apart, aimed from a gun muzzle.
void FireGunTriple(const Point& muzzle) {
  const int g = AimDegrees(muzzle.x, muzzle.y);
  FireFrom(kBlueLead, muzzle, static_cast<float>(g + 330), 102);
  FireFrom(kBlueLead, muzzle, static_cast<float>(g + 360), 102);
  FireFrom(kBlueLead, muzzle, static_cast<float>(g + 390), 102);
}

// Phase 3's homing volleys: two triples, speeds 60 and 65, from a point
// 10 pixels above a muzzle.
void FireHomingVolley(Point p) {
  p.y -= 10.0f;
  const int h = AimDegrees(p.x, p.y);
  for (int v = 60; v <= 65; v += 5) {
    FireFrom(kBlueLead, p, static_cast<float>(h + 340), v);
    FireFrom(kBlueLead, p, static_cast<float>(h + 360), v);
    FireFrom(kBlueLead, p, static_cast<float>(h + 380), v);
  }
}

void Battle(EntityRecord& e, int aim) {
  const bool stage5 = StageNo == 5;
  int& timer = e.i[ENEMY_TIMER];
  int& aux = e.i[ENEMY_AUX];
  const float hull = e.f[ENEMY_ANGLE];
  StageTime -= 1;  // holds the stage clock while it fights
  timer += 1;

  // Phase 1: bursts from both guns, growing as the phase goes on.
  if (timer < 850) {
    if (stage5 && FrameCount % 25 == 0) {
      static constexpr int kFan[9] = {720, 735, 705, 750, 690, 765, 675, 780, 660};
      const Point t = TurretPoint(e, aim);
      for (int a : kFan) FireFrom(kSlowOrangeCrumb, t, static_cast<float>(aim + a), 70);
    }
    if (aux > 0 && FrameCount % 4 == 0) {
      PlaySound(Sounds().gunShot, 1, 1);
      FireGunTriple(GunMuzzle(e, 90.0f));
      FireGunTriple(GunMuzzle(e, -90.0f));
    }
    aux -= 1;
    if (aux < -30) aux = static_cast<int>(((timer - 480) / 2) * 1.1 + 20);
  }
  if (timer == 860) aux = -30;

  // Phase 2: slow eraser fans from both guns and one aimed from the turret.
  if (timer > 880 && timer < 1150 && (stage5 ? FrameCount % 10 == 2 : FrameCount % 40 <= 2)) {
    static constexpr int kMinusFan[7] = {60, 40, 20, 0, -20, -40, -30};
    static constexpr int kPlusFan[7] = {60, 40, 20, 0, -20, -40, -60};
    const Point mMinus = GunMuzzle(e, -90.0f);
    for (int a : kMinusFan) FireFrom(kCrawlingLead, mMinus, hull + 360.0f + static_cast<float>(a), 27);
    const Point mPlus = GunMuzzle(e, 90.0f);
    for (int a : kPlusFan) FireFrom(kCrawlingLead, mPlus, hull + 360.0f + static_cast<float>(a), 27);
    FireFrom(kCrawlingLead, TurretPoint(e, aim), static_cast<float>(aim + 720), 40);
  }

  // Phase 3: homing volleys from the guns and a turning spray from the turret.
  if (timer > 1200 && timer < 1560 && FrameCount % 2 == 0) {
    PlaySound(Sounds().homing, 1, 1);
    const int period = stage5 ? 40 : 60;
    if (FrameCount % period == 0) FireHomingVolley(GunMuzzle(e, 90.0f));
    if (FrameCount % period == period / 2) FireHomingVolley(GunMuzzle(e, -90.0f));
    const int a = 4 * (FrameCount % 90);
    const Point t = TurretPoint(e, a);
    if (a <= 90 || a >= 270) {
      FireFrom(kRedLead, t, static_cast<float>(a), 60);
      if (stage5) FireFrom(kRedLead, t, static_cast<float>(a + 2), 51);
    } else {
      FireFrom(kBoomerang, t, static_cast<float>(a), 20);
      if (stage5) FireFrom(kBoomerang, t, static_cast<float>(a + 2), 17);
    }
  }

  // The loop of phases 1 to 3, until the armour blows below 250 hit points.
  if (timer < 2000) {
    if (timer > 1600) timer = 500;
    if (e.i[ENEMY_HP] < 250) {
      timer = 2000;
      PlaySound(Sounds().miniBomb, 1, 1);
      PlaySound(Sounds().bigBang, 1, 1);
      SpawnDebris(150, e.f[REC_X], e.f[REC_Y]);
    }
  }

  // Phase 4, after 100 quiet frames: wide pairs from the guns and aimed
  // streams from the turret.
  if (timer >= 2100) {
    if (FrameCount % 60 == 0) {
      const int step = stage5 ? 1 : 2;
      for (float side : {-90.0f, 90.0f}) {
        const Point m = GunMuzzle(e, side);
        for (int i = 0; i <= 6; i += step) {
          FireFrom(kRedLead, m, static_cast<float>(720 + 10 * i), 70);
          FireFrom(kRedLead, m, static_cast<float>(720 - 10 * i), 70);
        }
      }
    }
    if (timer % 70 < 20 && timer % 2 == 0) {
      const int h = timer % 70;
      const Point t = TurretPoint(e, aim);
      if (stage5) {
        for (int j = 0; j <= 3; ++j)
          FireFrom(kFastCyanCrumb, t, static_cast<float>(aim + 714 + 2 * j), 3 * h + 5 * j + 45);
        for (int j = 0; j <= 2; ++j)
          FireFrom(kFastCyanCrumb, t, static_cast<float>(aim + 722 + 2 * j), 3 * h - 5 * j + 55);
      } else {
        for (int j = 0; j <= 3; ++j) FireFrom(kFastCyanCrumb, t, static_cast<float>(aim + 717 + j), 2 * h + 5 * j + 45);
        for (int j = 0; j <= 2; ++j) FireFrom(kFastCyanCrumb, t, static_cast<float>(aim + 721 + j), 2 * h - 5 * j + 55);
      }
    }
  }
}

void Active(EntityRecord& e) {
  // The hull turns half-way toward the player.
  e.f[ENEMY_ANGLE] = static_cast<float>(AimAngleExact(e.f[REC_X], e.f[REC_Y]) * 0.5 + 360.0);
  const int aim = AimDegrees(e.f[REC_X], e.f[REC_Y]);

  int& timer = e.i[ENEMY_TIMER];
  double turret = R(e.f[ENEMY_ANGLE]);
  if ((timer > 780 && timer < 1150) || timer > 2050) {
    turret = R(static_cast<float>(aim));
  } else if (timer > 1200 && timer < 1560) {
    turret = R(static_cast<float>((FrameCount % 90) * 4));
  }
  DrawTank(e, turret);

  if (timer < 400) {
    if (e.f[REC_Y] < 120.0f) {
      e.f[REC_Y] += 1.0f;
    } else {
      timer = 500;
    }
  }
  if (timer > 480) Battle(e, aim);
}

void FadingDraw(const EntityRecord& e) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawTank(e, 0.0);
  SetBlend(0, 100);
}

void UpdateEraserTankMidBoss(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) FadingDraw(e);
  if (hp >= -4) Active(e);

  // Destroyed: a big explosion, and every bullet on screen becomes an item.
  if (hp >= -9 && hp <= 0) {
    Score += 1500;
    ScoreGauge += 3.0f;
    hp = -10;
    PlaySound(Sounds().miniBomb, 1, 1);
    PlaySound(Sounds().bigBang, 1, 1);
    SpawnDebris(150, e.f[REC_X], e.f[REC_Y]);
    PlayDestructionSound();
    BulletsToItems();
    ResetPools();
  }
  // Burning: smoke, explosions and a shower of small items.
  if (hp >= -30 && hp <= -10) {
    if (FrameCount % 6 == 0) hp -= 1;
    if (Rand(10) == 0) PlayDestructionSound();
    const int dy = Rand(80) - 40;
    const int dx = Rand(100) - 50;
    SpawnSmoke(e.f[REC_X] + static_cast<float>(dx), e.f[REC_Y] + static_cast<float>(dy));
    const int ix = static_cast<int>(e.f[REC_X]), iy = static_cast<int>(e.f[REC_Y]);
    if (FrameCount % 2 == 0) DropItems(ix, iy, 5);
    if (StageNo == 5) DropItems(ix, iy, 5);
    e.i[ENEMY_ALPHA] -= 2;
  }
  // Fading: the parts swing about the hull as it shrinks.
  if (hp < -30) EnemyFadeStep(e, EnemyFade{3, 18.0, 0.01, 2, true});
}

constexpr EnemyKindRow kEraserTankMidBossRow = {
    .kind = kEraserTankMidBoss,
    .start = {.hp = 600, .width = 130, .height = 108, .vx = -5.0f, .vy = 0.0f, .timer = 0, .aux = -30},
    .frame = UpdateEraserTankMidBoss,
};

}  // namespace

EnemyKindRows EraserTankMidBossRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kEraserTankMidBossRow};
  return kRows;
}
