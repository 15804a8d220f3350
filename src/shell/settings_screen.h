// The settings screen: the player's volumes, screen, window scale, keys,
// pad buttons and language, opened with F1 from the title, the menu and the
// pause screen and drawn over the title's picture in the records' look.
// F1, Escape or its last row close it, back to exactly where it was opened:
// the picture, the drawing state and (over a paused game) the game's movie
// are as they were. Its changes count at once and are written to the
// settings file when it closes.
#pragma once

// True when F1 is down: the screens that open the settings ask this.
bool SettingsAsked();

// Runs the settings screen until it is closed (or the program ends), then
// waits until every key is let go, so the screen behind never sees the keys
// that closed it.
void ShowSettings();

// Renders the title's F1 hint ahead of its first frame (during loading).
void PrepareSettingsTexts();
// The title's small hint that F1 opens the settings, bottom left, beside
// the records' X hint when that one is drawn.
void DrawSettingsHint(bool besideRecords);
