// The picture groups of the catalogue, each added in a fixed order.
#pragma once

#include <vector>

#include "mediagen.h"

namespace mediagen {

void AddScreenPictures(std::vector<PictureSpec>& v);   // full screens and lettering
void AddSceneryPictures(std::vector<PictureSpec>& v);  // stage scenery
void AddPlayerPictures(std::vector<PictureSpec>& v);   // ship, shots, items
void AddEnemyPictures(std::vector<PictureSpec>& v);    // common enemies
void AddBulletPictures(std::vector<PictureSpec>& v);   // bullets and effects
void AddBossPictures(std::vector<PictureSpec>& v);     // bosses' parts and the endings

}  // namespace mediagen

namespace mediagen {

// The player's ship with its white halo, frame 0..8 (banked left..right),
// centred in a w x h box at the origin of cr's user space, at any scale.
void DrawPlayerShip(cairo_t* cr, int w, int h, int frame);

// Fills the whole target of cr pixel by pixel (opaque), for textures.
void PaintPixels(cairo_t* cr, const std::function<Rgb(int x, int y)>& colourAt);
// Wood seen from above, grain running along y, periodic in y with `period`
// rows (and in x with the picture width).
Rgb WoodAt(int x, int y, int w, int period, Rgb light, Rgb dark, uint32_t seed, double plank);

}  // namespace mediagen
