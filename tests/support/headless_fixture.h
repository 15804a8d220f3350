// Test fixture: the platform in headless mode (offscreen drawing, scripted
// input, virtual clock, fixed seed), started before and ended after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "play/play_harness.h"
#include "play/test_media.h"
#include "shell/assets.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::SetInputSource(nullptr);  // nothing held from an earlier test
    play::KeepLives(0);                 // nor ships kept by an earlier run
    headless::SetCallListener(nullptr);
    StartHeadless(headless::Config{});
  }
  void TearDown() override {
    PlatformEnd();
    standIns_.reset();
  }

  // Restarts the platform with another configuration (seed, call recording).
  void StartHeadless(const headless::Config& config) {
    if (started_) PlatformEnd();
    // Handles of the previous platform name nothing now: the catalogue must
    // not hand them out, or a picture of an earlier test would be drawn.
    ForgetAllAssets();
    headless::Enable(config);
    ASSERT_EQ(PlatformInit(), 0);
    started_ = true;
  }

  // Restarts the platform with the random numbers seeded by `seed`.
  void Reseed(uint32_t seed) {
    headless::Config config;
    config.seed = seed;
    StartHeadless(config);
  }

  // Restarts the platform with the media the build generated (when it made
  // them), for runs that load the whole catalogue as the program does.
  void StartWithGeneratedMedia(headless::Config config = {}) {
    const std::filesystem::path media(QV_TEST_MEDIA_DIR);
    if (std::filesystem::is_directory(media)) config.mediaRoot = media.parent_path().string();
    StartHeadless(config);
  }

  // Restarts the platform recording every call, on stand-in media: a small
  // grey picture under each of the `pictures` (names in media\, PNG or BMP
  // as the name ends), the k-th 4 + k pixels wide so that every file gets a
  // handle of its own, and a tone of `toneMs` under each of the `sounds`
  // (game paths; the test loads them). handles[k] receives the k-th
  // picture's handle.
  void StartOnStandInMedia(std::span<const char* const> pictures, ImageHandle* handles,
                           std::initializer_list<const char*> sounds = {}, int toneMs = 50) {
    standIns_ = std::make_unique<TempMediaFolder>();
    for (size_t k = 0; k < pictures.size(); ++k) {
      const int w = 4 + static_cast<int>(k);
      const std::string path = std::string("media/") + pictures[k];
      const std::vector<uint32_t> grey(static_cast<size_t>(w) * 4, 0xFF808080u);
      const bool png = path.ends_with(".png");
      ASSERT_TRUE(png ? standIns_->WritePng(path, w, 4, grey) : standIns_->WriteBmp(path, w, 4, grey)) << path;
    }
    for (const char* sound : sounds) {
      std::string path = sound;
      for (char& c : path)
        if (c == '\\') c = '/';
      ASSERT_TRUE(standIns_->WriteWav(path, toneMs)) << path;
    }
    headless::Config config;
    config.mediaRoot = standIns_->Root();
    config.recordCalls = true;
    StartHeadless(config);
    ForgetAllAssets();
    for (size_t k = 0; k < pictures.size(); ++k) {
      handles[k] = LoadAssetImage((std::string("media\\") + pictures[k]).c_str());
      ASSERT_NE(handles[k], -1) << pictures[k];
    }
  }

  // The recorded calls (with recordCalls on) of one operation, each as its argument text.
  static std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> found;
    const std::string prefix = name + " ";
    for (const std::string& line : headless::CallLog())
      if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    return found;
  }

  // Holds the given pad bits and keys for every poll from now on.
  static void HoldInput(int pad, std::initializer_list<int> keys = {}) {
    // The keys are copied: an initializer_list's array ends with this call.
    headless::SetInputSource([pad, held = std::vector<int>(keys)](int, headless::InputState& s) {
      s = headless::InputState{};
      s.pad = pad;
      for (int k : held)
        if (k >= 0 && k < 256) s.keys[k] = true;
    });
  }

 private:
  bool started_ = false;
  std::unique_ptr<TempMediaFolder> standIns_;
};
