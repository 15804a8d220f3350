// Stage 3 played headless through the game's own frame by the stage bot,
// lives kept up: the bonus waves that the release left by stage 2 allows, the
// walker's arrival, fight and collapse, the bonus waves after it, the
// music's fade and the warning. CI plays a stretch around the walker; the
// whole stage from its opening on into stage 4 runs when QV_FULL_RUNS is
// set. Everything is deterministic: fixed seed, virtual clock, a bot that
// chooses from the game state alone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"

namespace {

void Shot(const std::string& name) { SaveRunShot(name); }

const EntityRecord* Walker() {
  for (const EntityRecord& e : Enemies)
    if (e.i[ENEMY_HP] > kEnemyFree && e.i[ENEMY_KIND] == 18) return &e;
  return nullptr;
}

const EntityRecord* Live(int kind) {
  for (const EntityRecord& e : Enemies)
    if (e.i[ENEMY_HP] > 0 && e.i[ENEMY_KIND] == kind) return &e;
  return nullptr;
}

// What a run of stage 3 went through, by StageTime (-1: not seen).
struct Stage3Log {
  std::vector<int> quartets;    // bonus quartets of plain erasers
  std::vector<int> bonusTanks;  // bonus small tanks at x 290
  int walkerIn = -1, walkerDown = -1, walkerFree = -1, released = -1;
  float walkerFirstY = 0.0f;
  int walkerPatterns = 0;  // bit per pattern seen walking (1: 0, 2: 10, 4: 20)
  int trackStart = -1, fadeStart = -1, trackStop = -1, warning = -1;
  int mostEnemies = 0;
  int frames = 0;
  int stageAtEnd = 0;
  bool ended = false;
};

std::string Show(const Stage3Log& m) {
  std::string q, b;
  for (int t : m.quartets) q += std::to_string(t) + " ";
  for (int t : m.bonusTanks) b += std::to_string(t) + " ";
  char text[400];
  std::snprintf(text, sizeof text,
                "walker in %d (y %.1f) down %d free %d released %d patterns %d; track %d fade %d stop %d; "
                "warning %d; most enemies %d; frames %d stage %d",
                m.walkerIn, static_cast<double>(m.walkerFirstY), m.walkerDown, m.walkerFree, m.released,
                m.walkerPatterns, m.trackStart, m.fadeStart, m.trackStop, m.warning, m.mostEnemies, m.frames,
                m.stageAtEnd);
  return std::string(text) + "\nquartets " + q + "\nbonus tanks " + b;
}

// The music calls the log waits for, heard only around the frames that make
// them (a listener formats every call while it is set).
bool NearMusicCall(int t) { return (t >= 45 && t <= 55) || (t >= 7895 && t <= 7905) || (t >= 8150 && t <= 8160); }

// Plays frames until `stopAt` StageTime on stage 3, the stage changes, the
// game ends or `limit` frames have been played.
void PlayStage3(Stage3Log& m, int stopAt, int limit, bool shots) {
  const std::string track = std::to_string(AssetSound(kStage3Track));
  bool occupied[kEnemyCount];
  for (int i = 0; i < kEnemyCount; ++i) occupied[i] = Enemies[i].i[ENEMY_HP] > kEnemyFree;
  bool listening = false;
  std::vector<std::string> heard;
  for (int played = 0; played < limit && StageNo == 3 && StageTime < stopAt; ++played) {
    const bool listen = NearMusicCall(StageTime + 1);
    if (listen != listening) {
      listening = listen;
      if (listen) {
        headless::SetCallListener([&heard](const std::string& line) {
          if (line.find("Sound") != std::string::npos) heard.push_back(line);
        });
      } else {
        headless::SetCallListener(nullptr);
      }
    }
    heard.clear();
    const int warningTimer = TransitionTimer;
    const int release = BulletRelease;
    m.ended = !play::PlayFrame();
    ++m.frames;
    const int t = StageTime;
    if (StageNo != 3) break;

    for (const std::string& line : heard) {
      if (line == "PlaySound " + track + " 3 1" && m.trackStart < 0) m.trackStart = t;
      if (line == "SetSoundVolume 254 " + track && m.fadeStart < 0) m.fadeStart = t;
      if (line == "StopSound " + track && m.trackStop < 0) m.trackStop = t;
    }
    int enemies = 0;
    for (int i = 0; i < kEnemyCount; ++i) {
      const EntityRecord& e = Enemies[i];
      const bool now = e.i[ENEMY_HP] > kEnemyFree;
      enemies += now;
      if (now && !occupied[i]) {
        // Spawned this frame (and moved once): where the script put it.
        const int kind = e.i[ENEMY_KIND];
        const float x = e.f[REC_X], y = e.f[REC_Y];
        if (kind == 0 && x > 232.0f && x < 236.0f && y < -100.0f) m.quartets.push_back(t);
        if (kind == 19 && x == 290.0f && y > -60.0f && y < -55.0f) m.bonusTanks.push_back(t);
        if (kind == 18 && m.walkerIn < 0) {
          m.walkerIn = t;
          m.walkerFirstY = y;
        }
      }
      occupied[i] = now;
    }
    m.mostEnemies = std::max(m.mostEnemies, enemies);
    const EntityRecord* walker = Walker();
    if (walker != nullptr && walker->i[ENEMY_HP] > 0 && walker->i[ENEMY_AUX] == 1) {
      m.walkerPatterns |= WalkerPattern == 0 ? 1 : WalkerPattern == 10 ? 2 : 4;
    }
    if (walker != nullptr && m.walkerDown < 0 && walker->i[ENEMY_HP] <= 0) m.walkerDown = t;
    if (m.walkerIn >= 0 && walker == nullptr && m.walkerFree < 0) m.walkerFree = t;
    if (m.walkerIn >= 0 && m.released < 0 && release == 0 && BulletRelease == 1) m.released = t;
    if (m.warning < 0 && warningTimer >= 2800 && TransitionTimer < 2800) m.warning = t;

    if (shots) {
      if (walker != nullptr) {
        const int timer = walker->i[ENEMY_TIMER];
        const int hp = walker->i[ENEMY_HP];
        const std::string mode = walker->i[ENEMY_AUX] == 1 ? "walk" : "run";
        if (hp > 0 && timer == 1060) Shot("walker-" + mode + "-" + std::to_string(WalkerPattern) + "-a");
        if (hp > 0 && timer == 1200 && walker->i[ENEMY_AUX] == 1)
          Shot("walker-" + mode + "-" + std::to_string(WalkerPattern) + "-b");
        if (hp == -50 && FrameCount % 3 == 0) Shot("walker-collapse");
        if (hp == -90 && FrameCount % 3 == 0) Shot("walker-collapse-late");
      }
      for (int kind : {20, 21, 22}) {
        const EntityRecord* e = Live(kind);
        if (e != nullptr && e->i[ENEMY_TIMER] == 150) Shot("desk-kind" + std::to_string(kind));
        if (e != nullptr && e->i[ENEMY_TIMER] == 120) Shot("desk-kind" + std::to_string(kind) + "-b");
      }
      for (const EntityRecord& e : Enemies) {
        if (e.i[ENEMY_HP] == -50 && e.i[ENEMY_KIND] >= 20 && e.i[ENEMY_KIND] <= 22)
          Shot("desk-kind" + std::to_string(e.i[ENEMY_KIND]) + "-fading");
      }
    }
  }
  headless::SetCallListener(nullptr);
  m.stageAtEnd = StageNo;
}

class Stage3RunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (std::getenv("QV_RUN_SHOTS") != nullptr) {
      // Pictures need the generated media, loaded as the program does at
      // start-up. The game's rules never read a handle, so the run is the
      // same with them or without.
      StartWithGeneratedMedia();
      LoadAllAssets();
    }
  }
  void TearDown() override {
    play::UseBot(nullptr);
    play::KeepLives(0);
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }
};

// The quartets due while BulletRelease is above 0, between `from` and `to`.
std::vector<int> QuartetTimes(int from, int to) {
  std::vector<int> out;
  for (int t = from; t <= to && t <= 6409; ++t)
    if (t >= 2451 && t % 70 == 0) out.push_back(t);
  return out;
}

TEST_F(Stage3RunTest, ReleaseLeftByStage2RunsBonusWavesUntilTheWalkerArrives) {
  // From shortly before the bonus window, as stage 2 leaves BulletRelease.
  play::StartGame(3, 2440);
  BulletRelease = 1;
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Stage3Log m;
  PlayStage3(m, 2800, 400, std::getenv("QV_RUN_SHOTS") != nullptr);
  SCOPED_TRACE(Show(m));

  ASSERT_FALSE(m.ended);
  EXPECT_EQ(StageTime, 2800);
  EXPECT_EQ(m.quartets, (std::vector<int>{2520, 2590, 2660}));
  EXPECT_EQ(m.bonusTanks, (std::vector<int>{2600}));
  // The walker's first frame plants its feet and lifts it to y -272.5; its
  // arrival cleared the release, and nothing comes while it walks.
  EXPECT_EQ(m.walkerIn, 2670);
  EXPECT_FLOAT_EQ(m.walkerFirstY, -272.5f);
  EXPECT_EQ(BulletRelease, 0);
  ASSERT_NE(Walker(), nullptr);
  EXPECT_EQ(Walker()->i[ENEMY_HP], 1000);  // still above the screen: out of reach
}

TEST_F(Stage3RunTest, AfterTheWalkersCollapseTheBonusWavesReturn) {
  // The bot needs most of the stage to wear down the walker's 1000 hit
  // points; this stretch starts near the end of that fight. The walker is set
  // up by hand (on screen, walking with pattern 0, 30 hit points left); from
  // then on everything goes through the game's frame.
  play::StartGame(3, 5800);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  SpawnEnemy(290, -200, 18);
  EntityRecord* walker = nullptr;
  for (EntityRecord& e : Enemies)
    if (e.i[ENEMY_KIND] == 18 && e.i[ENEMY_HP] > kEnemyFree) walker = &e;
  ASSERT_NE(walker, nullptr);
  for (int& foot : WalkerFootY) foot = 230;  // body at y 150
  walker->f[REC_Y] = 150.0f;
  walker->i[ENEMY_TIMER] = 1000;
  walker->i[ENEMY_HP] = 30;
  EXPECT_EQ(BulletRelease, 0);

  Stage3Log m;
  m.walkerIn = 5800;
  PlayStage3(m, 6450, 700, std::getenv("QV_RUN_SHOTS") != nullptr);
  SCOPED_TRACE(Show(m));

  ASSERT_FALSE(m.ended);
  ASSERT_GE(m.walkerDown, 0) << "the bot shoots the walker down";
  ASSERT_GE(m.released, 0);
  // BulletRelease comes in the collapse's last frame, the frame its slot is
  // freed: hp -30 to -96 at one per three frames, about 200 frames.
  EXPECT_EQ(m.released, m.walkerFree);
  EXPECT_GE(m.walkerFree - m.walkerDown, 196);
  EXPECT_LE(m.walkerFree - m.walkerDown, 199);
  ASSERT_LT(m.released, 6300);
  EXPECT_EQ(m.quartets, QuartetTimes(m.released + 1, 6450));
  std::vector<int> tanks;
  for (int t = m.released + 1; t < 6300; ++t)
    if (t % 200 == 0) tanks.push_back(t);
  EXPECT_EQ(m.bonusTanks, tanks);
}

TEST_F(Stage3RunTest, WholeStageFromItsOpeningIntoStage4) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  play::StartGame(3, play::StageStartTime(3));
  BulletRelease = 1;
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Stage3Log m;
  PlayStage3(m, 1 << 30, 40000, std::getenv("QV_RUN_SHOTS") != nullptr);
  std::printf("[ stage 3 ] %s\n", Show(m).c_str());
  SCOPED_TRACE(Show(m));

  EXPECT_EQ(m.stageAtEnd, 4);
  EXPECT_EQ(m.trackStart, 50);
  EXPECT_EQ(m.walkerIn, 2670);
  EXPECT_FLOAT_EQ(m.walkerFirstY, -272.5f);
  ASSERT_GE(m.released, 0);
  EXPECT_EQ(m.released, m.walkerFree);
  std::vector<int> expected = {2520, 2590, 2660};
  for (int t : QuartetTimes(m.released + 1, 6409)) expected.push_back(t);
  EXPECT_EQ(m.quartets, expected);
  EXPECT_EQ(m.bonusTanks.front(), 2600);
  EXPECT_EQ(m.fadeStart, 7901);
  EXPECT_EQ(m.trackStop, 8155);
  EXPECT_EQ(m.warning, 8120);
}

}  // namespace
