// The heads-up display: the score with the score gauge around it and the
// extends, the black side panels and the stage's name plate, the spare ships,
// and the frame-rate readout.
#include "stage/hud.h"

#include <cstdint>
#include <cstdio>

#include "shell/assets.h"
#include "shell/game_state.h"
#include "text/language.h"

int ExtendFade = 0;

namespace {

// The gauge drains every p frames: slower the more ships the player has.
int GaugeDrainPeriod() {
  const int p = static_cast<int>((Lives + 30) * 0.2);
  // Lives never falls far enough below zero to stop the drain; should it
  // ever, the gauge drains every frame rather than dividing by zero.
  return p < 1 ? 1 : p;
}

void DrainScoreGauge() {
  if (ScoreGauge > 300) {
    ScoreGauge = 300;
  } else if (ScoreGauge < 0) {
    ScoreGauge = 0;
  }
  if (FrameCount % GaugeDrainPeriod() == 0) {
    if (ScoreGauge > 0) ScoreGauge -= 1;
    if (ScoreGauge > 100) ScoreGauge -= 1;
    if (ScoreGauge > 200) ScoreGauge -= 1;
  }
}

// The bar grows outward from both sides of the score box, in four layers.
void DrawGaugeBar() {
  const float w = ScoreGauge * 0.5f;
  struct Layer {
    int y1, y2, r, g, b;
  };
  static constexpr Layer kLayers[4] = {
      {462, 478, 200, 0, 0}, {465, 475, 255, 0, 0}, {468, 473, 255, 100, 100}, {469, 472, 255, 255, 255}};
  for (const Layer& layer : kLayers) {
    const int colour = MakeColour(layer.r, layer.g, layer.b);
    DrawBox(385, layer.y1, static_cast<int>(385 + w), layer.y2, colour, 1);
    DrawBox(195, layer.y1, static_cast<int>(195 - w), layer.y2, colour, 1);
  }
}

void AwardExtend() {
  static const SoundHandle& extendSound = AssetSound("media\\エクステンド！！.wav");
  if (Score == 0 || ExtendCount >= Score / 1000000) return;
  // One extend a frame: a score that jumps several millions catches up frame by frame.
  ExtendCount += 1;
  ExtendFade = 255;
  PlaySound(extendSound, 1, 1);
  if (Lives < 30) {
    Lives += 1;
  } else {
    Score += 20000;
  }
}

}  // namespace

void DrawScoreAndGauge() {
  static const ImageHandle* extendStrip = AssetStrip("media\\エクステンドだぜ！！！.bmp");
  static const ImageHandle* extendStripEnglish = AssetStrip("media\\en\\エクステンドだぜ！！！.bmp");
  DrainScoreGauge();
  DrawGaugeBar();

  const int white = MakeColour(255, 255, 255);
  DrawBox(195, 460, 385, 490, white, 0);
  DrawBox(197, 460, 383, 490, white, 0);
  DrawBox(0, 461, 53, 490, white, 0);
  DrawBox(527, 461, 640, 490, white, 0);
  DrawLine(50, 462, 530, 462, white, 1);
  DrawLine(50, 466, 530, 467, white, 1);
  DrawLine(50, 470, 530, 470, white, 1);
  DrawLine(50, 474, 530, 473, white, 1);
  DrawLine(50, 478, 530, 478, white, 1);

  const int black = MakeColour(0, 0, 0);
  DrawTextF(198, 454, black, "%013d", Score);
  DrawTextF(202, 456, black, "%013d", Score);
  DrawTextF(200, 455, white, "%013d", Score);

  AwardExtend();
  if (ExtendFade > 0) {
    SetBlend(1, ExtendFade);
    DrawImage(130, 452, InLanguage(extendStrip, extendStripEnglish)[(FrameCount / 20) % 2], 1);
    SetBlend(0, 100);
    ExtendFade -= 1;
  }
}

void DrawSidePanels() {
  // Indexed by StageNo 1..6; entry 0 is never drawn.
  static const ImageHandle* const plates[7] = {
      nullptr,
      &AssetImage("media\\ステージ名１.bmp"),
      &AssetImage("media\\ステージ名２.bmp"),
      &AssetImage("media\\ステージ名３.bmp"),
      &AssetImage("media\\ステージ名４.bmp"),
      &AssetImage("media\\ステージ名５.bmp"),
      &AssetImage("media\\ステージ名６.bmp"),
  };
  static const ImageHandle* const englishPlates[7] = {
      nullptr,
      &AssetImage("media\\en\\ステージ名１.bmp"),
      &AssetImage("media\\en\\ステージ名２.bmp"),
      &AssetImage("media\\en\\ステージ名３.bmp"),
      &AssetImage("media\\en\\ステージ名４.bmp"),
      &AssetImage("media\\en\\ステージ名５.bmp"),
      &AssetImage("media\\en\\ステージ名６.bmp"),
  };
  const int black = MakeColour(0, 0, 0);
  const int white = MakeColour(255, 255, 255);
  DrawBox(0, 0, 50, 480, black, 1);
  DrawLine(50, 0, 50, 480, white, 1);
  DrawBox(530, 0, 640, 480, black, 1);
  DrawLine(530, 0, 530, 480, white, 1);
  if (StageNo >= 1 && StageNo <= 6) DrawImage(532, 0, *InLanguage(plates[StageNo], englishPlates[StageNo]), 1);
}

void DrawLivesIcons() {
  static const ImageHandle& ship = AssetImage("media\\自ケシ\\0.bmp");
  // Ships 16 to 30 in the inner column, then 1 to 15 half off the left edge.
  for (int k = 16; k <= 30; ++k)
    if (Lives >= k) DrawImageRotated(10, 440 - 30 * (k - 16), 0.7, 0.0, ship, 1, 0);
  for (int k = 1; k <= 15; ++k)
    if (Lives >= k) DrawImageRotated(-10, 460 - 30 * (k - 1), 0.7, 0.0, ship, 1, 0);
  if (Lives > 30) Lives = 30;
}

void DrawFrameRate() {
  // The time base of the current second, the frames counted in it and the
  // elapsed time at the last counted frame, all on the unsigned tick.
  static uint32_t base = 0;
  static uint32_t frames = 0;
  static uint32_t last = 0;
  const uint32_t tick = TickCount();
  const uint32_t d = tick - base;
  if (d < 1000) {
    frames += 1;
    last = d;
  } else {
    // The frames of the full second plus the part of a frame its rest stands for.
    const uint32_t x = ((1000 - last) * 100) / (d - last);
    snprintf(FpsText, sizeof FpsText, "%d.%02dfps", static_cast<int>(x / 100 + frames),
             static_cast<int>(x % 100));
    base = tick;
    last = 0;
    frames = 0;
  }
  DrawText(411, 454, FpsText, MakeColour(0, 0, 0));
  DrawText(412, 456, FpsText, MakeColour(0, 0, 0));
  DrawText(413, 455, FpsText, MakeColour(215, 215, 215));
}
