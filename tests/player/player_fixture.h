// Shared set-up of the player and effect tests: the headless platform, a
// freshly started ship, scripted frames, small stand-in pictures so that
// every picture has its own handle, and helpers to read the call log.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/effects.h"
#include "combat/entity_record.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

class PlayerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ForgetAllAssets();
    HoldInput(0);
    ResetWorld();
  }

  void TearDown() override {
    ForgetAllAssets();
    HoldInput(0);
    HeadlessTest::TearDown();
    std::error_code ignored;
    if (!pictureDir_.empty()) std::filesystem::remove_all(pictureDir_, ignored);
  }

  // The state of a game's first frame, with the wall clock far enough on that
  // a first hit counts.
  static void ResetWorld() {
    FrameCount = 0;
    Score = 0;
    ScoreGauge = 0.0f;
    PlayerHitFlag = 0;
    BossDamage = 0;
    ItemCount10 = ItemCount100 = ItemCount500 = 0;
    LastHitMs = 0;
    PlayerRecord = EntityRecord{};
    InitPlayer();
    ResetPools();
    headless::AdvanceClock(10000);
  }

  // Restarts the platform recording every call, with pictures for the given
  // game paths (strips are listed separately: path, then cell count, each
  // cell 80 x 80, stacked vertically), and keeps the player state.
  void StartRecording(const std::vector<std::string>& pictures = {},
                      const std::vector<std::string>& strips = {}) {
    headless::Config config;
    config.recordCalls = true;
    config.startMs = NowMs();
    if (pictures.size() + strips.size() > 0) {
      pictureDir_ = (std::filesystem::temp_directory_path() /
                     ("qv-player-pictures-" + std::to_string(getpid())))
                        .string();
      config.mediaRoot = pictureDir_;
    }
    StartHeadless(config);
    ForgetAllAssets();
    HoldInput(0);
    for (const std::string& path : pictures) {
      WritePicture(path, 4, 4);
      ASSERT_GE(LoadAssetImage(path.c_str()), 0) << path;
    }
    for (const std::string& path : strips) {
      WritePicture(path, 80, 400);
      LoadAssetStrip(path.c_str(), 5, 1, 5, 80, 80);
      ASSERT_GE(AssetStrip(path.c_str())[4], 0) << path;
    }
    headless::ClearCallLog();
  }

  // One frame of the given updates with the input held now, then the frame
  // counter moves on as the game loop does.
  template <typename... Updates>
  static void RunFrame(Updates... updates) {
    PumpMessages();
    (updates(), ...);
    ++FrameCount;
  }

  static int CountCalls(const std::string& name) {
    int n = 0;
    for (const std::string& line : headless::CallLog())
      if (line == name || line.rfind(name + " ", 0) == 0) ++n;
    return n;
  }

  // The log line DrawImageRotated writes for these arguments.
  static std::string RotatedLine(int x, int y, double scale, double angle, int image, int mirror) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %d %g %g %d 1 %d", x, y, scale, angle, image, mirror);
    return buf;
  }

 private:
  void WritePicture(const std::string& gamePath, int w, int h) {
    std::string rel = gamePath;
    while (!rel.empty() && rel.back() == ' ') rel.pop_back();
    std::replace(rel.begin(), rel.end(), '\\', '/');
    const std::filesystem::path file = std::filesystem::path(pictureDir_) / rel;
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF808080u);
    ASSERT_EQ(SDL_SaveBMP(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  std::string pictureDir_;
};
