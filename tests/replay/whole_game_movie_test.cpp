// The stored movie of a whole game, title to ending (the stage bot in the
// runner, ships kept at three; looked at frame by frame before it was
// kept), played back with the generated media: every one of its state
// checks must still match. A change to any rule on the way shows here as
// the first frame and the parts that differ: find what changed and why
// before making a new movie (and raise the rules version if the rules
// changed on purpose).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform_headless.h"
#include "replay/game_movie.h"
#include "replay/movie_format.h"
#include "shell/program_end.h"
#include "shell/startup.h"
#include "support/headless_fixture.h"

namespace {

class WholeGameMovieTest : public HeadlessTest {};

TEST_F(WholeGameMovieTest, TheStoredWholeGamePlaysBackToEveryCheck) {
  ASSERT_TRUE(std::filesystem::is_directory(QV_TEST_MEDIA_DIR)) << QV_TEST_MEDIA_DIR;
  replay::Movie movie;
  std::string reason;
  ASSERT_TRUE(replay::ReadMovieFile(QV_SOURCE_DIR "/tests/data/whole_game_bot.qvm", movie, reason)) << reason;
  // What the movie says of itself: the bot's whole game to the ending.
  EXPECT_EQ(movie.startStage, 1);
  EXPECT_EQ(movie.finalStage, 7);
  EXPECT_EQ(movie.finalScore, 1478162);
  EXPECT_TRUE(movie.flags & replay::MOVIE_ASSISTED);
  EXPECT_FALSE(movie.flags & replay::MOVIE_UNFINISHED);

  headless::Config config;
  config.drawPixels = false;
  StartWithGeneratedMedia(config);
  replay::PlayNextGame(movie, replay::PlaybackMode::Verify);
  // The program's own flow: loading, then the movie's game to its score screen.
  EXPECT_EQ(StartUp(nullptr, ScreenChoice::Windowed, &movie), 0);
  const replay::PlaybackResult& played = replay::LastPlayback();
  EXPECT_FALSE(played.refused) << played.what;
  EXPECT_FALSE(played.diverged) << played.what;
  EXPECT_EQ(played.frames, static_cast<int>(movie.frames));
  EXPECT_EQ(played.checksMatched, static_cast<int>(movie.checks.size()));
  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);  // the movie's end ends the program
}

}  // namespace
