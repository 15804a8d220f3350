// The heads-up display: score, score gauge, extends, side panels, lives, frame rate.
#pragma once

void DrawScoreAndGauge();
void DrawSidePanels();
void DrawLivesIcons();
void DrawFrameRate();
