// The heads-up display: score, score gauge, extends, side panels, lives, frame rate.
#pragma once

extern int ExtendFade;  // alpha of the extend picture: 255 right after an extend, down 1 a frame

// Clamps and drains the score gauge, draws it and the score, and awards the
// million-point extends (a ship each, or 20000 points with 30 ships).
void DrawScoreAndGauge();
// Black side panels with white rules, and the stage's name plate.
void DrawSidePanels();
// The spare ships in two columns of the left panel; more than 30 are cut to 30.
void DrawLivesIcons();
// Frames counted in the last full second on the millisecond tick, into FpsText.
void DrawFrameRate();
