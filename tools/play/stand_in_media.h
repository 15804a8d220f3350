// Stand-in media for the whole catalogue: a temporary folder with a small
// file under every path the game loads at start-up, so a test can load the
// real catalogue (every handle valid) without the generated media.
#pragma once

#include <string>

#include "play/test_media.h"

namespace play {

class StandInMedia {
 public:
  // Finds the catalogue by loading it once against an empty folder with the
  // headless platform recording its calls, then writes what it asked for:
  // grey 4 x 4 pictures (strips at their full cell size), short tones for
  // every sound and track. Starts and ends the headless platform itself:
  // call it before a test starts its own (SetUpTestSuite is the place).
  StandInMedia();

  // The folder to pass as the headless platform's mediaRoot.
  const std::string& Root() const { return folder_.Root(); }
  // How many files were written.
  int Files() const { return files_; }

 private:
  TempMediaFolder folder_;
  int files_ = 0;
};

}  // namespace play
