#include "shell/game_loop.h"

#include "shell/asset_loading.h"

#include <algorithm>

#include "shell_test_support.h"

namespace {

using shelltest::Count;
using shelltest::DrawnText;
using shelltest::CountFrom;
using shelltest::Find;
using shelltest::GameEnd;
using shelltest::Hold;
using shelltest::Script;
using shelltest::StartsWith;

constexpr const char* kPauseNotice = "一時停止";

void StartFullGame() {
  StageNo = 1;
  StageTime = 0;
  PracticeTarget = 0;
}

size_t CountText(const std::string& text) {
  size_t n = 0;
  for (const auto& line : headless::CallLog())
    if (DrawnText(line) == text) ++n;
  return n;
}

size_t CountBefore(const std::string& prefix, size_t end) {
  size_t n = 0;
  for (size_t i : Find(prefix))
    if (i < end) ++n;
  return n;
}

struct PauseCase {
  const char* name;
  std::vector<Hold> input;
  int pauses;      // pause screens shown
  int gameFrames;  // frames drawn before Escape ended the program
};

class PauseDebounceTest : public ShellTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseDebounceTest, SpaceMustBeReleasedForTenFramesBeforeItPauses) {
  const PauseCase& c = GetParam();
  Script(c.input);
  StartFullGame();

  RunGame();

  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
  EXPECT_EQ(CountText(kPauseNotice), static_cast<size_t>(c.pauses));
  EXPECT_EQ(Count("ClearScreen"), static_cast<size_t>(c.gameFrames));
}

const int S = KEY_SPACE;
const int ESC = KEY_ESCAPE;

INSTANTIATE_TEST_SUITE_P(
    Polls, PauseDebounceTest,
    ::testing::Values(
        PauseCase{"HeldFromTheFirstFrame", {{40, 0, {S}}, {1, 0, {ESC}}}, 0, 40},
        PauseCase{"ReleasedNineFrames", {{9}, {40, 0, {S}}, {1, 0, {ESC}}}, 0, 49},
        // paused at frame 10; on the pause screen Space needs its own release
        PauseCase{"ReleasedTenFrames", {{10}, {1, 0, {S}}, {9}, {30, 0, {S}}, {1, 0, {ESC}}}, 1,
                  11},
        // resumed at poll 21; then 9 released frames are not enough
        PauseCase{"NineFramesAfterResume",
                  {{10}, {1, 0, {S}}, {10}, {1, 0, {S}}, {9}, {30, 0, {S}}, {1, 0, {ESC}}},
                  1,
                  50},
        PauseCase{"TenFramesAfterResume",
                  {{10}, {1, 0, {S}}, {10}, {1, 0, {S}}, {10}, {30, 0, {S}}, {1, 0, {ESC}}},
                  2,
                  22}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ReturnOnThePauseScreenEndsTheGameWithoutGameOverOrScore) {
  // Paused at frame 10, Return at poll 16; the ships run out meanwhile, but
  // the forced end wins.
  Script({{10}, {1, 0, {KEY_SPACE}}, {5}, {1, 0, {KEY_RETURN}}, {1}},
         [](int poll, headless::InputState&) {
           if (poll == 14) Lives = -1;
         });
  StartFullGame();
  int frames = FrameCount;

  RunGame();

  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_EQ(Count("ClearScreen"), 11u);
  EXPECT_EQ(FrameCount, frames + 11);  // the pause itself counts no frame
  EXPECT_EQ(CountFrom("SetBlend 1 15", GameEnd()), 0u) << "no game-over fade";
  EXPECT_EQ(CountText("Score:"), 0u) << "no score screen";

  // Nothing is drawn while paused: only polls, key checks and rests until
  // the frame is presented again.
  const auto& log = headless::CallLog();
  size_t notice = Find("DrawText 10 452 ").at(0);
  ASSERT_EQ(log.at(notice + 1), "Flip");
  size_t i = notice + 2;
  for (; i < log.size() && log[i] != "Flip"; ++i)
    EXPECT_TRUE(log[i] == "PumpMessages" || StartsWith(log[i], "KeyDown ") || log[i] == "SleepMs 1")
        << log[i];
  EXPECT_LT(i, log.size());

  // The game's tracks stop, go back to full volume, and the title track
  // starts again, last of all.
  ASSERT_EQ(log.size(), GameEnd() + 17);
  for (size_t k = GameEnd() + 8; k < GameEnd() + 16; ++k)
    EXPECT_TRUE(StartsWith(log[k], "SetSoundVolume 255 ")) << log[k];
  EXPECT_TRUE(StartsWith(log.back(), "PlaySound ") && shelltest::EndsWith(log.back(), " 3 1"))
      << log.back();
}

TEST_F(ShellTest, ThePauseScreenRestsAMillisecondBetweenPolls) {
  // Paused at frame 10; on the pause screen Space is released for 200 polls
  // and then pressed: the game resumes on the pause screen's 201st poll.
  Script({{10}, {1, 0, {KEY_SPACE}}, {200}, {100, 0, {KEY_SPACE}}, {1, 0, {KEY_ESCAPE}}});
  StartFullGame();

  RunGame();

  // The pause screen's polls, each after the one before by exactly one rest
  // of a millisecond on the clock; the resuming poll rests no more.
  const auto& log = headless::CallLog();
  const size_t from = Find("DrawText 10 452 ").at(0) + 2;
  size_t polls = 0, rests = 0;
  bool restedSincePoll = true;
  size_t i = from;
  for (; i < log.size() && log[i] != "Flip"; ++i) {
    if (log[i] == "PumpMessages") {
      EXPECT_TRUE(restedSincePoll) << "poll " << polls << " came without a rest";
      restedSincePoll = false;
      ++polls;
    } else if (StartsWith(log[i], "SleepMs")) {
      EXPECT_EQ(log[i], "SleepMs 1");
      EXPECT_FALSE(restedSincePoll) << "two rests after poll " << polls;
      restedSincePoll = true;
      ++rests;
    }
  }
  EXPECT_EQ(polls, 201u);
  EXPECT_EQ(rests, 200u);
  // Space pressed on the pause screen resumed the game: one pause, frames went on.
  EXPECT_EQ(CountText(kPauseNotice), 1u);
  EXPECT_GT(Count("ClearScreen"), 11u);
}

struct EndCase {
  const char* name;
  int practiceTarget;
  int stageAtPoll5, timeAtPoll5;  // the hand-over a boss would make
  int livesAtPoll5;
  bool ends;        // the game ends after frame 5
  bool gameOver;    // with the game-over sequence
};

class GameEndTest : public ShellTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEndTest, GameEndsAfterThePresentedFrameOnlyByItsRules) {
  const EndCase& c = GetParam();
  // Escape ends the run after 60 frames, or on the score screen.
  Script({{c.ends ? 600 : 60}, {1, 0, {KEY_ESCAPE}}}, [&c](int poll, headless::InputState&) {
    if (poll == 5) {
      StageNo = c.stageAtPoll5;
      StageTime = c.timeAtPoll5;
      Lives = c.livesAtPoll5;
    }
  });
  StageNo = 3;
  StageTime = 100;
  PracticeTarget = c.practiceTarget;

  RunGame();

  size_t end = GameEnd();
  size_t gameFrames = CountBefore("ClearScreen", end);
  if (!c.ends) {
    EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
    EXPECT_EQ(end, headless::CallLog().size());
    EXPECT_EQ(gameFrames, 60u);
    EXPECT_EQ(CountText("Score:"), 0u);
    return;
  }
  EXPECT_EQ(gameFrames, 6u);
  // Frame 5 was presented (one paced flip per frame) before anything else.
  EXPECT_EQ(CountBefore("Flip", end), 6u);
  EXPECT_GT(CountText("Score:"), 0u) << "the score screen follows";
  EXPECT_EQ(CountFrom("SetBlend 1 15", end), c.gameOver ? 60u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GameEndTest,
    ::testing::Values(
        // practice of stage 3: its boss hands over to stage 4
        EndCase{"PracticeTargetReached", 40001, 4, -60, 15, true, false},
        EndCase{"PracticeTimeAboveTen", 40001, 4, 11, 15, false, false},
        EndCase{"PracticeOtherStage", 40001, 5, -60, 15, false, false},
        EndCase{"FullGameNeverEndsByPractice", 0, 4, -60, 15, false, false},
        // ships: 0 spare ships is still alive, -1 is game over
        EndCase{"NoSpareShipsLeft", 0, 3, 105, 0, false, false},
        EndCase{"ShipsRunOut", 0, 3, 105, -1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, GameOverFadesDarkThenPictureThenWhiteWithItsTrackOnce) {
  shelltest::MediaFolder media;
  media.AddSound(kGameOverTrack);
  Restart(media.Root());
  const SoundHandle track = LoadAssetSound(kGameOverTrack);
  ASSERT_NE(track, -1);
  // The ships run out in the first frame; Z leaves the score screen.
  Script({{1, PAD_BUTTON1}}, [](int poll, headless::InputState&) {
    if (poll == 0) Lives = -1;
  });
  StartFullGame();

  RunGame();

  // The sequence follows the game's frames.
  auto after = [](const std::string& prefix) {
    std::vector<size_t> at;
    for (size_t i : Find(prefix))
      if (i >= GameEnd()) at.push_back(i);
    return at;
  };
  auto dark = after("SetBlend 1 15");
  auto picture = after("SetBlend 1 30");
  auto white = after("SetBlend 1 10");
  ASSERT_EQ(dark.size(), 60u);
  ASSERT_EQ(picture.size(), 100u);
  ASSERT_EQ(white.size(), 120u);
  EXPECT_LT(dark.back(), picture.front());
  EXPECT_LT(picture.back(), white.front());

  // The game-over track plays once, not looped, in the 20th step.
  auto played = Find("PlaySound " + std::to_string(track) + " ");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(headless::CallLog()[played[0]], "PlaySound " + std::to_string(track) + " 1 1");
  EXPECT_GT(played[0], dark[19]);
  EXPECT_LT(played[0], dark[20]);

  // Between the fades: blending off and one opaque black box.
  const auto& log = headless::CallLog();
  auto off = std::find(log.begin() + dark.back(), log.end(), "SetBlend 0 100");
  ASSERT_LT(off - log.begin() + 1, static_cast<long>(picture.front()));
  EXPECT_TRUE(StartsWith(*(off + 1), "DrawBox 0 0 640 480 ")) << *(off + 1);

  // Every step presents twice: a Flip before its drawing and a paced one after.
  EXPECT_EQ(log[dark[0] - 1], "Flip");
  EXPECT_EQ(log[white.back() - 1], "Flip");
  EXPECT_GT(CountText("Score:"), 0u);
}

}  // namespace
