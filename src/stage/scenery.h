// The scrolling scenery of each stage, which also starts each stage's boss.
#pragma once

// Draws the current stage's scenery, runs its boss from its start time on,
// starts the boss warning and applies the stage's extra StageTime steps.
void DrawStageScenery();
// Stage 5: the opened carrier's upper half and turrets, drawn over the enemies.
void DrawCarrierOverlay();
// The boss-defeat slash flash, while FlashTimer < 600.
void DrawSlashFlash();
// The opened carrier's upper half and its three turrets at the boss's centre
// (x, y), for lid state 4 (fully open) only; turret angles in degrees.
void DrawCarrierUpperHalf(float x, float y, int lidState, const float turretAngles[3]);
