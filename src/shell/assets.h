// The asset catalogue: one handle per file, shared by every user, reached by
// the file's path as the game writes it ("media\\自ケシ\\0.bmp"). Trailing
// blanks of a path are ignored, so "media\\slash01.wav   " and
// "media\\slash01.wav" name the same entry.
//
// A lookup returns a reference to the entry's slot; the slot exists from the
// first lookup on and holds -1 until the file is loaded. Code that draws every
// frame keeps the reference in a function-local static:
//     static const ImageHandle& kShot = AssetImage("media\\シャー芯弾.bmp");
#pragma once

#include "platform/platform.h"

constexpr int kMaxStripCells = 8;

const ImageHandle& AssetImage(const char* path);
// The cells of a strip picture (kMaxStripCells slots, cell 0 first).
const ImageHandle* AssetStrip(const char* path);
const SoundHandle& AssetSound(const char* path);

// Loads a file into its entry unless it already holds a handle, and returns
// the handle. A failed load leaves -1; the next call tries again.
ImageHandle LoadAssetImage(const char* path);
void LoadAssetStrip(const char* path, int count, int columns, int rows, int cellWidth,
                    int cellHeight);
SoundHandle LoadAssetSound(const char* path);

// Forgets every handle (all slots back to -1). The platform's pictures and
// sounds are not freed; used when the platform itself is restarted (tests).
void ForgetAllAssets();
