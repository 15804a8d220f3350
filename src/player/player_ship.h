// The player's ship. Its record and centre (PlayerRecord, PlayerX, PlayerY)
// live with the shared state in shell/game_state.h.
#pragma once

#include "shell/game_state.h"

extern int ShipTilt;   // banking counter 4..86; frame drawn is ShipTilt / 10
extern int LastHitMs;  // NowMs at the last counted hit; never reset by InitPlayer

// Fields of PlayerRecord besides the shared box and centre.
enum : int {
  PLAYER_ACTIVE = 0,  // 1 while the ship is in play
  PLAYER_ALPHA = 17,  // draw alpha, 255 or 180 while blinking
};
// 1 while the ship is in play: set by InitPlayer, never cleared during a game.
inline int& PlayerActive = PlayerRecord.i[PLAYER_ACTIVE];

// After a counted hit further hits are ignored for this long (wall clock),
constexpr int kPlayerGraceMs = 2500;
// and the ship blinks for this long.
constexpr int kPlayerBlinkMs = 2200;

// Wall-clock milliseconds since the last counted hit, wrap-aware over the
// 31-bit counter (compare this, never NowMs against LastHitMs + n).
int MsSinceLastHit();

// The ship at a game's start; also empties the items and resets the shots.
void InitPlayer();
// One frame of the ship: move, bank, draw, then take a pending hit.
void UpdatePlayer();
