// The per-frame work of a stage, in the one order that fixes how the
// scenery, the ship, the enemies, the bullets, the bosses and the display
// draw over each other.
#pragma once

void StageFrame();
