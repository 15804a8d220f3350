// The sound effects the stage bosses share, each played once on channel 1.
// Each boss names the fall sound its own way: the stage 1 and stage 4 bosses
// with three blanks after the file name, the ruler fighter and the hover tank
// without. The two spellings are separate catalogue entries of one file, so
// both are kept.
#pragma once

void PlayAppearSound();    // a boss flies in
void PlayHomingSound();    // homing missiles leave their racks
void PlayShootSound();     // a boss gun's single shot
void PlayBarrageSound();   // a barrage core opens up
void PlayMiniBomb();       // a small blast on the hull
void PlayBigBang();        // a large blast
void PlayBossBang();       // the wreck's last blast
void PlayFallenSound();    // the fall sound, plain spelling
void PlayFallenSoundBlanked();  // the fall sound, spelt with three trailing blanks
