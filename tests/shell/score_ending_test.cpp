/*
 * Tests the score screen, the ending's tally that turns ships into points, how ending pictures are
 * loaded, and a whole game run from the ending to the score screen. Everything runs in the
 * headless shell, whose call log records draw and sound calls. The score test splits that log into
 * frames and checks each one. The tally tests set StageNo 7 and a StageTime, then call
 * RunEndingFrame directly.
 */
#include "shell/ending.h"
#include "shell/game_loop.h"
#include "shell/score_screen.h"
#include "shell_test_support.h"

namespace {

using shelltest::DrawnText;
using shelltest::Frames;
using shelltest::Script;
using shelltest::StartsWith;

const int Z = PAD_BUTTON1;

struct ScoreCase {
  const char* name;
  std::vector<shelltest::Hold> input;
  size_t frames;  // frames shown before Z leaves
};

class ScoreScreenTest : public ShellTest, public ::testing::WithParamInterface<ScoreCase> {};

// With Z held throughout, Z is first accepted on the 122nd frame. In the second case, the Z at
// frame 61 is ignored, and the one after 139 more idle frames leaves on frame 201.
TEST_P(ScoreScreenTest, AcceptsZOnlyAfter121Frames) {
  const ScoreCase& c = GetParam();
  Script(c.input);
  Score = 123456;
  int start = FrameCount;

  ShowScore();

  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  auto frames = Frames();
  ASSERT_EQ(frames.size(), c.frames);
  for (size_t n = 0; n < frames.size(); ++n) {
    int prompts = 0, scores = 0;
    for (const auto& line : frames[n]) {
      if (DrawnText(line) == "---PRESS Z KEY---") ++prompts;
      if (DrawnText(line) == "123456") ++scores;
    }
    EXPECT_EQ(scores, 3) << "frame " << n;
    // From frame 121 on the prompt blinks with the frame count.
    bool shown = n > 120 && (start + static_cast<int>(n)) % 40 < 20;
    EXPECT_EQ(prompts, shown ? 3 : 0) << "frame " << n;
  }
  // The result track plays for the screen and stops when it is left.
  const auto& log = headless::CallLog();
  // The first logged call starts the track and the last one stops it.
  EXPECT_TRUE(StartsWith(log.front(), "PlaySound ")) << log.front();
  EXPECT_TRUE(StartsWith(log.back(), "StopSound ")) << log.back();
}

INSTANTIATE_TEST_SUITE_P(
    Score, ScoreScreenTest,
    ::testing::Values(ScoreCase{"ZHeldThroughout", {{1, Z}}, 122},
                      ScoreCase{"ZTappedEarlyThenLater", {{60}, {1, Z}, {139}, {1, Z}}, 201}),
    [](const auto& info) { return std::string(info.param.name); });

struct TallyCase {
  int spareShips;
  std::vector<int> pointTimes;  // StageTime of every +5000
  int jumpAt;                   // the +5000 for the ship in play, then StageTime 5000
};

class EndingTallyTest : public ShellTest, public ::testing::WithParamInterface<TallyCase> {};

// Each frame records the StageTime at which the score rose, the first frame where StageTime jumped
// instead of adding one, and when Lives went negative. The loop is capped at 6000 frames.
TEST_P(EndingTallyTest, ShipsBecomePointsEvery30FramesThenTheGameEnds) {
  const TallyCase& c = GetParam();
  StageNo = 7;
  StageTime = 2600;  // the story has passed; the tally is about to start
  Lives = c.spareShips;
  Score = 0;

  std::vector<int> pointTimes;
  int jumpedFrom = 0, endedAt = 0;
  for (int frame = 0; frame < 6000 && Lives >= 0; ++frame) {
    int score = Score;
    int before = StageTime;
    RunEndingFrame();
    // before + 1 is this frame's StageTime, after RunEndingFrame has advanced it.
    if (Score != score) pointTimes.push_back(before + 1);
    if (StageTime != before + 1 && !jumpedFrom) jumpedFrom = before + 1;
    if (Lives < 0) endedAt = StageTime;
  }

  std::vector<int> expected = c.pointTimes;
  expected.push_back(c.jumpAt);
  EXPECT_EQ(pointTimes, expected);
  EXPECT_EQ(jumpedFrom, c.jumpAt);
  // The game ends 60 frames after the jump to 5000.
  EXPECT_EQ(endedAt, 5060);
  EXPECT_EQ(Lives, -1);
  // Each spare ship and the one in play are worth 5000.
  EXPECT_EQ(Score, (c.spareShips + 1) * 5000);
}

// Every30(2730, 3600) gives 30 times, one per spare ship, so the ship in play converts at 3630.
std::vector<int> Every30(int from, int to) {
  std::vector<int> times;
  for (int t = from; t <= to; t += 30) times.push_back(t);
  return times;
}

INSTANTIATE_TEST_SUITE_P(Ending, EndingTallyTest,
                         ::testing::Values(TallyCase{0, {}, 2730},
                                           TallyCase{30, Every30(2730, 3600), 3630}),
                         [](const auto& info) {
                           return std::to_string(info.param.spareShips) + "SpareShips";
                         });

// This starts two frames before the first conversion. The line at (60, 240) shows the score plus
// the points from ships not yet converted: 3 ships give 1000+15000, then 6000+10000.
TEST_F(ShellTest, EndingTallyLineShowsScoreAndShipsNotYetConverted) {
  StageNo = 7;
  StageTime = 2728;
  Lives = 3;
  Score = 1000;
  RunEndingFrame();  // t 2729
  RunEndingFrame();  // t 2730: one ship converted
  std::vector<std::string> lines;
  for (const auto& line : headless::CallLog())
    if (StartsWith(line, "DrawTextF 60 240 ")) lines.push_back(DrawnText(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"1000+15000", "6000+10000"}));
}

// Two endings in a row must load each of the four pictures once and draw picture 1 from the same
// handle both times.
TEST_F(ShellTest, EndingPicturesAreLoadedOnceAcrossEndings) {
  shelltest::MediaFolder media;
  const char* pictures[] = {"media\\エンディング１.bmp", "media\\エンディング２.bmp",
                            "media\\エンディング３.bmp", "media\\エンディング４.bmp"};
  for (const char* p : pictures) media.AddPicture(p);
  Restart(media.Root());

  for (int ending = 0; ending < 2; ++ending) {
    StageNo = 7;
    StageTime = 1;  // the ending's first frame
    RunEndingFrame();
  }

  for (const char* p : pictures) {
    SCOPED_TRACE(p);
    EXPECT_EQ(shelltest::Count(std::string("LoadImage ") + p), 1u);
    EXPECT_NE(AssetImage(p), -1);
  }
  // Picture 1 is drawn from the catalogue's handle in both endings.
  EXPECT_EQ(shelltest::Count("DrawImage 50 10 " + std::to_string(AssetImage(pictures[0])) + " 0"),
            2u);
}

// Z is held for the whole run; the poll limit only keeps a hang from running forever.
TEST_F(ShellTest, GameAfterTheEndingGoesThroughGameOverToTheScoreScreen) {
  Script({{1, Z}}, [](int poll, headless::InputState& s) {
    if (poll > 3000) s.closeWindow = true;  // a safety net only
  });
  StageNo = 7;
  StageTime = 2600;
  PracticeTarget = 0;

  RunGame();

  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_EQ(Lives, -1);
  EXPECT_EQ(Score, 16 * 5000);  // 15 spare ships and the one in play
  // After the game's frames: the three fades of the game-over sequence.
  const size_t end = shelltest::GameEnd();
  // Counts are taken only after the game's last frame, one per frame of each fade.
  EXPECT_EQ(shelltest::CountFrom("SetBlend 1 15", end), 60u);
  EXPECT_EQ(shelltest::CountFrom("SetBlend 1 30", end), 100u);
  EXPECT_EQ(shelltest::CountFrom("SetBlend 1 10", end), 120u);
  size_t scoreShown = 0;
  for (const auto& line : headless::CallLog())
    if (DrawnText(line) == "80000") ++scoreShown;
  EXPECT_EQ(scoreShown, 3u * 122u) << "the score screen, left with Z after 121 frames";
  const auto& log = headless::CallLog();
  EXPECT_TRUE(StartsWith(log.back(), "PlaySound ") && shelltest::EndsWith(log.back(), " 3 1"));
}

}  // namespace
