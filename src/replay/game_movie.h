// Every game is an input movie: the game loop calls in here at a game's
// start, after each game frame and at its end. A game records its movie
// (kept on disk when a folder or file is set), or plays one queued by
// PlayNextGame instead of reading the window, checking its state against
// the movie's every 60 frames.
//
// Where things live:
//   game_movie.*        recording and playback during a game (this file)
//   game_state_parts.*  the state a movie checks and starts from
//   movie_format.*      the file's header, start state and checks
//   poll_stream.*       the polls' coding
//   movie_files.*       where movies are kept, written and read
#pragma once

#include <string>
#include <vector>

#include "replay/movie_format.h"

namespace replay {

// ---- hooks of the game loop ----

// After ResetGame: a recording starts from the state as it is now; a
// queued movie puts its own start state in place and starts playing.
void BeginGameMovie();
// After every game frame's flip.
void NoteGameFrame();
// When the game is over, whichever way (score screen, the pause screen's
// end, the program closing: then the movie is marked unfinished).
void EndGameMovie();

// ---- keeping ----

// Finished games' movies go into `folder` (created when missing), the 50
// newest kept. "" keeps none (the default).
void KeepMoviesIn(const std::string& folder);
// The next games' movies are written to `file` (each replacing the last).
void KeepMovieAs(const std::string& file);
// The movie of the last game recorded.
const Movie& LastMovie();
// The file name (in the folder KeepMoviesIn set) the last recorded game's
// movie was kept under; "" when it was not kept there.
const std::string& LastMovieName();
// True from a game's start on when it is recorded (not played from a movie).
bool GameRecorded();
// Movies that making room in the folder must spare (the records' movies),
// by file name.
void PinMovies(const std::vector<std::string>& names);

// Test aid, never the game's: at every flip on the game or pause screen,
// Lives below `lives` is set back to it (0: off). Movies recorded meanwhile
// are marked assisted and repeat it when played.
void SetKeptLives(int lives);

// ---- playback ----

enum class PlaybackMode {
  Watch,   // plays to the movie's end; a state that differs is said once on standard error
  Verify,  // stops at the first state that differs
};

struct PlaybackResult {
  bool played = false;       // a movie was played
  bool refused = false;      // its start state is not one a game can start from
  bool diverged = false;     // the game did not play as the movie was played
  bool left = false;         // the watcher left before its end (Escape or the window's close)
  int frames = 0;            // game frames played
  int checksMatched = 0;
  int divergedAtFrame = -1;
  bool ranOut = false;       // the game asked for a poll past the movie's last (the window reported closed)
  std::string what;          // the refusal or the divergence, in one line
};

// The next game plays `movie` (decoded and checked by DecodeMovie).
void PlayNextGame(const Movie& movie, PlaybackMode mode);
const PlaybackResult& LastPlayback();

}  // namespace replay
