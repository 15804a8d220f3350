// Test fixture: the platform in headless mode (offscreen drawing, scripted
// input, virtual clock, fixed seed), started before and ended after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "play/play_harness.h"
#include "shell/assets.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::SetInputSource(nullptr);  // nothing held from an earlier test
    play::KeepLives(0);                 // nor ships kept by an earlier run
    headless::SetCallListener(nullptr);
    StartHeadless(headless::Config{});
  }
  void TearDown() override { PlatformEnd(); }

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

  // Restarts the platform with the media the build generated (when it made
  // them), for runs that load the whole catalogue as the program does.
  void StartWithGeneratedMedia(headless::Config config = {}) {
    const std::filesystem::path media(QV_TEST_MEDIA_DIR);
    if (std::filesystem::is_directory(media)) config.mediaRoot = media.parent_path().string();
    StartHeadless(config);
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
};
