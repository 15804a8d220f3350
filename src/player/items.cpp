// Placeholder until the items land.
#include "player/items.h"

float ItemX[kItemCount], ItemY[kItemCount], ItemVx[kItemCount], ItemVy[kItemCount];
int ItemActive[kItemCount], ItemKind[kItemCount], ItemHoming[kItemCount];

void DropItems(int, int, int) {}
void DropItem(int, int) {}
void UpdateItems() {}
void ClearItems() {}
