// Which screen the program is showing. Each screen's loop sets it when it
// starts; nothing in the game reads it back. The headless runner prints it,
// so a run can be followed from start-up to the score screen and back.
#pragma once

enum class Screen { Loading, Title, Menu, Rules, Select, Game, Pause, GameOver, Score, Ending, NameEntry, Records, Settings };

extern Screen ShownScreen;

// The screen's name as the runner prints it: "title", "menu", "game", ...
const char* ScreenName(Screen screen);
