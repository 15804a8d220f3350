// Stage openings and closings, the stage banner and the boss warning.
#include "stage/transitions.h"

#include <cstdlib>

#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "text/language.h"

namespace {

// Indexed by StageNo 1..6; entry 0 is never drawn.
const ImageHandle* StageBanner(int stage) {
  static const ImageHandle* const banners[7] = {
      nullptr,
      &AssetImage("media\\ステージ１！.bmp"),
      &AssetImage("media\\ステージ２！.bmp"),
      &AssetImage("media\\ステージ３！.bmp"),
      &AssetImage("media\\ステージ４！.bmp"),
      &AssetImage("media\\ステージ５！.bmp"),
      &AssetImage("media\\ステージ６！.bmp"),
  };
  static const ImageHandle* const englishBanners[7] = {
      nullptr,
      &AssetImage("media\\en\\ステージ１！.bmp"),
      &AssetImage("media\\en\\ステージ２！.bmp"),
      &AssetImage("media\\en\\ステージ３！.bmp"),
      &AssetImage("media\\en\\ステージ４！.bmp"),
      &AssetImage("media\\en\\ステージ５！.bmp"),
      &AssetImage("media\\en\\ステージ６！.bmp"),
  };
  if (stage < 1 || stage > 6) return nullptr;
  return InLanguage(banners[stage], englishBanners[stage]);
}

// One row of the blinds: over the play field and over the right panel.
void DrawBlindRow(int y, int black) {
  DrawLine(49, y, 531, y, black, 1);
  DrawLine(531, y, 641, y, black, 1);
}

// Where the warning spreads across: the play field in a stage, the whole
// screen at the title.
struct WarningSpan {
  int barLeft, barRight;    // bars, band boxes and the red flash
  int lineLeft, lineRight;  // hazard lines and the red flash
  int railLeft, railRight;  // the pulsing rails
};
constexpr WarningSpan kFieldSpan = {49, 531, 50, 530, 40, 531};
constexpr WarningSpan kScreenSpan = {0, 641, 0, 641, 0, 641};

struct WarningColours {
  int grey, lightGrey, dark, darker, mid, yellow, brightYellow, black, red;
};

WarningColours MakeWarningColours() {
  return {MakeColour(130, 130, 130), MakeColour(170, 170, 170), MakeColour(30, 30, 30),
          MakeColour(20, 20, 20),    MakeColour(50, 50, 50),    MakeColour(250, 230, 0),
          MakeColour(255, 230, 0),   MakeColour(0, 0, 0),       MakeColour(255, 0, 0)};
}

// Ten pairs of grey bars, 2 pixels high, spreading from y = 180 by `gap` per pair.
void DrawGreyBars(const WarningSpan& span, const WarningColours& c, int gap) {
  for (int k = 0; k < 10; ++k) {
    DrawBox(span.barLeft, 180 - gap * k, span.barRight, 180 - gap * k + 2, c.grey, 1);
    DrawBox(span.barLeft, 180 + gap * k, span.barRight, 180 + gap * k + 2, c.grey, 1);
  }
}

// Black vertical lines sliding right across the band.
void DrawSlidingVerticals(const WarningColours& c, int top, int bottom) {
  for (int o = -40; o <= 480; o += 20) {
    const int x = o + FrameCount % 20 + 49;
    DrawLine(x, top, x, bottom, c.black, 1);
  }
}

// The hazard stripes along the band's edges, g pixels out from their rest.
void DrawHazardEdges(const WarningSpan& span, const WarningColours& c, int g) {
  DrawLine(span.lineLeft, 130 - g, span.lineRight, 130 - g, c.yellow, 1);
  DrawLine(span.lineLeft, 230 + g, span.lineRight, 230 + g, c.yellow, 1);
  DrawLine(span.lineLeft, 133 - g, span.lineRight, 133 - g, c.black, 1);
  DrawLine(span.lineLeft, 227 + g, span.lineRight, 227 + g, c.black, 1);
}

// Dashes running along the hazard edges, black one way and yellow the other.
void DrawMovingDashes(const WarningColours& c, int g) {
  const int p = FrameCount % 10;
  for (int o = -20; o <= 240; o += 10) {
    const int fwd = (o + p) * 2;
    const int back = (o - p) * 2;
    DrawLine(fwd + 50, 130 - g, fwd + 65, 130 - g, c.black, 1);
    DrawLine(fwd + 52, 131 - g, fwd + 67, 131 - g, c.black, 1);
    DrawLine(back + 50, 133 - g, back + 65, 133 - g, c.brightYellow, 1);
    DrawLine(back + 48, 134 - g, back + 63, 134 - g, c.brightYellow, 1);
    DrawLine(fwd + 50, 230 + g, fwd + 65, 230 + g, c.black, 1);
    DrawLine(fwd + 48, 229 + g, fwd + 63, 229 + g, c.black, 1);
    DrawLine(back + 50, 227 + g, back + 65, 227 + g, c.brightYellow, 1);
    DrawLine(back + 52, 226 + g, back + 67, 226 + g, c.brightYellow, 1);
  }
}

// The band's inner edges (mid and light grey), g pixels out from their rest.
void DrawInnerBandEdges(const WarningSpan& span, const WarningColours& c, int g) {
  DrawBox(span.barLeft, 126 - g, span.barRight, 139 - g, c.mid, 1);
  DrawBox(span.barLeft, 234 + g, span.barRight, 221 + g, c.mid, 1);
  DrawBox(span.barLeft, 128 - g, span.barRight, 137 - g, c.lightGrey, 1);
  DrawBox(span.barLeft, 232 + g, span.barRight, 223 + g, c.lightGrey, 1);
}

// The three rows of the warning picture.
const ImageHandle* WarningStrip() {
  static const ImageHandle* strip = AssetStrip("media\\わーにんぐ.bmp");
  static const ImageHandle* englishStrip = AssetStrip("media\\en\\わーにんぐ.bmp");
  return InLanguage(strip, englishStrip);
}

// The opening slide: the band opens from the middle while the rows slide in.
void DrawWarningOpening(const WarningSpan& span, const WarningColours& c, int w) {
  const int b = (30 - w) / 2;
  const int g = 10 * b;
  DrawGreyBars(span, c, b + 5);
  DrawSlidingVerticals(c, 130, 230);
  DrawBox(span.barLeft, 98 - 14 * b, span.barRight, 101 - 14 * b, c.dark, 1);
  DrawBox(span.barLeft, 262 + 14 * b, span.barRight, 259 + 14 * b, c.dark, 1);
  DrawBox(span.barLeft, 99 - 14 * b, span.barRight, 100 - 14 * b, c.grey, 1);
  DrawBox(span.barLeft, 261 + 14 * b, span.barRight, 260 + 14 * b, c.grey, 1);
  DrawBox(span.barLeft, 107 - 12 * b, span.barRight, 113 - 12 * b, c.dark, 1);
  DrawBox(span.barLeft, 253 + 12 * b, span.barRight, 247 + 12 * b, c.dark, 1);
  DrawBox(span.barLeft, 108 - 12 * b, span.barRight, 112 - 12 * b, c.grey, 1);
  DrawBox(span.barLeft, 252 + 12 * b, span.barRight, 248 + 12 * b, c.grey, 1);
  DrawInnerBandEdges(span, c, g);
  DrawHazardEdges(span, c, g);
  DrawMovingDashes(c, g);
  DrawSlidingVerticals(c, 130 - g, 230 + g);
  const ImageHandle* strip = WarningStrip();
  DrawImageRotated(290 + g, 153, 1.0, 0.0, strip[0], 1, 0);
  DrawImageRotated(290 - g, 180, 1.0, 0.0, strip[1], 1, 0);
  DrawImageRotated(290 + g, 207, 1.0, 0.0, strip[2], 1, 0);
}

// A warning row's x for phase f: slides in from the right, holds, slides out left.
int WarningRowX(int f) {
  if (f < 5) return 515 - 45 * f;
  if (f > 65) return 3215 - 45 * f;
  return 290;
}

// A warning row's angle for phase f: a small shake while it holds.
double WarningRowAngle(int f) {
  if (f < 50 || f > 60) return 0.0;
  return DegToRad(static_cast<float>(Rand(20) - 10)) * 0.1;
}

// The full banner over the pulsing red field.
void DrawWarningBanner(const WarningSpan& span, const WarningColours& c, int w) {
  static const ImageHandle& alert = AssetImage("media\\アラート.png");
  const int fc = FrameCount;

  const int m = fc % 100;
  SetBlend(1, m < 50 ? 4 * m : 4 * (100 - m));
  DrawBox(span.lineLeft, 0, span.lineRight, 480, c.red, 1);
  SetBlend(1, 120);
  const double spin = DegToRad(static_cast<float>((fc % 90) * 4));
  DrawImageRotated(530, 0, 1.0, spin, alert, 1, 0);
  DrawImageRotated(50, 480, 1.0, spin, alert, 1, 0);
  SetBlend(0, 100);

  DrawGreyBars(span, c, 5);
  DrawSlidingVerticals(c, 130, 230);

  // Rails pulsing in and out, e running -7..7.
  const int e = std::abs(((fc / 4) % 28) - 14) - 7;
  const int rl = span.railLeft, rr = span.railRight;
  DrawLine(rl, static_cast<int>(10 + 2.5 * e), rr, static_cast<int>(10 + 2.5 * e), c.dark, 1);
  DrawLine(rl, static_cast<int>(350 - 2.5 * e), rr, static_cast<int>(350 - 2.5 * e), c.dark, 1);
  DrawBox(rl, 29 - 2 * e, rr, 32 - 2 * e, c.dark, 1);
  DrawBox(rl, 329 + 2 * e, rr, 332 + 2 * e, c.dark, 1);
  DrawLine(rl, 30 - 2 * e, rr, 30 - 2 * e, c.grey, 1);
  DrawLine(rl, 330 + 2 * e, rr, 330 + 2 * e, c.grey, 1);
  const double r = 1.5 * e;
  for (int o = -15; o <= 585; o += 15) {
    const int x = o - fc % 15 + 40;
    DrawBox(x, static_cast<int>(58 + r), x + 11, static_cast<int>(61 + r), c.darker, 1);
    DrawBox(x, static_cast<int>(302 - r), x + 11, static_cast<int>(299 - r), c.darker, 1);
    DrawBox(x, static_cast<int>(59 + r), x + 11, static_cast<int>(60 + r), c.grey, 1);
    DrawBox(x, static_cast<int>(301 - r), x + 11, static_cast<int>(300 - r), c.grey, 1);
  }
  // Ties running the other way.
  for (int o = -15; o <= 585; o += 15) {
    const int x = (o + fc % 15) * 2 + 40;
    DrawBox(x, 97 - e, x + 26, 103 - e, c.darker, 1);
    DrawBox(x, 263 + e, x + 26, 257 + e, c.darker, 1);
    DrawBox(x + 1, 98 - e, x + 25, 102 - e, c.grey, 1);
    DrawBox(x + 1, 262 + e, x + 25, 258 + e, c.grey, 1);
  }

  DrawInnerBandEdges(span, c, 0);
  DrawHazardEdges(span, c, 0);
  DrawMovingDashes(c, 0);

  // The middle row leads; the outer rows follow 10 frames behind.
  const ImageHandle* strip = WarningStrip();
  const int middle = w % 70;
  DrawImageRotated(WarningRowX(middle), 180, 1.0, WarningRowAngle(middle), strip[1], 1, 0);
  const int outer = (w - 10) % 70;
  DrawImageRotated(WarningRowX(outer), 153, 1.0, WarningRowAngle(outer), strip[0], 1, 0);
  DrawImageRotated(WarningRowX(outer), 207, 1.0, WarningRowAngle(outer), strip[2], 1, 0);
}

void RunWarning(const WarningSpan& span) {
  static const SoundHandle& catapult = AssetSound("media\\出撃カタパルト.wav");
  static const SoundHandle& alarm = AssetSound("media\\警告音.wav");
  const int w = TransitionTimer;

  if (w == -25) PlaySound(catapult, 1, 1);
  if (w == 25) {
    // The field is swept clean for the boss: no explosions, no points.
    ResetPools();
    ResetEnemySlots();
  }
  if (w <= 30) {
    DrawWarningOpening(span, MakeWarningColours(), w);
    TransitionTimer += 1;
    return;
  }
  if (w >= 2800) {
    TransitionTimer += 1;
    return;
  }
  DrawWarningBanner(span, MakeWarningColours(), w);
  if (w % 60 == 0) PlaySound(alarm, 1, 1);
  TransitionTimer += 1;
}

}  // namespace

void DrawStageBanner() {
  const int t = StageTime;
  if (t >= 330) return;
  if (t > 200) SetBlend(1, 660 - 2 * t);
  if (const ImageHandle* banner = StageBanner(StageNo)) DrawImage(70, 20, *banner, 1);
  SetBlend(0, 100);
}

void DrawStageWipes() {
  const int black = MakeColour(0, 0, 0);
  // Opening: the blinds open from the top down, each block from its top row.
  const int t = StageTime;
  if (t <= 0) {
    for (int b = 0; b < 25; ++b)
      for (int i = 0; i < 20; ++i)
        if (5 * t < -(10 * b + 6 * i)) DrawBlindRow(480 - 20 * b - i, black);
  }
  // Closing: the blinds close from the top down; all black from 71 on.
  const int s = StageExitTimer;
  if (s > 0) {
    for (int k = 0; k < 25; ++k)
      for (int i = 0; i < 20; ++i)
        if (5 * s > 10 * k + 6 * i) DrawBlindRow(20 * k + i, black);
  }
}

void RunBossWarning() { RunWarning(kFieldSpan); }

void RunBossWarningFullScreen() { RunWarning(kScreenSpan); }
