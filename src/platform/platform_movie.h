// Input movies: the tap between what the game reads from outside (the pad,
// the keys, a focus loss, the rules' millisecond clock, the chance
// generator) and the input of the moment. Recording, every poll's input and
// every clock reading go to a recorder as the game reads them; playing back,
// they come from a movie instead of the window, so a game plays again
// exactly as it was played. What a movie file looks like is the game's
// business (src/replay); the platform only taps.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace movie_io {

// The keys a movie carries: bit k of PollInput::keys is kMovieKeys[k].
// These are all the keys a game reads (Escape, Return on the pause screen,
// Left Shift for slow movement, Space for the pause).
inline constexpr int kMovieKeys[] = {KEY_ESCAPE, KEY_RETURN, KEY_LSHIFT, KEY_SPACE};
inline constexpr int kMovieKeyCount = 4;

// PollInput::flags.
enum : uint8_t {
  POLL_FOCUS_LOST = 0x1,  // the game read a focus loss before the next poll
  POLL_CLOSED = 0x2,      // the poll found the window closed
};

// What the game can read between one poll and the next.
struct PollInput {
  uint8_t pad = 0;    // PAD_* bits, the keyboard and pad 1 merged
  uint8_t keys = 0;   // bit k: kMovieKeys[k] is down
  uint8_t flags = 0;  // POLL_* bits
  bool operator==(const PollInput&) const = default;
};

// Takes down what the game reads. Called on the game's thread, in order.
class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void Poll(const PollInput& input) = 0;  // a poll; the reads below belong to it
  virtual void FocusLostRead() = 0;               // WindowLostFocus answered 1
  virtual void ClockRead(int ms) = 0;             // NowMs answered ms
};

// Serves what the game reads from a movie.
class Player {
 public:
  virtual ~Player() = default;
  // The next poll's input. False once the movie has no more polls: the
  // window then reports closed, so the game ends through its own exit path.
  virtual bool Poll(PollInput& input) = 0;
  // The next clock reading of the current poll.
  virtual int ClockRead() = 0;
};

// Starts taking down (nullptr stops). Recording and playing back exclude
// each other: starting one stops the other.
void Record(Recorder* recorder);
// Starts serving input from `player` (nullptr stops). The real Escape key
// still reaches the game (so a watcher can leave), and so does the window's
// close button; nothing else of the real input does. Headless, the input
// script stands for the real input.
void Play(Player* player);
bool Playing();
// While held, a recorder takes nothing down: the polls and reads of a screen
// of the player's own (the settings, opened over a recorded game's pause)
// are not the game's, and the movie played back never makes them.
void HoldRecording(bool hold);
bool RecordingHeld();

// Called at every Flip, after the picture is taken: a test aid that a movie
// repeats (kept lives) hooks in here, so recording and playback apply it at
// the same moment. nullptr removes it.
void SetFlipHook(void (*hook)());

// The chance generator's whole state as text (the standard form of a
// Mersenne twister: 624 numbers and a position), set back with
// SetChanceState (false, and nothing changed, for text that is not one).
std::string ChanceState();
bool SetChanceState(const std::string& text);
// A hash of the generator's state, cheap enough for every state check.
uint64_t ChanceHash();

}  // namespace movie_io
