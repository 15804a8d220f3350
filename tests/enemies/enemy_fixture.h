// Shared set-up of the enemy tests: the headless platform, an empty field
// with the ship at its start position, helpers to place enemies and shots,
// run enemy frames and read back the bullets, items and recorded calls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "enemies/enemy_verbs.h"
#include "player/items.h"
#include "play/play_harness.h"
#include "player/player_shots.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

class EnemyTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ForgetAllAssets();
    ResetField(1);
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // An empty field of the given stage, the ship at its start position.
  // A fresh game of that stage at StageTime 0, as the harness starts one.
  static void ResetField(int stage) { play::StartGame(stage, 0); }

  // Restarts the platform recording every call, with a media folder that
  // holds the given sound files (short tones under the game's paths).
  void StartRecording(const std::vector<std::string>& sounds = {}) {
    headless::Config config;
    config.recordCalls = true;
    for (const std::string& path : sounds) {
      std::string relative = path;
      for (char& c : relative)
        if (c == '\\') c = '/';
      ASSERT_TRUE(media_.WriteWav(relative, 20)) << path;
    }
    config.mediaRoot = media_.Root();
    StartHeadless(config);
    ForgetAllAssets();
    for (const std::string& path : sounds) ASSERT_GE(LoadAssetSound(path.c_str()), 0) << path;
    headless::ClearCallLog();
  }

  static EntityRecord& Place(int kind, int slot, float x, float y) {
    InitEnemySlot(kind, slot, static_cast<int>(x), static_cast<int>(y));
    Enemies[slot].f[REC_X] = x;
    Enemies[slot].f[REC_Y] = y;
    return Enemies[slot];
  }

  // A flying shot in the given slot, centred at (x, y).
  static void PlaceShot(int slot, float x, float y) {
    PlayerShots[slot].i[SHOT_POWER] = 1;
    PlayerShots[slot].f[REC_X] = x;
    PlayerShots[slot].f[REC_Y] = y;
  }

  // One frame of the enemies, then the frame counter moves on.
  static void EnemyFrame() {
    UpdateEnemies();
    ++FrameCount;
  }

  struct Bullet {
    int kind;
    float x, y;
    int param;    // the firing angle truncated (the speed for kinds 10..30)
    float speed;  // pixels per frame / 4 before the kind's factor is undone
  };

  // The kind's velocity factor, so that the speed in hundredths can be read back.
  static double KindFactor(int kind) {
    switch (kind) {
      case 1:
        return 0.35;
      case 2:
        return 1.3;
      case 4:
        return 0.9;
      default:
        return 1.0;
    }
  }

  static std::vector<Bullet> LiveBullets() {
    std::vector<Bullet> out;
    for (const EntityRecord& b : EnemyBullets) {
      if (b.i[REC_ACTIVE] == 0) continue;
      const double v = std::hypot(b.f[BULLET_VX], b.f[BULLET_VY]);
      out.push_back({b.i[BULLET_KIND], b.f[REC_X], b.f[REC_Y], b.i[BULLET_PARAM],
                     static_cast<float>(v * 100.0 / KindFactor(b.i[BULLET_KIND]))});
    }
    return out;
  }

  // The bullets fired by one frame of the enemies.
  static std::vector<Bullet> FrameVolley() {
    const size_t before = LiveBullets().size();
    EnemyFrame();
    const std::vector<Bullet> all = LiveBullets();
    return {all.begin() + static_cast<long>(before), all.end()};
  }

  // The params of the bullets in order (the firing angles, truncated).
  static std::vector<int> Params(const std::vector<Bullet>& bullets) {
    std::vector<int> out;
    for (const Bullet& b : bullets) out.push_back(b.param);
    return out;
  }

  // An occupied enemy slot: its kind and its position truncated.
  struct Spawn {
    int kind, x, y;
    bool operator==(const Spawn&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Spawn& s) {
      return os << "{" << s.kind << ", " << s.x << ", " << s.y << "}";
    }
  };

  // The occupied slots from slot 0 up.
  static std::vector<Spawn> Occupied() {
    std::vector<Spawn> out;
    for (const EntityRecord& e : Enemies)
      if (e.i[ENEMY_HP] > kEnemyFree)
        out.push_back({e.i[ENEMY_KIND], static_cast<int>(e.f[REC_X]), static_cast<int>(e.f[REC_Y])});
    return out;
  }

  static int LiveItems() {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i)
      if (ItemActive[i] > 0) ++n;
    return n;
  }

  static int LiveShots() {
    int n = 0;
    for (const EntityRecord& s : PlayerShots)
      if (s.i[SHOT_POWER] > 0) ++n;
    return n;
  }

 private:
  TempMediaFolder media_;
};
