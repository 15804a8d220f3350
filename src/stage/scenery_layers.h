// Pieces of scenery shared by several stages, and each stage's own layer set.
// Every layer's position is a pure function of StageTime; layers repeat by
// taking StageTime modulo their period, and negative StageTime (the first
// frames after a hand-over) gives negative remainders, so layers start partly
// above the screen.
#pragma once

#include "platform/platform.h"

// Quarter and half turns, as the scenery passes them to the rotated draws.
constexpr double kQuarterTurn = 1.5707963705062866;
constexpr double kHalfTurn = 3.1415927410125732;

// A rotated scenery draw: centred on (x, y), transparency on, mirrored.
inline void DrawSceneryRotated(int x, int y, double scale, double angle, ImageHandle image) {
  DrawImageRotated(x, y, scale, angle, image, 1, 1);
}

// Alpha blending on for a group of draws; the platform clamps alpha to 0..255.
inline void BlendOn(int alpha) { SetBlend(1, alpha); }
inline void BlendOff() { SetBlend(0, 100); }

// The wooden floor under stages 2 to 6: three tiles in a 690-row period.
void DrawCommonFloor(int t);
// Three depths of drifting clouds of one picture, swaying left and right.
void DrawCloudField(int t, ImageHandle image);
// Four big cloud banks turned a quarter and a half turn.
void DrawCloudBand(int t);
// The faster cloud banks of stage 2's end: unturned and quarter-turned.
void DrawFastCloudBand(int t);
// The legs of the desks along both field sides and their shadows (stages 3
// and 4): twelve positions, every third skipped, spaced `spacing` apart along
// StageTime and moving `speed` rows per frame in a 1200-row period.
void DrawDeskLegs(int t, int spacing, int speed);

// One stage's scenery, boss start, warning start and extra StageTime steps.
void DrawStage1Scenery();
void DrawStage2Scenery();
void DrawStage3Scenery();
void DrawStage4Scenery();
void DrawStage5Scenery();
void DrawLastStageScenery();
