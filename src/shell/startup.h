// Program start-up: the full-screen question, the platform, the loading countdown.
#pragma once

#include "shell/command_line.h"

namespace replay {
struct Movie;
}

// A full game started straight after loading, skipping the title and the
// menu once (a tool's way in; the game itself always shows the title).
struct DirectStart {
  int stage;      // 1..6
  int stageTime;  // the StageTime the game starts at
};

// The program's entry. -1 when the platform cannot start, else 0. With
// `direct`, the first game starts there; afterwards the title shows as usual.
// `screen` other than Ask answers the full-screen question without asking it;
// `pace` chooses how frames are paced. With `replay`, the program plays that
// movie once after loading (watched, or verified by a tool that queued it
// so), then ends without the title.
int StartUp(const DirectStart* direct = nullptr, ScreenChoice screen = ScreenChoice::Ask,
            const replay::Movie* replay = nullptr, PaceChoice pace = PaceChoice::Exact);
