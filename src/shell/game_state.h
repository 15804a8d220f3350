// The game's shared global state. Each value is written by the subsystem
// named beside it and read wherever it is needed. Values at program start are
// set in game_state.cpp; the values of a game are set by ResetGame and the menu.
#pragma once

#include "combat/entity_record.h"

extern int StageNo;          // 1..5, 6 last stage, 7 ending (shell, bosses)
extern int StageTime;        // per-stage frame and scroll counter; -60 at a stage's start
extern int FrameCount;       // paced frames since program start; never reset
extern int LastFlipTime;     // NowMs after the last paced frame
extern int PracticeTarget;   // (first stage + 1) x 10000 + 1 in practice, 0 in a full game
extern int Lives;            // spare ships; the game ends when it drops below 0
extern int Score;
extern float ScoreGauge;     // score-rate gauge 0..300
extern int ExtendCount;      // million-point extends awarded
extern int PlayerHitFlag;    // set to 1 by anything that hits the ship
extern int TransitionTimer;  // boss warning timer; 3000 idle
extern int FlashTimer;       // boss-defeat slash flash; 600 or more idle
extern int StageExitTimer;   // closing-wipe counter of a beaten boss
extern int BossTimeLimit;    // seconds left in the boss battle; -1 no battle
extern int BossDamage;       // ships lost in the current boss battle
extern int ClearTimer;       // stage-clear tally timer; 3000 idle, 0..800 running
extern int ItemCount10, ItemCount100, ItemCount500;  // items collected for the tally
extern int BulletRelease;    // steering value of some bullet kinds; mid-boss gone when > 0
extern int BulletTurnTarget; // direction in degrees some bullets turn toward
extern char FpsText[16];     // frame-rate readout, "0.00fps" at start

// The player's ship record (fields: 0 active, 3/4 box, 7/8 centre, 17 alpha).
extern EntityRecord PlayerRecord;
// The ship's centre, kept in its record.
inline float& PlayerX = PlayerRecord.f[REC_X];
inline float& PlayerY = PlayerRecord.f[REC_Y];

// Score = int(Score + ScoreGauge / 15), summed in double precision so that a
// score above 2^24 keeps growing by the right amount.
inline void PayGaugeScore() {
  Score = static_cast<int>(static_cast<double>(Score) + static_cast<double>(ScoreGauge) / 15.0);
}
