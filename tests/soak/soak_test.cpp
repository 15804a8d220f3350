// The soak: a bot plays the program's own flow (title, menu, games) through
// every menu path and every practice entry, with random held inputs in play,
// random pauses, forced ends and game overs. Lives are refilled by this
// harness, never by the game, so that long runs reach the later stages.
// Every game starts a few hundred frames short of FrameCount's largest value
// and so plays across its wrap, as a session of over a year would.
// The short run is part of every test run; QV_SOAK_FRAMES=100000 (or more)
// makes a long one, whose first full game plays on, stage after stage, as
// deep as the built stages let it. Under the sanitizers any fault ends the
// run; the live heap, less what the platform's caches hold, must not grow
// from the first completed round to the end.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "player/items.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/menu_screen.h"
#include "shell/program_end.h"
#include "shell/title_screen.h"
#include "support/headless_fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_SOAK_ASAN 1
#endif
#ifdef QV_SOAK_ASAN
// The address sanitizer's count of bytes in live heap blocks.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap right now, less what the platform's
// caches hold: those fill up to their caps as new sprites turn and new
// texts show, which is no leak.
long long LiveHeapBytes() {
#ifdef QV_SOAK_ASAN
  const size_t live = __sanitizer_get_current_allocated_bytes();
#else
  const size_t live = mallinfo2().uordblks;
#endif
  return static_cast<long long>(live) - static_cast<long long>(headless::CacheBytes());
}

// A deep full game plays every stage: each boss falls to random fire or
// outlasts its limit (300 seconds at most) and the stage hands over. The
// allowance per stage only stops a stage that would never be left.
constexpr int kStageAllowance = 36000;
// The last boss has no time limit and random input does not beat it: on the
// last stage the deep game stops once it has fought the boss for a while.
constexpr int kLastStageAllowance = 15000;

// How a game of the soak is brought to its end once its frames are spent.
enum class Ending { Forced, GameOver };

// One trip through the menu: the taps that reach a game (or end the
// program), the frames the game may run, and how it ends.
struct Route {
  std::string name;
  std::vector<int> taps;  // pad bits, each pressed for a poll and released for a poll
  int frames;             // game frames before the harness ends the game
  Ending ending;
  bool quits = false;     // the route ends the program from the menu
  bool fullGame = false;  // a game from stage 1 without a practice target
  bool deep = false;      // no frame budget: the game plays on until a stage cannot be left
};

// Taps that move the cursor down `n` rows.
std::vector<int> Down(int n) { return std::vector<int>(static_cast<size_t>(n), PAD_DOWN); }

std::vector<int> Join(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every way through the menu: the rules screen, a full game, the ten
// practice entries, the last boss row (which cannot be chosen) and the way
// back. Games alternate between being forced to an end from the pause
// screen and running out of ships (in a short run only the full game and
// one practice run out of ships: the game-over sequence is long).
std::vector<Route> Round(int gameFrames, int practiceFrames, bool shortRun, bool deep = false) {
  std::vector<Route> routes;
  routes.push_back({"rules, then a full game", Join({Down(1), {PAD_BUTTON1}, {PAD_BUTTON1}, {PAD_UP},
                                                     {PAD_BUTTON1}}),
                    gameFrames, Ending::GameOver, false, true, deep});
  for (int row = 0; row < 10; ++row)
    routes.push_back({"practice row " + std::to_string(row),
                      Join({Down(2), {PAD_BUTTON1}, Down(row), {PAD_BUTTON1}}), practiceFrames,
                      (shortRun ? row == 3 : row % 2 == 1) ? Ending::GameOver : Ending::Forced});
  routes.push_back({"last boss row, back, full game",
                    Join({Down(2), {PAD_BUTTON1}, Down(10), {PAD_BUTTON1}, Down(1), {PAD_BUTTON1},
                          {PAD_UP, PAD_UP}, {PAD_BUTTON1}}),
                    practiceFrames, Ending::Forced, false, true});
  return routes;
}

// Where the program is, as the harness drives it.
enum class Phase { Title, Menu, Game };

struct Bot {
  Phase phase = Phase::Title;
  Route route;
  uint32_t dice = 0x9E3779B9u;
  int titleWait = 0;       // title polls before Z
  int polls = 0;           // polls in this phase
  int holdPad = 0;         // what is held in play
  bool holdShift = false, holdSpace = false;
  int holdLeft = 0;        // polls until the next random choice
  int played = 0;          // frames of this game so far
  int stageFrames = 0;     // frames of this game since StageNo last changed
  int stage = 0;
  int lastFrame = -1, stillPolls = 0;  // pause detection: polls without a new frame
  long long frames = 0;    // game frames played in all
  int deepestStage = 0;    // highest StageNo reached
  int fullGameStage = 0;   // highest StageNo a full game (from stage 1) reached
  bool ending = false;     // the harness is ending this game

  int Roll(int n) {
    dice ^= dice << 13;
    dice ^= dice >> 17;
    dice ^= dice << 5;
    return static_cast<int>(dice % static_cast<uint32_t>(n));
  }

  void Enter(Phase p) {
    phase = p;
    polls = 0;
    holdLeft = 0;
    stillPolls = 0;
    lastFrame = -1;
    ending = false;
    played = stageFrames = 0;
    stage = StageNo;
    titleWait = kTitleFadeFrames + Roll(60);
  }

  // Frames this game may run before the harness ends it (or, for a deep
  // game, before a stage counts as one that cannot be left).
  int Budget() const {
    if (!route.deep) return route.frames;
    return StageNo == 6 ? kLastStageAllowance : kStageAllowance;
  }

  void Poll(headless::InputState& s) {
    s = headless::InputState{};
    ++polls;
    // A screen that never lets go is a fault: the window is closed, and the
    // test fails on the program having ended.
    if ((phase != Phase::Game && polls > 20000) ||
        (phase == Phase::Game && (route.deep ? stageFrames : played) > Budget() + 20000)) {
      s.closeWindow = true;
      return;
    }
    switch (phase) {
      case Phase::Title:
        if (polls > titleWait && polls % 2 == 0) s.pad = PAD_BUTTON1;
        break;
      case Phase::Menu: {
        // Two quiet polls first (the menu waits for a release), then each
        // tap is held for one poll and released for one.
        const int step = polls - 3;
        if (step >= 0 && step % 2 == 0 && static_cast<size_t>(step / 2) < route.taps.size())
          s.pad = route.taps[static_cast<size_t>(step / 2)];
        break;
      }
      case Phase::Game:
        PlayPoll(s);
        break;
    }
  }

  void PlayPoll(headless::InputState& s) {
    if (FrameCount == lastFrame) {
      ++stillPolls;
    } else {
      stillPolls = 0;
      if (lastFrame != -1) {
        ++frames;
        ++played;
        ++stageFrames;
      }
    }
    lastFrame = FrameCount;
    if (StageNo != stage) {
      stage = StageNo;
      stageFrames = 0;
    }
    if (StageNo > deepestStage && StageNo <= 7) deepestStage = StageNo;
    if (route.fullGame && StageNo > fullGameStage && StageNo <= 7) fullGameStage = StageNo;
    const bool paused = stillPolls > 3;

    // The ending takes the last ships itself; the harness only waits for it.
    const bool inEnding = StageNo == 7;
    if (!ending && (inEnding || (route.deep ? stageFrames : played) >= Budget())) {
      ending = true;
      holdLeft = 0;
      // The harness lets the ships run out.
      if (route.ending == Ending::GameOver && !inEnding) Lives = -1;
    }
    if (!ending && Lives < 3) Lives = 15;  // the harness's refill

    if (ending) {
      // Forced: Space to pause (after a release), then Return. Game over
      // and the score screen: Z now and then.
      if (route.ending == Ending::Forced && Lives >= 0 && !inEnding) {
        if (paused) s.keys[KEY_RETURN] = true;
        else if (polls % 24 >= 12) s.keys[KEY_SPACE] = true;
      } else if (polls % 4 == 0) {
        s.pad = PAD_BUTTON1;
      }
      return;
    }

    if (paused) {
      // Leave the pause: release Space, then press it again.
      if (stillPolls > 30 && stillPolls % 20 >= 10) s.keys[KEY_SPACE] = true;
      return;
    }
    if (--holdLeft <= 0) {
      holdLeft = 1 + Roll(40);
      holdPad = Roll(64);
      if (Roll(10) < 7) holdPad |= PAD_BUTTON1;
      holdShift = Roll(8) == 0;
      holdSpace = Roll(250) == 0;
    }
    s.pad = holdPad;
    s.keys[KEY_LSHIFT] = holdShift;
    s.keys[KEY_SPACE] = holdSpace;
  }
};

Bot* activeBot = nullptr;

class SoakTest : public HeadlessTest {};

TEST_F(SoakTest, BotThroughEveryMenuPathAndPracticeRunsCleanAndHoldsItsMemory) {
  long long target = 2000;  // the short run: two rounds
  if (const char* env = std::getenv("QV_SOAK_FRAMES")) target = std::max(1000LL, std::atoll(env));
  const bool longRun = target >= 100000;
  // In a long run the first full game has no budget (it goes as deep as the
  // stages allow); the others run long enough to meet the first boss.
  // Practice runs last long enough to end by themselves where their stage
  // has a boss. Later rounds of a long run only need to take every route
  // again for the heap comparison, so they are shorter.
  auto gameFrames = [&](int round) { return longRun ? (round == 0 ? 8000 : 2000) : 300; };
  auto practiceFrames = [&](int round) { return longRun ? (round == 0 ? 4000 : 1000) : 60; };

  StartWithGeneratedMedia();
  ProgramEnd = PROGRAM_RUNNING;
  LoadAllAssets();
  PlaySound(AssetSound(kTitleTrack), 3, 1);

  Bot bot;
  activeBot = &bot;
  headless::SetInputSource([](int, headless::InputState& s) { activeBot->Poll(s); });

  long long heapAfterFirstRound = 0, heapAfterSecondRound = 0;
  int rounds = 0, games = 0, practiceEnds = 0;
  std::vector<std::string> visited;
  while (!ProgramEnding()) {
    // At least two rounds, so that the heap is compared between the ends of rounds.
    const bool last = bot.frames >= target && rounds >= 2;
    std::vector<Route> routes = Round(gameFrames(rounds), practiceFrames(rounds), !longRun, longRun && rounds == 0);
    if (last) routes = {{"quit from the menu", Join({Down(3), {PAD_BUTTON1}}), 0, Ending::Forced, true}};
    for (const Route& route : routes) {
      bot.route = route;
      bot.Enter(Phase::Title);
      ShowTitle();
      ASSERT_FALSE(ProgramEnding()) << "the title ended the program on " << route.name;
      bot.Enter(Phase::Menu);
      const bool chosen = ShowMenu();
      if (route.quits) {
        EXPECT_FALSE(chosen);
        EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
        break;
      }
      ASSERT_TRUE(chosen) << "the menu did not start a game on " << route.name;
      visited.push_back(route.name);
      bot.Enter(Phase::Game);
      // A session of over a year: the game plays across FrameCount's wrap.
      FrameCount = INT_MAX - bot.Roll(std::min(route.frames, 600) + 1);
      RunGame();
      ++games;
      if (!bot.ending) ++practiceEnds;  // the run reached its target by itself
      ASSERT_FALSE(ProgramEnding()) << "the program ended during " << route.name;
    }
    if (ProgramEnding()) break;
    ++rounds;
    if (rounds == 1) heapAfterFirstRound = LiveHeapBytes();
    if (rounds == 2) heapAfterSecondRound = LiveHeapBytes();
  }

  // Every route of a round was taken, and the program ended by the menu's quit.
  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
  EXPECT_GE(rounds, 2);
  EXPECT_EQ(games, rounds * 12);
  EXPECT_GE(bot.frames, target);
  for (const Route& r : Round(0, 0, true))
    EXPECT_NE(std::find(visited.begin(), visited.end(), r.name), visited.end()) << r.name;
  // The live heap at the end of a round against the end of the run, both
  // less the caches: pools are fixed arrays and pictures are loaded once, so
  // nothing may pile up. The first round still warms what the libraries keep
  // of their own (the fonts' glyphs), hence the wider margin after it alone.
  const long long heapAtEnd = LiveHeapBytes();
  const long long heapBase = rounds >= 3 ? heapAfterSecondRound : heapAfterFirstRound;
  const long long margin = rounds >= 3 ? 512 * 1024 : 2 * 1024 * 1024;
  EXPECT_LT(heapAtEnd - heapBase, margin)
      << "after round " << (rounds >= 3 ? 2 : 1) << ": " << heapBase << " bytes, at the end: " << heapAtEnd;
  if (longRun) {
    EXPECT_GE(bot.fullGameStage, 6) << "a long run's full game reaches the last stage";
  }
  std::printf("soak: %lld game frames, %d rounds, %d games (%d ended by themselves), deepest stage %d"
              " (full game %d), live heap less caches %lld -> %lld bytes, caches %zu bytes\n",
              bot.frames, rounds, games, practiceEnds, bot.deepestStage, bot.fullGameStage, heapBase, heapAtEnd,
              headless::CacheBytes());
  activeBot = nullptr;
  headless::SetInputSource(nullptr);
}

}  // namespace
