// Shared set-up of the carrier tests: a fresh game standing at the stage 5
// boss, helpers to place the carrier in a phase, put shots and units on the
// field, run its frames and count what it fired, spawned and played.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/carrier_boss.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "play/test_media.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace carrier_test {

inline const char* const kLaunchSound = "media\\シュパ.wav";
inline const char* const kLidOpen = "media\\チャック・開.wav";
inline const char* const kLidClose = "media\\チャック・閉.wav";
inline const char* const kMiniBomb = "media\\minibomb.wav";
inline const char* const kHitSound = "media\\shoothit.wav";
inline const char* const kMusic = kHeavyBossTrack;

}  // namespace carrier_test

class CarrierTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetState();
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // A fresh game at StageTime 5101 of stage 5: the carrier at its start, the
  // field empty, the ship at its start position.
  static void ResetState() {
    StandAtBossCall(5, 5101, ResetCarrierBoss);
    ClearItems();
    Lives = 2;
    TransitionTimer = 0;  // the warning the script started
  }

  // One update of the carrier alone, then the frame counter moves on.
  static void Step() {
    UpdateCarrierBoss();
    ++FrameCount;
  }

  // The carrier at clock c with the given hit points, standing still at (x, y).
  static void PlaceAt(int c, int hp, float x = 300, float y = 140) {
    CarrierBossFrame = c;
    CarrierBoss.i[REC_ACTIVE] = hp;
    CarrierBoss.f[REC_X] = x;
    CarrierBoss.f[REC_Y] = y;
    CarrierBoss.f[CARRIER_VX] = 0;
    CarrierBoss.f[CARRIER_VY] = 0;
    BossTimeLimit = 200;
  }

  // A flying shot of the player centred at (x, y).
  static void ShotAt(int slot, float x, float y) {
    PlayerShots[slot].i[SHOT_POWER] = 1;
    PlayerShots[slot].f[REC_X] = x;
    PlayerShots[slot].f[REC_Y] = y;
  }

  static int LiveBullets(int kind = -1) {
    int n = 0;
    for (const EntityRecord& b : EnemyBullets)
      if (b.i[REC_ACTIVE] != 0 && (kind < 0 || b.i[BULLET_KIND] == kind)) ++n;
    return n;
  }

  struct Bullet {
    int kind;
    float x, y;
    int param;  // the firing angle, truncated
  };
  static std::vector<Bullet> Bullets() {
    std::vector<Bullet> out;
    for (const EntityRecord& b : EnemyBullets)
      if (b.i[REC_ACTIVE] != 0)
        out.push_back({b.i[BULLET_KIND], b.f[REC_X], b.f[REC_Y], b.i[BULLET_PARAM]});
    return out;
  }

  static int LiveUnits() {
    int n = 0;
    for (const CarrierUnit& u : CarrierUnits) n += u.i[REC_ACTIVE] > 0;
    return n;
  }

  static int LiveEnemies() {
    int n = 0;
    for (const EnemySlot& e : Enemies) n += e.i[ENEMY_HP] > kEnemyFree;
    return n;
  }

  // Restarts the platform recording every call, with short tones for the
  // carrier's sounds, so that each has a handle of its own.
  void RecordSounds() {
    using namespace carrier_test;
    const auto paths = {kLaunchSound, kLidOpen, kLidClose, kMiniBomb, kHitSound, kMusic};
    StartOnStandInMedia({}, nullptr, paths, 20);
    for (const char* path : paths) {
      sounds_[path] = LoadAssetSound(path);
      ASSERT_GE(sounds_[path], 0) << path;
    }
    headless::ClearCallLog();
  }

  // How often the sound was started since the log was last cleared.
  int Plays(const char* path) const { return CountCalls("PlaySound %d", sounds_.at(path)); }
  int Stops(const char* path) const { return CountCalls("StopSound %d", sounds_.at(path)); }
  // The play mode of each start of the sound (1 once, 3 looped).
  std::vector<int> PlayModes(const char* path) const {
    std::vector<int> modes;
    for (const std::string& line : headless::CallLog()) {
      int h = -2, mode = 0;
      if (std::sscanf(line.c_str(), "PlaySound %d %d", &h, &mode) == 2 && h == sounds_.at(path))
        modes.push_back(mode);
    }
    return modes;
  }

 private:
  static int CountCalls(const char* format, int handle) {
    int n = 0;
    for (const std::string& line : headless::CallLog()) {
      int h = -2;
      if (std::sscanf(line.c_str(), format, &h) == 1 && h == handle) ++n;
    }
    return n;
  }

  std::map<std::string, SoundHandle> sounds_;
};
