// The stage 1 schedule: same-frame order of spawns, the music's start, fade
// and stop, the boss track, and the stage clock.
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/stage_scripts.h"

namespace {

const char* const kStageTrack = "media\\QuillvaneOrijinalSoundTrack\\先鋒来襲-Stage1-.mp3";
const char* const kBossTrack = "media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3";

class Stage1ScriptTest : public EnemyTest {
 protected:
  // One frame of the script at t, with StageTime checked to step on.
  static void RunAt(int t) {
    // StageTime is set directly so each case is one frame on its own; the script must advance the
    // clock by exactly one, or every later time in the stage would drift.
    StageTime = t;
    RunStage1Script();
    EXPECT_EQ(StageTime, t + 1);
  }
};

TEST_F(Stage1ScriptTest, At560ThreeErasersAppearInTheOrderOfTheTable) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // The draws in the order the rows make them: each row's x, a kind 0's
    // own timer, and the random kind before its x.
    Reseed(seed);
    const int x0 = 60 + Rand(430);
    Rand(50);
    const int x1 = 60 + Rand(430);
    const int kind = Rand(1);
    const int x2 = 60 + Rand(430);

    // Reseeding with the same seed replays the sequence drawn above, so the expected spawns match
    // only if the script draws in exactly this order: x, the kind 0 timer, x, kind, x.
    Reseed(seed);
    ResetField(1);
    RunAt(560);
    const std::vector<Spawn> expected = {{0, x0, -80}, {1, x1, -80}, {kind, x2, -80}};
    EXPECT_EQ(Occupied(), expected) << "seed " << seed;
  }
}

TEST_F(Stage1ScriptTest, TwoColourErasersAtIndependentRandomPlacesWhereRowsMeet) {
  struct Case {
    int t;
    int count;
  };
  // Where two rows meet, as at 2400, two erasers spawn, each with its own draw of 110 + Rand(360);
  // 2401 sits between rows and spawns nothing.
  const Case cases[] = {{2400, 2}, {2560, 2}, {2640, 2}, {2800, 2}, {2880, 2}, {2410, 1}, {2480, 1}, {2401, 0}};
  for (const Case& c : cases) {
    Reseed(77);
    std::vector<Spawn> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back({11, 110 + Rand(360), -80});
    Reseed(77);
    ResetField(1);
    RunAt(c.t);
    EXPECT_EQ(Occupied(), expected) << "t " << c.t;
  }
}

TEST_F(Stage1ScriptTest, TheScheduleSpawnsEachKindAsOften) {
  std::map<int, int> counts;
  std::map<int, int> firstTime;
  int lastSpawn = 0;
  // Starting at -60 takes in the whole schedule from the hand-over on.
  StageTime = -60;
  while (StageTime < 7000) {
    const int t = StageTime;
    // Slots are emptied before every frame, so Occupied() holds only this frame's spawns and no
    // enemy is counted twice.
    ResetEnemySlots();
    RunStage1Script();
    ASSERT_EQ(StageTime, t + 1);
    for (const Spawn& s : Occupied()) {
      ++counts[s.kind];
      if (!firstTime.count(s.kind)) firstTime[s.kind] = t;
      lastSpawn = t;
    }
  }
  // Kinds 0 and 1 are summed because the rows with a random kind may give either.
  EXPECT_EQ(counts[0] + counts[1], 314);
  EXPECT_EQ(counts[11], 89);
  EXPECT_EQ(counts[17], 46);
  EXPECT_EQ(counts[16], 8);
  EXPECT_EQ(counts[14], 6);
  EXPECT_EQ(counts[10], 1);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(counts[3], 1);
  EXPECT_EQ(counts.size(), 9u);  // kinds 0, 1, 2, 3, 10, 11, 14, 16 and 17, no others
  EXPECT_EQ(firstTime[17], 50);
  EXPECT_EQ(firstTime[10], 2080);
  EXPECT_EQ(firstTime[2], 740);
  EXPECT_EQ(firstTime[3], 3450);
  EXPECT_EQ(firstTime[16], 4520);
  EXPECT_EQ(lastSpawn, 6350);
}

TEST_F(Stage1ScriptTest, MusicStartsAt100FadesOutStopsAt6555AndTheBossTrackStartsAt7000) {
  StartRecording({kStageTrack, kBossTrack});
  const int stage = AssetSound(kStageTrack);
  const int boss = AssetSound(kBossTrack);
  const std::string s = " " + std::to_string(stage);
  struct Case {
    int t;
    std::vector<std::string> calls;  // the sound calls of that frame, in order
  };
  // The fade steps the volume down one a frame from 255 at 6300: 6301 gives 254, 6555 gives 0 and
  // stops the track, and it keeps falling to 255 - 700 = -445 at 7000.
  const Case cases[] = {
      {99, {}},
      {100, {"PlaySound" + s + " 3 1"}},
      {101, {}},
      {6300, {}},
      {6301, {"SetSoundVolume 254" + s}},
      {6554, {"SetSoundVolume 1" + s}},
      {6555, {"SetSoundVolume 0" + s, "StopSound" + s, "SetSoundVolume 255" + s}},
      {6556, {"SetSoundVolume -1" + s}},
      {7000, {"SetSoundVolume -445" + s, "PlaySound " + std::to_string(boss) + " 3 1"}},
  };
  for (const Case& c : cases) {
    ResetField(1);
    headless::ClearCallLog();
    RunAt(c.t);
    std::vector<std::string> sound;
    // Only lines naming a sound call are kept, so other recorded calls do not affect the
    // comparison.
    for (const std::string& line : headless::CallLog())
      if (line.find("Sound") != std::string::npos) sound.push_back(line);
    EXPECT_EQ(sound, c.calls) << "t " << c.t;
  }
}

TEST_F(Stage1ScriptTest, APracticeRunStartedLaterPlaysNoStageTrack) {
  StartRecording({kStageTrack});
  // Starting at 200 skips frame 100, where the stage track starts.
  for (int t = 200; t < 700; ++t) {
    // Emptying the slots each frame keeps 500 frames of spawns from filling the field.
    ResetEnemySlots();
    RunAt(t);
  }
  EXPECT_TRUE(Calls("PlaySound").empty());
}

}  // namespace
