// Placeholder until the shots land.
#include "player/player_shots.h"

EntityRecord PlayerShots[kPlayerShotCount];

void UpdatePlayerShots() {}
void ResetPlayerShots() {}
int TakeShotHits(EntityRecord&, int) { return 0; }
