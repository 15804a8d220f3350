/*
 * Defines the shared game globals and their program-start values, before the menu or ResetGame
 * sets up a game.
 */
#include "shell/game_state.h"

int StageNo = 0;
int StageTime = 0;
int FrameCount = 0;
int LastFlipTime = 0;
int PracticeTarget = 0;
int Lives = 0;
int Score = 0;
float ScoreGauge = 0.0f;
int ExtendCount = 0;
int PlayerHitFlag = 0;
// These start at their idle values, 3000 and 600, so no boss warning or flash shows until a boss
// sets them.
int TransitionTimer = 3000;
int FlashTimer = 600;
int StageExitTimer = 0;
int BossTimeLimit = 0;
int BossDamage = 0;
int ClearTimer = 0;
int ItemCount10 = 0, ItemCount100 = 0, ItemCount500 = 0;
int BulletRelease = 0;
int BulletTurnTarget = 0;
char FpsText[16] = "0.00fps";

EntityRecord PlayerRecord = {};
