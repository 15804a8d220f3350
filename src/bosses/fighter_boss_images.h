// The ruler fighter's three pictures (the stage 2 boss).
#pragma once

// Loads the body, its overlay and the sharpener turret into their catalogue
// entries. A picture already loaded keeps its handle, so calling this again
// (the eraser tank does at its defeat) loads nothing twice.
void ReloadFighterImages();
