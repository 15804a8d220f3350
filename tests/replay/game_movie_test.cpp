// Every game records its movie, and the movie plays back to the same state
// in a fresh program, whatever game came before it.
#include "replay/game_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "bosses/hover_boss.h"
#include "replay/movie_files.h"
#include "replay/replay_fixture.h"
#include "settings/settings.h"
#include "shell/game_loop.h"
#include "shell/shown_screen.h"
#include "play/test_media.h"

namespace {

using replaytest::BotFor;
using replaytest::PlayGame;
using replaytest::ReplayTest;
namespace fs = std::filesystem;

TEST_F(ReplayTest, AGameRecordedWithTheBotVerifiesInAFreshProgram) {
  PlayGame(1, 0, 0, BotFor(700));
  const replay::Movie movie = replay::LastMovie();
  EXPECT_TRUE(movie.flags & replay::MOVIE_UNFINISHED);  // the window closed during the game
  EXPECT_EQ(movie.frames, 700u);  // a frame for each poll before the close
  EXPECT_EQ(movie.checks.size(), 700u / 60 + 1);
  EXPECT_EQ(movie.startStage, 1);

  const replay::PlaybackResult played = PlayBack(movie);
  EXPECT_TRUE(played.played);
  EXPECT_FALSE(played.refused);
  EXPECT_FALSE(played.diverged) << played.what;
  EXPECT_EQ(played.frames, 700);
  EXPECT_EQ(played.checksMatched, static_cast<int>(movie.checks.size()));
}

TEST_F(ReplayTest, AChangedInputOrACheckThatDiffersIsCaughtAtItsFrame) {
  PlayGame(1, 0, 0, BotFor(400));
  const replay::Movie movie = replay::LastMovie();

  // The pad of one poll halfway through: steered the other way.
  replay::Movie changedInput = movie;
  std::vector<size_t> polls;  // where each coded poll starts
  for (size_t at = 0; at < changedInput.pollStream.size();) {
    const uint8_t head = changedInput.pollStream[at];
    if (head >= 0x80) {
      ++at;
      continue;
    }
    polls.push_back(at);
    at += 4;
    for (int r = 0; r < head; ++r)
      while (changedInput.pollStream[at++] & 0x80) {
      }
  }
  ASSERT_GT(polls.size(), 20u);
  uint8_t& pad = changedInput.pollStream[polls[polls.size() / 2] + 1];
  pad = (pad & PAD_LEFT) ? (pad & ~PAD_LEFT) | PAD_RIGHT : (pad & ~PAD_RIGHT) | PAD_LEFT;
  replay::PlaybackResult played = PlayBack(changedInput);
  EXPECT_TRUE(played.diverged);
  EXPECT_GT(played.divergedAtFrame, 0);
  EXPECT_NE(played.what.find("the ship"), std::string::npos) << played.what;

  // The third check's hash.
  replay::Movie changedCheck = movie;
  changedCheck.checks[3].whole ^= 1;
  changedCheck.checks[3].parts[replay::PART_ITEMS] ^= 1;
  played = PlayBack(changedCheck);
  EXPECT_TRUE(played.diverged);
  EXPECT_EQ(played.divergedAtFrame, 3 * replay::kCheckEveryFrames);
  EXPECT_NE(played.what.find("frame 180"), std::string::npos) << played.what;
  EXPECT_NE(played.what.find("items"), std::string::npos) << played.what;
}

TEST_F(ReplayTest, AStartStateNoGameCanStartFromIsRefused) {
  PlayGame(2, -60, 0, BotFor(100));
  replay::Movie movie = replay::LastMovie();
  // Lives is set by every game's reset: 99 can only come from outside.
  replay::CopyStateIn(movie.startState);
  Lives = 99;
  replay::CopyStateOut(movie.startState);
  const replay::PlaybackResult played = PlayBack(movie);
  EXPECT_TRUE(played.refused);
  EXPECT_EQ(played.frames, 0);
}

TEST_F(ReplayTest, AGameWithKeptLivesIsMarkedAssistedAndPlaysBackTheSameWay) {
  replay::SetKeptLives(2);
  PlayGame(1, 0, 0, [](int poll, headless::InputState& s) {
    s.pad = 0;  // the ship sits still and is hit again and again
    s.closeWindow = poll >= 2500;
  });
  replay::SetKeptLives(0);
  const replay::Movie movie = replay::LastMovie();
  EXPECT_TRUE(movie.flags & replay::MOVIE_ASSISTED);
  EXPECT_EQ(movie.keptLives, 2);
  const replay::PlaybackResult played = PlayBack(movie);
  EXPECT_FALSE(played.diverged) << played.what;
  EXPECT_EQ(played.frames, static_cast<int>(movie.frames));
}

// The settings opened over the pause screen and closed again: the movie
// takes none of their polls, so a game played back (where nobody opens
// them) meets every check. Inside, the cursor moves, a volume changes and
// Escape closes, keys the game itself would read on its pause screen.
TEST_F(ReplayTest, AGameWithTheSettingsOpenedFromThePauseVerifiesInAFreshProgram) {
  bool settingsSeen = false;
  PlayGame(1, 0, 0, [&settingsSeen](int poll, headless::InputState& s) {
    settingsSeen |= ShownScreen == Screen::Settings;
    if (poll >= 300 && poll < 420) s.pad = 0;  // let go while paused
    s.keys[KEY_SPACE] = poll == 300 || poll == 416;
    s.keys[KEY_F1] = poll == 320;
    if (poll == 330) s.pad = PAD_DOWN;  // to the effects
    if (poll == 340 || poll == 344) s.pad = PAD_LEFT;
    if (poll == 350 || poll == 354) s.pad = PAD_BUTTON1;
    s.keys[KEY_ESCAPE] = poll == 380;
    s.closeWindow = poll >= 900;
  });
  ASSERT_TRUE(settingsSeen);
  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED) << "Escape on the settings stepped back";
  const replay::Movie movie = replay::LastMovie();
  const replay::PlaybackResult played = PlayBack(movie);
  EXPECT_FALSE(played.refused) << played.what;
  EXPECT_FALSE(played.diverged) << played.what;
  EXPECT_EQ(played.frames, static_cast<int>(movie.frames));
  EXPECT_EQ(played.checksMatched, static_cast<int>(movie.checks.size()));
  settings::UseSettings({}, {}, "");
  SetGroupVolumes(10, 10);
  SetKeyBindings(DefaultKeyBindings());
}

// ---- a game after each way a game can end ----

struct Ending {
  const char* name;
  int stage, stageTime, practiceTarget;
  replaytest::PollScript script;
  bool (*endedSo)();  // true when the game ended the way it should
};

// The hover tank's battle as the stage select's boss row starts it.
constexpr int kHoverPractice = (3 + 1) * 10000 + 1;

const Ending kEndings[] = {
    {"the ships ran out (game over, score screen)", 1, 0, 0,
     [](int poll, headless::InputState& s) {
       if (ShownScreen == Screen::Game && poll == 300) Lives = -1;
       s.pad = ShownScreen == Screen::Score && poll % 2 ? PAD_BUTTON1 : s.pad;
     },
     [] { return ShownScreen == Screen::Score && Lives < 0; }},
    {"Return on the pause screen", 2, -60, 0,
     [](int poll, headless::InputState& s) {
       s.keys[KEY_SPACE] = poll >= 200 && poll < 205;
       s.keys[KEY_RETURN] = poll >= 260;
     },
     [] { return ForcedEnd; }},
    {"the practice target after the hover tank's time limit", 3, kBossPracticeTime[3], kHoverPractice,
     [](int, headless::InputState& s) {
       if (BossTimeLimit > 1) BossTimeLimit = 1;
       if (Lives < 3) Lives = 3;
       s.pad = ShownScreen == Screen::Score ? PAD_BUTTON1 : s.pad;
     },
     [] { return StageNo == 4 && ShownScreen == Screen::Score; }},
    {"the window closed during the game", 3, kBossPracticeTime[3], kHoverPractice, BotFor(900),
     [] { return ProgramEnd == PROGRAM_WINDOW_CLOSED; }},
};

TEST_F(ReplayTest, AGameAfterEachWayAGameEndsVerifiesInAFreshProgram) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    FreshProgram();
    PlayGame(e.stage, e.stageTime, e.practiceTarget, e.script);
    EXPECT_TRUE(e.endedSo());
    ProgramEnd = PROGRAM_RUNNING;  // a closed window ended only that game here
    // The next game: the hover tank's battle, whose first wander starts
    // from the velocity the last fight left.
    PlayGame(3, kBossPracticeTime[3], kHoverPractice, BotFor(700));
    const replay::Movie movie = replay::LastMovie();
    const replay::PlaybackResult played = PlayBack(movie);
    EXPECT_FALSE(played.refused) << played.what;
    EXPECT_FALSE(played.diverged) << played.what;
    EXPECT_EQ(played.checksMatched, static_cast<int>(movie.checks.size()));
  }
}

TEST_F(ReplayTest, TheHoverTanksTimeOutLeavesAVelocityTheNextGameInherits) {
  PlayGame(3, kBossPracticeTime[3], kHoverPractice, kEndings[2].script);
  const float vx = HoverBoss.f[9], vy = HoverBoss.f[10];
  EXPECT_TRUE(vx != 0.0f || vy != 0.0f);
  PlayGame(3, kBossPracticeTime[3], kHoverPractice, BotFor(10));
  std::vector<uint8_t> now;
  replay::CopyStateOut(now);
  replay::CopyStateIn(replay::LastMovie().startState);
  EXPECT_EQ(HoverBoss.f[9], vx);
  EXPECT_EQ(HoverBoss.f[10], vy);
  replay::CopyStateIn(now);
}

// ---- keeping ----

TEST_F(ReplayTest, AFinishedGamesMovieIsKeptInTheFolderAndTheOldestBeyondFiftyGo) {
  TempMediaFolder folder;
  const std::string replays = folder.Root() + "/replays";
  replay::KeepMoviesIn(replays);
  PlayGame(1, 0, 0, BotFor(120));
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(replays)) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].extension(), ".qvm");
  replay::Movie movie;
  std::string reason;
  ASSERT_TRUE(replay::ReadMovieFile(kept[0].string(), movie, reason)) << reason;
  EXPECT_EQ(movie.frames, replay::LastMovie().frames);

  // 60 more, a second apart; one of the oldest is a record's.
  for (int i = 0; i < 60; ++i) {
    const fs::path p = fs::path(replays) / ("quillvane-old-" + std::to_string(100 + i) + ".qvm");
    std::ofstream(p) << "x";
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(1000 - i));
  }
  replay::PruneMovies(replays, 50, {"quillvane-old-100.qvm"});
  int left = 0;
  for (const auto& e : fs::directory_iterator(replays)) {
    (void)e;
    ++left;
  }
  EXPECT_EQ(left, 51);
  EXPECT_TRUE(fs::exists(fs::path(replays) / "quillvane-old-100.qvm"));
  EXPECT_FALSE(fs::exists(fs::path(replays) / "quillvane-old-101.qvm"));
  EXPECT_TRUE(fs::exists(kept[0]));
}

TEST_F(ReplayTest, AFolderThatCannotBeWrittenIsSaidInOneLineAndTheGameGoesOn) {
  TempMediaFolder folder;
  const std::string notAFolder = folder.Root() + "/file";
  std::ofstream(notAFolder) << "in the way";
  replay::KeepMoviesIn(notAFolder + "/replays");
  testing::internal::CaptureStderr();
  PlayGame(1, 0, 0, [](int poll, headless::InputState& s) {
    s.keys[KEY_SPACE] = poll >= 50 && poll < 52;
    s.keys[KEY_RETURN] = poll >= 80;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("not kept"), std::string::npos) << said;
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);  // the pause screen's end, not the program's
}

TEST(MovieFilesTest, AnAtomicWriteReplacesTheWholeFileOrLeavesTheOldOne) {
  TempMediaFolder folder;
  const std::string path = folder.Root() + "/m.qvm";
  std::ofstream(path) << "the old movie";
  std::string reason;
  ASSERT_TRUE(replay::WriteFileAtomically(path, {1, 2, 3}, reason)) << reason;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(replay::ReadSmallFile(path, 100, bytes, reason)) << reason;
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  // Nothing else is left in the folder: the temporary file was renamed.
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder.Root())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  // A folder that is a file: refused with a reason, the old file untouched.
  EXPECT_FALSE(replay::WriteFileAtomically(path + "/inside", {9}, reason));
  EXPECT_NE(reason, "");
  ASSERT_TRUE(replay::ReadSmallFile(path, 100, bytes, reason));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(MovieFilesTest, TheReplayFolderFollowsXdgDataHomeThenHome) {
  EXPECT_EQ(replay::DefaultReplayFolder("/data", "/home/a"), "/data/quillvane/replays");
  EXPECT_EQ(replay::DefaultReplayFolder("relative", "/home/a"), "/home/a/.local/share/quillvane/replays");
  EXPECT_EQ(replay::DefaultReplayFolder(nullptr, "/home/a"), "/home/a/.local/share/quillvane/replays");
  EXPECT_EQ(replay::DefaultReplayFolder(nullptr, nullptr), "");
}

}  // namespace
