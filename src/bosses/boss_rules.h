// The rules every stage boss shares, written once: the battle's start, its
// time limit ticking once a second, and the hand-over to the next stage after
// the closing wipe. Each boss calls them at the points of its own clock; the
// death sequences themselves differ from boss to boss and stay with each boss.
#pragma once

#include "platform/platform.h"

// The battle begins: the time limit is set to `seconds` and the ships lost in
// it are counted from 0.
void BeginBossBattle(int seconds);

// The time limit's tick, on frames with FrameCount % 60 == 0 only. At 1 the
// boss is destroyed (its hit points set to 0), the field is cleared and
// `music` stops (pass -1 for a boss whose music keeps playing); the limit
// becomes 0. Then, while time and hit points remain, one second is counted
// off. A boss that outlasts the limit dies exactly as if shot down.
void TickBossTimeLimit(int& hitPoints, SoundHandle music);

// One frame of the closing wipe after a beaten boss: StageExitTimer counts
// up, and at 80 the game moves to `nextStage`, which opens at StageTime -60.
void CountStageExit(int nextStage);
