// The sonic jet pencil: the boss at the end of stage 4.
//
// Everything runs on the boss's own clock, JetPencilBossFrame (c below, the
// value after this frame's step). The stage track fades over c 1..255 and
// stops; the boss track starts at 352, the warning banner ends at 382, and
// from 392 on the boss adds a step of its own to StageTime, so the corridor
// scrolls twice as fast. The boss assembles itself and flies in over
// c 1..599, becomes vulnerable at 550 (the battle's 300 seconds start there)
// and drifts from 581. The forms live in windows of c and loop inside them:
//   first form   601..3499, back to 660 after 3480 while HP > 900
//   second form  3551..5799 (entered at 3530), back to 3600 after 5550 at a
//                cost of 150 HP while HP > 400
//   third form   5951..6999 (entered at 6000), back to 6500 after 6850
//   death        from 7500; the hand-over to stage 5 comes 1374 frames later.
// A form change that sets the clock changes c for the rest of the frame, so
// a boss whose hit points are gone runs through every remaining change in
// the frames the clock allows.
#include "bosses/jet_pencil_boss.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "bosses/boss_rules.h"
#include "bosses/boss_sounds.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord JetPencilBoss;
int JetPencilBossFrame = 0;
int JetPencilSpin = 0;
float JetPencilOrbitSize = 0.0f;
int JetPencilWingGap = 0;
int JetPencilFrontGap = 0;
float JetPencilFold = 0.0f;
int JetPencilCentred = 0;

namespace {

constexpr int kFullHitPoints = 1600;
constexpr int kSecondFormHitPoints = 900;  // at or below: the second form
constexpr int kThirdFormHitPoints = 400;   // at or below: the third form
constexpr int kSecondFormFrame = 3530;
constexpr int kThirdFormFrame = 6000;
constexpr int kDeathFrame = 7500;

float& BodyX() { return JetPencilBoss.f[REC_X]; }
float& BodyY() { return JetPencilBoss.f[REC_Y]; }
float& DriftX() { return JetPencilBoss.f[JET_VX]; }
float& DriftY() { return JetPencilBoss.f[JET_VY]; }
int& HitPoints() { return JetPencilBoss.i[REC_ACTIVE]; }
int& Alpha() { return JetPencilBoss.i[JET_ALPHA]; }

// ---- pictures and sounds ----

struct JetImages {
  const ImageHandle& shaft = AssetImage("media\\音速ジェット鉛筆(主軸).bmp");
  const ImageHandle& upperWing = AssetImage("media\\音速ジェット鉛筆(上翼).bmp");
  const ImageHandle& lowerWing = AssetImage("media\\音速ジェット鉛筆(下翼).bmp");
  const ImageHandle& clearUpperWing = AssetImage("media\\音速ジェット鉛筆(上翼透過).bmp");
  const ImageHandle& clearLowerWing = AssetImage("media\\音速ジェット鉛筆(下翼透過).bmp");
  const ImageHandle& pencil = AssetImage("media\\敵シャーペン.bmp");
  const ImageHandle& refillCase = AssetImage("media\\代え芯ケース.bmp");
  const ImageHandle& nosePencil = AssetImage("media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp");
  const ImageHandle& ruler = AssetImage("media\\三角定規その１.bmp");
  const ImageHandle& clearRuler = AssetImage("media\\音速三角定規その１透過.bmp");
};
const JetImages& Images() {
  static const JetImages images;
  return images;
}

const SoundHandle& StageTrack() { return AssetSound(kStage4Track); }
const SoundHandle& BossTrack() { return AssetSound(kBossBattleTrack); }

// ---- geometry ----

// The angle of mechanical pencil k (0..3) on its ellipse, in radians.
float PencilAngle(int k) { return DegToRad(static_cast<float>(JetPencilSpin + 90 * k)); }

// Where mechanical pencil k sits, `depth` pixels below the ellipse's centre
// line. With `turns` 3 the pencil's angle is tripled: the point its aimed
// bursts come from.
Point PencilPoint(int k, float depth, int turns = 1) {
  const double theta = static_cast<float>(turns) * PencilAngle(k);
  const double s = JetPencilOrbitSize;
  return {static_cast<float>(BodyX() + 30.0 * s * std::sin(theta)),
          static_cast<float>(BodyY() + depth + 15.0 * s + 20.0 * s * std::cos(theta))};
}

// A point in the box x - 40..x + 40, y - 55..y + 55 over the body, the y
// offset drawn first.
Point PointOverBody() {
  const float dy = static_cast<float>(Rand(110));
  const float dx = static_cast<float>(Rand(80));
  return {BodyX() - 40.0f + dx, BodyY() - 55.0f + dy};
}

// A smoke puff in the box x - 60..x + 60, y - 60..y + 60 (y offset first).
void SmokeAfterFormChange() {
  const float dy = static_cast<float>(Rand(120));
  const float dx = static_cast<float>(Rand(120));
  SpawnSmoke(BodyX() - 60.0f + dx, BodyY() - 60.0f + dy);
}

// The blast of a form change or of the defeat: the field is cleared.
void ChangeBlast() {
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
}

// ---- drawing ----

struct Layer {
  ImageHandle image;
  int alpha;
};

void DrawPencils(bool frontOnly) {
  for (int k = 0; k < 4; ++k) {
    if (frontOnly && !(std::cos(static_cast<double>(PencilAngle(k))) < 0.0)) continue;
    const Point p = PencilPoint(k, 30.0f);
    DrawPart(Images().pencil, p.x, p.y, 1.0, 0.0, true);
  }
}

// Every part is drawn with alpha A or 2A/3, so the whole jet fades when it
// dies; the platform clamps the blend parameter, so nothing shows below 0.
void DrawJet() {
  const JetImages& im = Images();
  const float x = BodyX(), y = BodyY();
  const int a = Alpha();
  const int g = JetPencilWingGap;
  const int n = JetPencilFrontGap;
  const double t = JetPencilFold;
  const double m = 0.728 - t;

  // Each layered part: the solid picture at 2A/3, then its clear overlay at A.
  const Layer wings[2] = {{im.lowerWing, (2 * a) / 3}, {im.clearLowerWing, a}};
  for (const Layer& w : wings) {
    SetBlend(1, w.alpha);
    DrawPart(w.image, x + 41 + g, y - 1 + g, 1.0, 0.0);
    DrawPart(w.image, x - 41 - g, y - 1 + g, 1.0, 0.0, true);
  }
  DrawPencils(false);
  const Layer rulers[2] = {{im.ruler, (2 * a) / 3}, {im.clearRuler, a}};
  for (const Layer& r : rulers) {
    SetBlend(1, r.alpha);
    DrawPart(r.image, x + 52 + n, y - 75 - n, 1.0, 2.84, true);
    DrawPart(r.image, x - 52 - n, y - 75 - n, 1.0, 3.44);
  }
  DrawPart(im.nosePencil, x + 17 - 25 * m, y - 40 - 40 * m, 1.0, 3.13768 - 5.31 * t);
  DrawPart(im.nosePencil, x - 17 + 25 * m, y - 40 - 40 * m, 1.0, 5.31 * t - 3.13768);
  DrawPart(im.nosePencil, x, y - 50 - n, 1.0, 3.14);
  DrawPart(im.shaft, x, y, 1.0, 0.0);
  // The refill cases bob in opposite phase.
  const int b = std::abs(FrameCount % 40 - 20);
  DrawPart(im.refillCase, x + 89, y + 15 - b - 2 * n, 1.0, 0.0);
  DrawPart(im.refillCase, x - 89, y - 5 + b - 2 * n, 1.0, 0.0);
  const Layer upperWings[2] = {{im.upperWing, (2 * a) / 3}, {im.clearUpperWing, a}};
  for (const Layer& w : upperWings) {
    SetBlend(1, w.alpha);
    DrawPart(w.image, x + 41 + g, y - 34 - g, 1.0, 0.0);
    DrawPart(w.image, x - 41 - g, y - 34 - g, 1.0, 0.0, true);
  }
  // The pencils on the upper half of their ellipse pass in front.
  DrawPencils(true);
  SetBlend(0, 100);
}

// ---- the clock and the music ----

void RunClock() {
  const int oc = JetPencilBossFrame;
  if (oc == 381) {
    TransitionTimer = 3000;  // the warning banner ends
  } else {
    if (oc < 255) SetSoundVolume(255 - oc, StageTrack());
    if (oc == 255) StopSound(StageTrack());
    if (oc == 351) PlaySound(BossTrack(), 3, 1);
    if (oc >= 391 && oc <= 15999) StageTime += 1;  // the corridor scrolls twice as fast
  }
  JetPencilBossFrame += 1;
}

// ---- assembly and entry ----

// The jet climbs from below the field while its parts close up, dives out at
// the bottom, comes back in at (350, 620) and sweeps up to stand at about
// (361, 171). Each rule works on the values the one before left.
void Assemble(int c) {
  float& x = BodyX();
  float& y = BodyY();
  int& g = JetPencilWingGap;
  float& s = JetPencilOrbitSize;

  if (c <= 120) y -= 1;
  if (c <= 180) y -= 1;
  if (c >= 100) {
    if (g > 80) g -= 2;
    if (g > 40) g -= 2;
    if (g > 0) g -= 1;
  }
  if (c >= 120 && s > 20) s -= 3;
  if (c >= 130 && s > 10) s -= 2;
  if (c >= 150 && s > 1) s -= 0.1;
  if (c >= 70 && JetPencilFold < 0.728) JetPencilFold += 0.01;
  if (JetPencilFrontGap > 0) JetPencilFrontGap -= 2;
  if (c >= 180) {
    if (c <= 260) y += 1;
    if (c <= 335) y += 1;
    if (c < 350) y += 2;
  }
  if (c == 330) {
    x = 350;
    y = 620;
    JetPencilSpin += 1;
  } else if (c > 330 && c <= 500) {
    JetPencilSpin += 1;
  }
  if (c >= 330) {
    if (c <= 500) y -= 1;
    if (c <= 400) {
      y -= 1;
      x -= 1;
    }
    if (c <= 360) x -= 1;
  }
  if (c >= 350 && c <= 500) y -= 1;
  if (c >= 360 && c <= 490) y -= 1;
  if (c >= 370 && c <= 460) y -= 1;
  if (c >= 200 && c <= 450) x -= 1;
  if (c >= 430 && c <= 480) x += 1;
  if (c >= 440 && c <= 490) x += 1;
  if (c >= 450 && c <= 520) x += 1;
  if (c >= 450 && c <= 510) x += 1;
  if (c >= 500) {
    if (c <= 520) y += 1;
    if (c <= 540) y += 1;
    if (c <= 560) y += 1;
  }
}

// ---- drift ----

// Pulled toward the centre line and toward the player; in the third form it
// goes to the centre line and sways there. The random draws go on through
// the death sequence, when the jet no longer moves by its drift.
void Drift(int c) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = DriftX();
  float& vy = DriftY();

  if (y < 40) vy = 1;
  if (y > 80) vy = -1;
  if (Rand(80) == 0) vx = static_cast<float>(Rand(2) - 1);
  const bool thirdForm = c > 5950 && c < 7000;
  if (!thirdForm) {
    if (x < 120 && vx < 3) vx += 0.2;
    if (x > 480 && vx > -3) vx -= 0.2;
    if (Rand(1) == 0) {
      if (PlayerX < x - 5 && vx > -4) vx -= 0.2;
      if (PlayerX > x + 5 && vx < 4) vx += 0.2;
    }
    if (Rand(4) == 0) {
      if (x - 5 > 280 && vx > -4)
        vx -= 0.5;
      else if (x + 5 < 280 && vx < 4)
        vx += 0.5;
      else
        vx = 0;
    }
  } else {
    if (JetPencilCentred == 0) {
      if (x > 292 && vx > -2)
        vx -= 0.05;
      else if (x < 288 && vx < 2)
        vx += 0.05;
      // Arrived once within 2 pixels of the centre line, or when the steering
      // left it standing still.
      if (std::fabs(x - 290.0f) <= 2.0f || vx == 0.0f) JetPencilCentred = 1;
    }
    if (JetPencilCentred != 0) {  // sway about the centre line
      vx = 0;
      const double sway = DegToRad(static_cast<float>(2 * (FrameCount % 180)));
      x = static_cast<float>(40.0 * std::sin(sway) + 290.0);
    }
    vy = 0;
    if (y < 50) y += 1;
    if (y > 50) y -= 1;
  }
  if (c < 7000) {
    x += vx;
    y += vy;
  }
}

// ---- first form ----

// The wing-tip fans: each angle fired from the left tip, then the right, the
// whole round four times over (four bullets on every track).
void WingTipFan(const std::initializer_list<int>& angles, int speed) {
  const float x = BodyX(), y = BodyY();
  for (int round = 0; round < 4; ++round) {
    for (int a : angles) {
      FireEnemyBullet(kBlueLead, x - 89, y + 9, static_cast<float>(a), speed);
      FireEnemyBullet(kBlueLead, x + 89, y + 9, static_cast<float>(a), speed);
    }
  }
}

// Aimed kind 1 bullets from the four pencils at their tripled angles.
void AimedPencilBurst() {
  for (int k = 0; k < 4; ++k) FireFrom(kSlowPinkCrumb, PencilPoint(k, 30.0f, 3), -1, 250);
}

void FirstForm(int c) {
  float& s = JetPencilOrbitSize;
  const int fc = FrameCount;

  if (c >= 602 && c <= 1599) {
    const int o = c % 60;
    if (o <= 12 && c % 2 == 0) WingTipFan({360, 336, 384, 312, 408}, o + 100);
    if (o >= 30 && o <= 42 && c % 2 == 0) WingTipFan({372, 348, 324, 396, 300, 420}, o + 70);
  }
  if (c >= 602 && c <= 651) s += 0.02;
  if (c >= 702 && c <= 1599) {
    const int p = (c - 710) % 40;  // -8..-1 for c 702..709
    if (p == 0 || p == 5) PlayBarrageSound();
    if (p < 10) {
      JetPencilSpin += 8;
      if (p >= 5) AimedPencilBurst();
    }
  }
  if (c >= 1570 && c <= 1599) s -= 0.04;
  if (c >= 1602 && c <= 2401 && s < 4.5) s += 0.005;
  if (c == 2450) {
    s = 2.0f;  // the sprays below and the streams do not run at 2450
  }
  if (c >= 1652 && c <= 2449) {
    if (c % 3 == 0) {
      const float x = BodyX(), y = BodyY();
      FireEnemyBullet(kBlueLead, x - 89, y + 19, static_cast<float>(260 + Rand(200)), 95);
      FireEnemyBullet(kBlueLead, x + 89, y + 19, static_cast<float>(260 + Rand(200)), 95);
    }
    if (c % 3 == 0 && c % 120 < 80) PlayBarrageSound();
    if (c % 120 < 80) {
      JetPencilSpin += 8;
      if (c % 2 == 0) AimedPencilBurst();
    }
  }
  if (c >= 2552 && c <= 3449) {
    // Four turning streams, one from each pencil, every third frame.
    if (fc % 3 == 0) {
      Point q[4];
      int mk[4];
      for (int k = 0; k < 4; ++k) {
        q[k] = PencilPoint(k, 60.0f);
        mk[k] = static_cast<int>((fc + 10LL * k) % 40);
      }
      for (int k = 0; k < 4; ++k) FireFrom(kYellowLead, q[k], 9 * mk[k] + 361, 80);
      for (int k = 0; k < 4; ++k) FireFrom(kYellowLead, q[k], 9 * mk[k] + 359, 80);
      for (int k = 0; k < 4; ++k) FireFrom(kYellowLead, q[k], 9 * mk[k] + 360, 82);
      for (int k = 0; k < 4; ++k) FireFrom(kRedLead, q[k], 9 * mk[k] + 360, 78);
    }
    if (c >= 2702) JetPencilSpin += 3;
    if (c >= 2752) JetPencilSpin += 4;
    if (c >= 2602) {
      if ((c - 2602) % 60 < 30)
        s += 0.06;
      else
        s -= 0.06;
    }
  }
}

// The end of the first form: the second form below 901 HP, else the form
// loops back to 660.
void EndFirstForm(int& c) {
  const float x = BodyX(), y = BodyY();
  if (HitPoints() <= kSecondFormHitPoints) {
    JetPencilOrbitSize = 3.0f;
    JetPencilBossFrame = c = kSecondFormFrame;
    ChangeBlast();
    SpawnDebris(150, x, y);
    SpawnDebris(50, x + 89, y + 9);
    SpawnDebris(50, x - 89, y + 9);
  } else if (c > 3480) {
    JetPencilBossFrame = c = 660;
    JetPencilOrbitSize = 2.0f;
  }
}

// ---- second form ----

// The heading from a wing tip at height 69 to the player, in single
// precision as the common kinds aim.
int WingTipHeading(float tipX) { return AimDegrees(tipX, 69.0f); }

void SecondForm(int c) {
  float& s = JetPencilOrbitSize;
  const int fc = FrameCount;
  const float x = BodyX();

  if (c == 3650) {
    BulletTurnTarget = 0;
    return;  // nothing else of the form runs at 3650
  }
  if (c >= 3651 && c <= 4179) {
    // Fans of kind 43 from the wing tips at height 69, whatever the jet's y:
    // they fan out, hold, turn to BulletTurnTarget and dash along it. An
    // angle that comes out negative makes that bullet an aimed one.
    const int r = fc % 120;
    if (r == 0) BulletTurnTarget = WingTipHeading(x - 89);
    if (r >= 1 && r <= 29 && fc % 3 == 0) {
      FireEnemyBullet(kDashingLead, x - 89, 69, static_cast<float>(BulletTurnTarget + 360 - 6 * r), 20);
      FireEnemyBullet(kDashingLead, x - 89, 69, static_cast<float>(BulletTurnTarget + 360 + 6 * r), 20);
    }
    if (r == 60) BulletTurnTarget = WingTipHeading(x + 89);
    if (r >= 61 && r <= 89 && fc % 3 == 0) {
      FireEnemyBullet(kDashingLead, x + 89, 69, static_cast<float>(BulletTurnTarget + 720 - 6 * r), 20);
      FireEnemyBullet(kDashingLead, x + 89, 69, static_cast<float>(BulletTurnTarget + 6 * r), 20);
    }
    if (fc % 3 == 0) {
      for (int k = 0; k < 4; ++k) FireFrom(kRedLead, PencilPoint(k, 80.0f), 4 * (fc % 90) + 360, 47);
    }
  }
  if (c >= 4200 && c <= 4249) s -= 0.04;
  if (c >= 3651 && c <= 4799) JetPencilSpin += 5;
  if (c >= 4251 && c <= 4799) {
    // The jet chases the player more closely and streams kind 8 from the pencils.
    float& vx = DriftX();
    if (fc % 60 >= 10 && fc % 60 <= 30) {
      if (PlayerX < x - 35 && vx > -3) vx -= 0.2;
      if (PlayerX > x + 35 && vx < 3) vx += 0.2;
    }
    if (fc % 2 == 0) {
      for (int k = 0; k < 4; ++k) {
        const double theta = PencilAngle(k);
        const double angle = 360.0 - 64.0 * s * std::sin(theta);
        FireFrom(kBlueLead, PencilPoint(k, 70.0f), angle, static_cast<int>(57.0 - 10.0 * std::cos(theta)));
      }
    }
  }
  if (c >= 4800 && c <= 4849) {
    JetPencilSpin -= 1;
    s += 0.06;
  }
  if (c >= 4901 && c <= 5499) {
    // Rings of ten from every pencil: four of kind 3, each faster than the
    // last, then one of kind 2.
    const int r = fc % 50;
    if (c % 3 == 0 && r <= 7) PlayBarrageSound();
    if (r <= 3) {
      JetPencilSpin += 6;
      for (int i = 0; i <= 9; ++i)
        for (int k = 0; k < 4; ++k) FireFrom(kYellowCrumb, PencilPoint(k, 55.0f), r + 36 * i, 60 + 7 * r);
    }
    if (r == 4) {
      JetPencilSpin += 6;
      for (int i = 0; i <= 9; ++i)
        for (int k = 0; k < 4; ++k) FireFrom(kFastCyanCrumb, PencilPoint(k, 55.0f), 4 + 36 * i, 66);
    }
    JetPencilSpin += 1;
  }
}

// The end of the second form: the third form below 401 HP, else the form
// loops back to 3600 and the loop costs the jet 150 HP.
void EndSecondForm(int& c) {
  const float x = BodyX(), y = BodyY();
  if (HitPoints() <= kThirdFormHitPoints) {
    JetPencilOrbitSize = 1.0f;
    JetPencilBossFrame = c = kThirdFormFrame;
    ChangeBlast();
    SpawnDebris(150, x, y + 30);
    SpawnDebris(150, x, y - 30);
  } else if (c > 5550) {
    HitPoints() -= 150;
    JetPencilOrbitSize = 3.0f;
    JetPencilBossFrame = c = 3600;
  }
}

// ---- third form ----

void ThirdForm(int c) {
  const int fc = FrameCount;
  // The damaged jet smoulders (size, then y offset, then x offset).
  if (Rand(10) == 0) {
    const int size = 5 + Rand(35);
    const Point p = PointOverBody();
    SpawnDebris(size, p.x, p.y);
  }
  // The ellipse breathes between sizes 1 and 4 every 140 frames.
  const double breath = DegToRad(static_cast<float>(2.5714 * (fc % 140)));
  JetPencilOrbitSize = static_cast<float>(1.5 * std::sin(breath) + 2.5);
  if (c > 6100) JetPencilSpin += 1;
  if (fc % 3 == 0) {
    for (int k = 0; k < 4; ++k)
      FireFrom(kReversingCyanCrumb, PencilPoint(k, 80.0f), 720 - (JetPencilSpin + 90 * k) % 360, 35);
  }
  if (fc % 4 == 0) {
    for (int k = 0; k < 4; ++k)
      FireFrom(kReversingOrangeCrumb, PencilPoint(k, 80.0f), 540 - (JetPencilSpin + 90 * k) % 360, 45);
  }
}

// The end of the third form: defeat at 0 HP, else the form loops back to 6500.
void EndThirdForm(int& c) {
  if (HitPoints() <= 0) {
    JetPencilBossFrame = c = kDeathFrame;
    ChangeBlast();
    Lives += 3;
    SpawnDebris(150, BodyX(), BodyY());
  } else if (c > 6850) {
    JetPencilBossFrame = c = 6500;
  }
}

// ---- the forms in their windows ----

// Each form's end may move the clock into the next window; the later windows
// are tested on the new value in the same frame.
void RunForms(int& c) {
  if (c > 600 && c < 3500) {
    FirstForm(c);
    EndFirstForm(c);
  }
  if (c >= 3531 && c <= 3599 && FrameCount % 2 == 0) SmokeAfterFormChange();
  if (c > 3550 && c < 5800) {
    SecondForm(c);
    EndSecondForm(c);
  }
  if (c >= 6001 && c <= 6199 && FrameCount % 2 == 0) SmokeAfterFormChange();
  if (c > 5950 && c < 7000) {
    ThirdForm(c);
    EndThirdForm(c);
  }
}

// ---- death ----

void Die() {
  float& x = BodyX();
  float& y = BodyY();
  int& a = Alpha();

  if (a > -70 && Rand(10) == 0) {
    const Point p = PointOverBody();
    SpawnDebris(20, p.x, p.y);
  }
  // At alpha 69 and 70 the second chance always comes up.
  if (Rand(20) == 0 || (Rand(a - 70) == 0 && a > 55)) {
    if (a > -50) {
      const Point p = PointOverBody();
      SpawnDebris(25, p.x, p.y);
    }
    if (a > 55) PlayMiniBomb();
  }
  if (a > 20 && Rand(10) == 0) {
    const int size = Rand(30);
    const Point p = PointOverBody();
    SpawnDebris(size, p.x, p.y);
  }
  // The wreck shudders and drifts to the middle of the screen.
  if (Rand(40) == 0) x += static_cast<float>(3 * Rand(18) - 27);
  if (Rand(40) == 0) y += static_cast<float>(3 * Rand(18) - 27);
  if (x > 295) x -= 1;
  if (x < 285) x += 1;
  if (y > 245) y -= 1;
  if (y < 235) y += 1;
  JetPencilBoss.i[JET_DEATH] += 1;

  if (a >= 1 && a <= 100) {
    for (int k = 0; k < 3; ++k) {
      const float dy = static_cast<float>(Rand(160));
      const float dx = static_cast<float>(Rand(80));
      SpawnSmoke(x - 40 + dx, y - 80 + dy);
    }
    if (Rand(10) == 0) PlayBigBang();
  }
  if (a >= -39 && a <= 0) {
    for (int k = 0; k < 2; ++k) {
      const float dy = static_cast<float>(Rand(10));
      const float dx = static_cast<float>(Rand(10));
      SpawnSmoke(x - 5 + dx, y - 5 + dy);
    }
  }

  // After 240 frames of explosions the jet fades and its parts drift apart,
  // then the screen closes.
  if (JetPencilBoss.i[JET_DEATH] <= 240) return;
  a -= 1;
  if (a <= 80) {
    if (FrameCount % 3 == 0) JetPencilWingGap += 1;
    JetPencilOrbitSize += 0.3;
    JetPencilFold += 0.01;
    if (FrameCount % 3 == 0) JetPencilFrontGap += 1;
  }
  if (a <= -800) CountStageExit(5);
  if (a >= 50 && a <= 100) SetSoundVolume((a - 50) * 255 / 50, BossTrack());
  if (a == 50) {
    StopSound(BossTrack());
    Score += 30000;
    PlayBossBang();
    SetSoundVolume(255, BossTrack());
  }
  if (a == 30) {
    FlashTimer = 0;
  } else if (a == 0) {
    ClearTimer = 0;
    PlayFallenSoundBlanked();
  }
}

// ---- hits ----

// Once the battle has begun and while it lives, every shot that touches the
// jet costs it the shot's damage and pays the gauge-and-score step twice,
// and the jet rams the ship.
void TakeHits() {
  if (JetPencilBoss.i[JET_VULNERABLE] == 0) return;
  if (HitPoints() > 0) TakeShotHits(JetPencilBoss, 2);
  if (HitPoints() > 0 && BoxesOverlap(PlayerRecord, JetPencilBoss)) PlayerHitFlag = 1;
}

}  // namespace

void ResetJetPencilBoss() {
  JetPencilBoss = EntityRecord{};
  JetPencilBoss.i[REC_ACTIVE] = kFullHitPoints;
  JetPencilBoss.i[REC_WIDTH] = 90;
  JetPencilBoss.i[REC_HEIGHT] = 120;
  JetPencilBoss.f[REC_X] = 290.0f;
  JetPencilBoss.f[REC_Y] = 530.0f;
  JetPencilBoss.f[JET_VX] = 0.0f;
  JetPencilBoss.f[JET_VY] = 0.0f;
  JetPencilBoss.i[JET_DEATH] = 0;
  JetPencilBoss.i[JET_VULNERABLE] = 0;
  JetPencilBoss.i[JET_ALPHA] = 255;
  JetPencilBossFrame = 0;
  JetPencilSpin = 0;
  JetPencilOrbitSize = 50.0f;
  JetPencilWingGap = 270;
  JetPencilFrontGap = 600;
  JetPencilFold = 0.0f;
  JetPencilCentred = 0;
}

void UpdateJetPencilBoss() {
  DrawJet();  // as the previous frame left it
  RunClock();
  int c = JetPencilBossFrame;

  if (c < 600) Assemble(c);
  if (c >= 550 && c <= 620) {  // the battle begins (repeated up to 620)
    JetPencilBoss.i[JET_VULNERABLE] = 1;
    BeginBossBattle(300);
  }
  if (c > 620) TickBossTimeLimit(HitPoints(), BossTrack());
  JetPencilSpin += 1;
  if (c > 580) Drift(c);
  RunForms(c);
  if (c >= kDeathFrame) Die();
  TakeHits();
}
