// The title screen: the title picture fades in, then the blinking prompt
// waits for Z.
#pragma once

// Frames the title picture takes to fade in; the prompt shows after them.
constexpr int kTitleFadeFrames = 51;

void ShowTitle();
// Renders the prompt ahead of the title's first frame (during loading).
void PrepareTitleTexts();
