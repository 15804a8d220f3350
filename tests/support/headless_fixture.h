// Test fixture: the platform in headless mode (offscreen drawing, scripted
// input, virtual clock, fixed seed), started before and ended after each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_headless.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadless(headless::Config{}); }
  void TearDown() override { PlatformEnd(); }

  // Restarts the platform with another configuration (seed, call recording).
  void StartHeadless(const headless::Config& config) {
    if (started_) PlatformEnd();
    headless::Enable(config);
    ASSERT_EQ(PlatformInit(), 0);
    started_ = true;
  }

  // Holds the given pad bits and keys for every poll from now on.
  static void HoldInput(int pad, std::initializer_list<int> keys = {}) {
    headless::SetInputSource([pad, keys](int, headless::InputState& s) {
      s = headless::InputState{};
      s.pad = pad;
      for (int k : keys) s.keys[k] = true;
    });
  }

 private:
  bool started_ = false;
};
