// The runner's input script: what the player holds, poll by poll.
//
// One line per stretch of polls:   <polls> <pad> [key ...]   # comment
//   polls  how many PumpMessages calls the line holds for (1 or more)
//   pad    pad letters U D L R Z X (Z = button 1, X = button 2), or a number
//          of pad bits (decimal or 0x hex), or - for nothing
//   keys   ESC RET SHIFT SPACE, or a key code number
// Example:
//   120 -          # wait on the title
//   1   Z          # confirm
//   300 LZ SHIFT   # drift left, shooting, slowed
// After the last line nothing is held.
#pragma once

#include <string>
#include <vector>

#include "platform/platform_headless.h"

struct ScriptLine {
  int polls = 1;
  headless::InputState state;
};

// Parses the script text; on a bad line returns false with `error` naming it.
bool ParseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

// The input held at poll `poll` (0-based).
headless::InputState ScriptInputAt(const std::vector<ScriptLine>& lines, long long poll);
