// Stage 2 played headless through the real game frame. In every build three
// stretches: the gunship's arrival at 4720 under the stage bot's fire, the
// bot finishing a weakened gunship and the bonus waves that follow, and an
// unbeaten gunship flying off at 7950. With QV_FULL_RUNS=1 also the whole stage from the hand-over
// (StageTime -60) to 10000, once with the stage bot and once with a bot that
// never shoots.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

int SlotOfKind(int kind) {
  for (int slot = 0; slot < kEnemyCount; ++slot)
    if (Enemies[slot].i[ENEMY_HP] > kEnemyFree && Enemies[slot].i[ENEMY_KIND] == kind) return slot;
  return -1;
}

// The sound a recorded sound call names, or -2 for any other call.
int SoundOf(const std::string& line) {
  int a = 0, b = 0, c = 0;
  if (std::sscanf(line.c_str(), "PlaySound %d %d %d", &a, &b, &c) == 3) return a;
  if (std::sscanf(line.c_str(), "StopSound %d", &a) == 1) return a;
  if (std::sscanf(line.c_str(), "SetSoundVolume %d %d", &a, &b) == 2) return b;
  return -2;
}

// What a run saw, each as the StageTime after the frame (-1: never).
struct Seen {
  int gunshipArrives = -1;  // first frame with a kind 13 in play
  int gunshipGone = -1;     // first frame after that without one
  int released = -1;        // BulletRelease first above 0
  int firstPencil = -1;     // first kind 8 (only the bonus waves bring it)
  int pencils = 0;          // kind 8 enemies seen in their first frame
  int bonusMiniErasers = 0; // kind 17 in their first frame at y -48 after the release
  int warning = -1;         // TransitionTimer dropped from idle below 0
  int mostEnemies = 0;
  std::vector<std::string> music;  // "t call" for every call on the stage track
};

class Stage2RunTest : public HeadlessTest {
 protected:
  // The platform recording its calls, with the stage track under its game path.
  void StartWithStageTrack() {
    ASSERT_TRUE(media_.WriteWav("media/QuillvaneOrijinalSoundTrack/飛行部隊.mp3", 20));
    headless::Config config;
    config.recordCalls = true;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
    ASSERT_GE(LoadAssetSound(kStage2Track), 0);
  }

  // Plays until StageTime reaches `untilTime` (or `limit` frames), watching the field.
  static int PlayWatching(int untilTime, int limit, Seen& seen) {
    const int track = AssetSound(kStage2Track);
    int frames = 0;
    while (StageTime < untilTime && frames < limit) {
      const int warningBefore = TransitionTimer;
      play::ClearCalls();
      if (!play::PlayFrame()) break;
      ++frames;
      const int t = StageTime;
      for (const std::string& line : headless::CallLog())
        if (SoundOf(line) == track) seen.music.push_back(std::to_string(t) + " " + line);
      const bool gunship = SlotOfKind(13) >= 0;
      if (gunship && seen.gunshipArrives < 0) seen.gunshipArrives = t;
      if (!gunship && seen.gunshipArrives >= 0 && seen.gunshipGone < 0) seen.gunshipGone = t;
      if (BulletRelease > 0 && seen.released < 0) seen.released = t;
      int enemies = 0;
      for (const EntityRecord& e : Enemies) {
        if (e.i[ENEMY_HP] <= kEnemyFree) continue;
        ++enemies;
        // Spawned at y -40 (pencils, falling 5 a frame) or -50 (mini erasers, 2).
        if (e.i[ENEMY_KIND] == 8 && e.f[REC_Y] == -35.0f) {
          ++seen.pencils;
          if (seen.firstPencil < 0) seen.firstPencil = t;
        }
        if (e.i[ENEMY_KIND] == 17 && e.f[REC_Y] == -48.0f && seen.released >= 0 && t < 7900) {
          ++seen.bonusMiniErasers;
        }
      }
      seen.mostEnemies = std::max(seen.mostEnemies, enemies);
      if (warningBefore >= 2700 && TransitionTimer < 0 && seen.warning < 0) seen.warning = t;
    }
    return frames;
  }

  static std::string Report(const Seen& s, int frames) {
    char text[480];
    std::snprintf(text, sizeof text,
                  "frames %d, StageTime %d, Score %d, gunship %d..%d, released %d, first pencil %d, pencils %d, "
                  "bonus mini erasers %d, warning %d, most enemies %d, music calls %zu",
                  frames, StageTime, Score, s.gunshipArrives, s.gunshipGone, s.released, s.firstPencil, s.pencils,
                  s.bonusMiniErasers, s.warning, s.mostEnemies, s.music.size());
    return text;
  }

  // The stage track's calls of a whole stage: start, 254 fade steps, stop.
  static void ExpectStageMusic(const Seen& seen) {
    const std::string h = std::to_string(AssetSound(kStage2Track));
    ASSERT_EQ(seen.music.size(), 256u);
    EXPECT_EQ(seen.music[0], "20 PlaySound " + h + " 3 1");
    EXPECT_EQ(seen.music[1], "9701 SetSoundVolume 254 " + h);
    EXPECT_EQ(seen.music[254], "9954 SetSoundVolume 1 " + h);
    EXPECT_EQ(seen.music[255], "9955 StopSound " + h);
  }

  // A whole stage from the hand-over to the boss's time.
  Seen FullStage(play::Bot bot) {
    StartWithStageTrack();
    play::StartGame(2, play::StageStartTime(2));
    play::UseBot(bot);
    play::KeepLives(3);
    Seen seen;
    const int frames = PlayWatching(10000, 12000, seen);
    std::printf("[ full run ] %s\n", Report(seen, frames).c_str());
    EXPECT_GE(StageTime, 10000);
    return seen;
  }

 private:
  TempMediaFolder media_;
};

TEST_F(Stage2RunTest, TheGunshipArrivesAt4720AndSettlesUnderTheStageBotsFire) {
  StartWithStageTrack();
  play::StartGame(2, 4600);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Seen seen;
  const int frames = PlayWatching(4900, 400, seen);
  SCOPED_TRACE(Report(seen, frames));
  EXPECT_EQ(seen.gunshipArrives, 4720);
  EXPECT_EQ(BulletRelease, 0);  // its creation cleared it
  const int slot = SlotOfKind(13);
  ASSERT_GE(slot, 0);
  // Its entry takes 173 frames and ends near (373, 76); by t 4900 it has
  // begun its programme and the bot has hit it.
  EXPECT_GE(Enemies[slot].i[ENEMY_TIMER], 1039);
  EXPECT_NEAR(Enemies[slot].f[REC_Y], 76.0f, 8.0f);
  EXPECT_LT(Enemies[slot].i[ENEMY_HP], 1100);
}

TEST_F(Stage2RunTest, TheStageBotFinishesAWeakenedGunshipAndTheBonusWavesFollow) {
  StartWithStageTrack();
  play::StartGame(2, 6500);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  // Test aid: the gunship as the full run leaves it near t 6500, armour
  // blown and launching, a few dozen hits from its end.
  SpawnEnemy(300, 80, 13);
  const int slot = SlotOfKind(13);
  ASSERT_GE(slot, 0);
  Enemies[slot].i[ENEMY_HP] = 40;
  Enemies[slot].i[ENEMY_TIMER] = 2200;
  Enemies[slot].f[ENEMY_VX] = 0.0f;
  Enemies[slot].f[ENEMY_VY] = 0.0f;
  Seen seen;
  seen.gunshipArrives = 6500;
  const int frames = PlayWatching(6980, 600, seen);
  SCOPED_TRACE(Report(seen, frames));
  std::printf("[ stretch  ] %s\n", Report(seen, frames).c_str());
  ASSERT_GT(seen.gunshipGone, 6500);
  EXPECT_LT(seen.gunshipGone, 7000);
  // Released near the end of the burning fade (140 frames), about 20 before it.
  ASSERT_GT(seen.released, 0);
  EXPECT_LT(seen.released, seen.gunshipGone);
  EXPECT_GE(seen.released, seen.gunshipGone - 20);
  EXPECT_EQ(BulletRelease, 1);
  // The first bonus pencil on the first multiple of 110 after the release;
  // the lines of eight from the next multiple of 300.
  ASSERT_GT(seen.firstPencil, 0);
  EXPECT_EQ(seen.firstPencil % 110, 0);
  EXPECT_LT(seen.firstPencil - seen.released, 110);
  EXPECT_GE(seen.bonusMiniErasers, 8);
}

TEST_F(Stage2RunTest, AGunshipStillFightingAt7950FliesOffAndReleasesTheWavesTooLate) {
  StartWithStageTrack();
  play::StartGame(2, 7900);
  play::UseBot(play::IdleBot);
  play::KeepLives(3);
  // Test aid: a gunship that has finished its entry and is still fighting.
  SpawnEnemy(373, 76, 13);
  const int slot = SlotOfKind(13);
  ASSERT_GE(slot, 0);
  Enemies[slot].i[ENEMY_TIMER] = 1039;
  Enemies[slot].f[ENEMY_VX] = 0.0f;
  Enemies[slot].f[ENEMY_VY] = 0.0f;
  EXPECT_EQ(BulletRelease, 0);
  Seen seen;
  seen.gunshipArrives = 7900;
  const int frames = PlayWatching(8200, 400, seen);
  SCOPED_TRACE(Report(seen, frames));
  ASSERT_GT(seen.gunshipGone, 7950);
  EXPECT_LT(seen.gunshipGone, 8050);
  EXPECT_EQ(seen.released, seen.gunshipGone);  // released in its freeing frame
  EXPECT_EQ(BulletRelease, 1);
  EXPECT_EQ(seen.pencils, 0);  // too late for the bonus waves
}

TEST_F(Stage2RunTest, FullStageWithTheStageBot) {
  if (!FullRuns()) GTEST_SKIP() << "a full run: set QV_FULL_RUNS=1";
  const Seen seen = FullStage(play::StageBot);
  EXPECT_EQ(seen.gunshipArrives, 4720);
  EXPECT_GT(seen.gunshipGone, 4720);
  EXPECT_LT(seen.gunshipGone, 7950);  // destroyed, not flown off
  EXPECT_EQ(BulletRelease, 1);
  EXPECT_GT(seen.pencils, 0);
  EXPECT_GE(seen.bonusMiniErasers, 8);
  EXPECT_EQ(seen.warning, 9920);
  ExpectStageMusic(seen);
}

TEST_F(Stage2RunTest, FullStageWithABotThatNeverShoots) {
  if (!FullRuns()) GTEST_SKIP() << "a full run: set QV_FULL_RUNS=1";
  const Seen seen = FullStage(play::IdleBot);
  EXPECT_EQ(seen.gunshipArrives, 4720);
  EXPECT_GT(seen.gunshipGone, 7950);  // flew off
  EXPECT_LT(seen.gunshipGone, 8100);
  EXPECT_EQ(seen.released, seen.gunshipGone);
  EXPECT_EQ(BulletRelease, 1);
  EXPECT_EQ(seen.pencils, 0);  // no bonus waves
  EXPECT_EQ(seen.bonusMiniErasers, 0);
  EXPECT_EQ(seen.warning, 9920);
  ExpectStageMusic(seen);
}

}  // namespace
