// The item drops (ItemDrops): 2500 slots kept as parallel arrays, not records.
#pragma once

constexpr int kItemCount = 2500;
extern float ItemX[kItemCount], ItemY[kItemCount], ItemVx[kItemCount], ItemVy[kItemCount];
// ItemActive > 0 while the slot is in use. ItemHoming 0 falls freely, counts
// up once it is > 0, and above 20 the item flies to the ship.
extern int ItemActive[kItemCount], ItemKind[kItemCount], ItemHoming[kItemCount];

enum : int { ITEM_SMALL = 0, ITEM_LARGE = 1, ITEM_MEDIUM = 2 };

// One item chosen by value: 1..50 small, 51..100 medium, <= 0 a gently popping
// small one, above 100 nothing. Lost when every slot is in use.
void DropItems(int x, int y, int value);
// One large item.
void DropItem(int x, int y);
// One frame of every item: attract, draw, fall or home, collect.
void UpdateItems();
// Empties the pool (every ItemActive and ItemHoming 0).
void ClearItems();
