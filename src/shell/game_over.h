// The game-over sequence: the last frame fades to black, the game-over
// picture fades in, then everything fades to white.
#pragma once

void ShowGameOver();
