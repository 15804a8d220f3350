// The ending (StageNo 7): four pictures, the story rising up the screen, the
// music fading out, then the tally that turns every spare ship into points
// and finally takes the last ship, so the game ends like every other game.
#pragma once

// One frame of the ending; StageTime is its clock.
void RunEndingFrame();
