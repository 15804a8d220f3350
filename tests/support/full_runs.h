// Whole-stage and whole-battle runs take many thousand frames: they run only
// when QV_FULL_RUNS is set to anything but an empty value or one starting
// with 0 (QV_FULL_RUNS=1); otherwise CI plays the shorter stretches.
#pragma once

#include <cstdlib>

inline bool FullRuns() {
  const char* v = std::getenv("QV_FULL_RUNS");
  return v != nullptr && v[0] != '\0' && v[0] != '0';
}
