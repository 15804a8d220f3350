// The record every moving thing of the game is kept in (the ship, its shots,
// enemies, bosses, enemy bullets, smoke and debris), and the hit tests,
// angle helpers and pool reset they all share.
#pragma once

// 18 four-byte fields numbered 0..17. Each pool decides which fields hold an
// int and which a float; both views share the same storage, so a field is
// read through the view it was written with.
//   field 0     in-use mark or hit points
//   fields 3, 4 hit-box width and height (int pixels, box centred on the position)
//   fields 7, 8 centre x and y (float pixels)
struct EntityRecord {
  union {
    int i[18];
    float f[18];
  };
};
static_assert(sizeof(EntityRecord) == 72, "an entity record is 18 four-byte fields");

// Field numbers every pool shares.
enum : int {
  REC_ACTIVE = 0,  // in-use mark or hit points
  REC_WIDTH = 3,
  REC_HEIGHT = 4,
  REC_X = 7,
  REC_Y = 8,
};

// 1 when the two boxes overlap by more than an edge, else 0. Half sizes are
// the integer halves of the widths and heights (width 1 gives 0).
int BoxesOverlap(const EntityRecord& a, const EntityRecord& b);
// 1 when the centre of `point` lies strictly inside `box`, else 0.
int PointInBox(const EntityRecord& box, const EntityRecord& point);
// deg x pi / 180 in double, rounded to float.
float DegToRad(float deg);
// Single-precision trigonometry: the double result rounded to float.
float SinF(float radians);
float CosF(float radians);
float Atan2F(float y, float x);
// Frees every enemy bullet (boxes back to 8 x 8), every debris particle and
// every smoke puff. Enemies, player shots and items are left alone.
void ResetPools();
