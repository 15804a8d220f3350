// The main menu with its rules screen and the stage select for practice.
#pragma once

// Runs the menu until a game is chosen: sets StageNo, StageTime and
// PracticeTarget and returns true. False when the program ends.
bool ShowMenu();
// Renders every text of the menu, the stage select and the loading notice
// ahead of their first frame (during loading).
void PrepareMenuTexts();
