// The player's ship. Its record and centre (PlayerRecord, PlayerX, PlayerY)
// live with the shared state in shell/game_state.h.
#pragma once

extern int ShipTilt;   // banking counter 4..86; frame drawn is ShipTilt / 10
extern int LastHitMs;  // NowMs at the last counted hit; never reset by InitPlayer

// The ship at a game's start; also empties the items and resets the shots.
void InitPlayer();
// One frame of the ship: hit, move, bank, draw.
void UpdatePlayer();
