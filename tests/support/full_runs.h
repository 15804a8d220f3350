// Whole-stage and whole-battle runs take many thousand frames: they run only
// when QV_FULL_RUNS is set to anything but an empty value or one starting
// with 0 (QV_FULL_RUNS=1); otherwise CI plays the shorter stretches.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/platform_headless.h"

inline bool FullRuns() {
  const char* v = std::getenv("QV_FULL_RUNS");
  return v != nullptr && v[0] != '\0' && v[0] != '0';
}

// The folder a run's screenshots go to, for looking at: QV_RUN_SHOTS when it
// is set and not empty, else none (nullptr).
inline const char* RunShotFolder() {
  const char* dir = std::getenv("QV_RUN_SHOTS");
  return dir != nullptr && dir[0] != '\0' ? dir : nullptr;
}

// A screenshot of the run as <folder>/<name>.png, when there is a folder.
inline void SaveRunShot(const std::string& name) {
  if (const char* dir = RunShotFolder()) headless::SaveScreenshot(std::string(dir) + "/" + name + ".png");
}
