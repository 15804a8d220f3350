// Placeholder until the ship lands.
#include "player/player_ship.h"

#include "shell/game_state.h"

int ShipTilt = 4;
int LastHitMs = 0;

void InitPlayer() {
  PlayerX = 290.0f;
  PlayerY = 370.0f;
  Lives = 15;
}
void UpdatePlayer() {}
