// A movie file: what it holds and its bytes (docs/replay-format.md).
// Reading checks everything before anything plays: a file that is not a
// movie of this game, or of this game's rules, is refused with a reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/game_state_parts.h"

namespace replay {

inline constexpr char kMovieMagic[8] = {'Q', 'V', 'M', 'O', 'V', 'I', 'E', '\x1a'};
inline constexpr uint16_t kMovieFormatVersion = 1;
// Goes up with every change to the game's rules: a movie of other rules
// would not play the same, and says so instead of reporting a desync.
inline constexpr uint16_t kRulesVersion = 2;
// No movie of a real game comes near this; a longer file is not one.
inline constexpr size_t kMaxMovieFileBytes = 16u << 20;
// A state check every this many game frames, the first at frame 0.
inline constexpr int kCheckEveryFrames = 60;

// Header flags.
enum : uint32_t {
  MOVIE_UNFINISHED = 0x1,  // the program ended during the game
  MOVIE_ASSISTED = 0x2,    // a test aid changed the state (kept lives): never a player's game
};

// The state check at frame 60 k: the hash over the whole state and a
// 16-bit digest per part, which names the part when the hash differs.
struct StateCheck {
  uint64_t whole = 0;
  uint16_t parts[kStatePartCount] = {};
  bool operator==(const StateCheck&) const = default;
};
StateCheck CheckOf(const StateDigest& digest);

struct Movie {
  uint16_t rulesVersion = kRulesVersion;
  uint32_t flags = 0;
  int startStage = 1;          // StageNo, StageTime and PracticeTarget the game started with
  int startTime = 0;
  int practiceTarget = 0;
  int keptLives = 0;           // with MOVIE_ASSISTED: Lives below this was set back to it at every flip
  int64_t recordedAt = 0;      // seconds since 1970 (UTC) when the game ended
  int finalScore = 0;
  int finalStage = 0;
  uint32_t frames = 0;         // game frames played
  uint32_t polls = 0;          // polls taken down
  std::vector<uint8_t> startState;  // the state parts' bytes at the game's start
  std::string chanceState;          // the chance generator's state at the game's start
  std::vector<uint8_t> pollStream;  // the polls, coded as the format describes
  std::vector<StateCheck> checks;   // at frames 0, 60, 120, ...
};

// The file's bytes.
std::vector<uint8_t> EncodeMovie(const Movie& movie);
// Reads and checks a file's bytes. False with a one-line reason for
// anything that is not a movie this build can play.
bool DecodeMovie(const std::vector<uint8_t>& bytes, Movie& movie, std::string& reason);
// Reads a file (a regular file of at most kMaxMovieFileBytes) and decodes it.
bool ReadMovieFile(const std::string& path, Movie& movie, std::string& reason);

}  // namespace replay
