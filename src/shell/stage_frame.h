// The per-frame work of a stage, in the one order that fixes how the
// scenery, the ship, the enemies, the bullets, the bosses and the display
// draw over each other.
#pragma once

// Boss gauge scales: full hit points give a gauge about 456 pixels high.
inline constexpr int kTankBossGaugeScale = 6514;
inline constexpr int kFighterBossGaugeScale = 1628;

void StageFrame();
