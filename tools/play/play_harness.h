// Playing the real game from a test or a tool. Everything here goes through
// the game loop's own frame (RunGameFrame), so a run cannot drift from the
// game: the harness only chooses where a game starts, who holds the pad and,
// as a test aid, keeps the ship count up.
//
// Where things live:
//   play_harness.*  start a game, play frames, keep lives, the call log
//   bots.*          the bots: pads chosen from the game state alone
#pragma once

#include <string>
#include <vector>

namespace play {

// The state the program has at its start, as far as a game can see it:
// every part of the game's state as it was before anything ran (FrameCount
// and LastHitMs 0, TransitionTimer 3000, FlashTimer 600, every record as
// never used, the hover tank at rest, ...), LastFlipTime 0, the program
// running. The chance generator is left to the platform's start. Runs that
// must not depend on earlier tests start here.
void ResetProgramState();

// Starts a game exactly as the menu and RunGame would: the program-start
// state above, the title's TransitionTimer, the menu's StageNo, StageTime
// and PracticeTarget (0 for a full game, (stage + 1) x 10000 + 1 for a
// practice), then ResetGame. BulletRelease, which no game resets, is 0 here:
// a run that needs another value sets it after this call.
void StartGame(int stage, int stageTime, int practiceTarget = 0);

// The StageTime a full game of the stage starts at: 0 for stage 1 (as the
// menu starts it), -60 for every other stage (as a hand-over leaves it).
int StageStartTime(int stage);

// A bot: the pad bits to hold for the next frame, from the game state alone.
using Bot = int (*)();
// The bot supplies the pad at every poll from now on (nullptr: nothing held).
void UseBot(Bot bot);

// Test aid, never the game's: before every PlayFrame, Lives below `lives`
// is set back to `lives` (0 turns it off). Use 1 or more: the frame's own
// end check then never sees a negative count.
void KeepLives(int lives);

// One frame of the game loop (poll, the frame, its pause and end checks, the
// paced flip). False when the game has ended (ships gone, practice target
// reached, forced end, window closed); no frame is played then.
bool PlayFrame();
// Plays until `done` is true after a frame, the game ends, or `limit` frames
// have been played. Returns the number of frames played.
int PlayUntil(bool (*done)(), int limit);

// The headless platform's call log from the last ClearCalls on (needs the
// platform started with recordCalls), and the lines that start with `prefix`.
void ClearCalls();
std::vector<std::string> CallsStartingWith(const std::string& prefix);

}  // namespace play
