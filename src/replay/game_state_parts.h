// The game's state as the rules see it, in named parts: everything the next
// frame's rules read (score, lives, stage and time, the ship and its shots,
// every enemy slot, bullet, item and effect record, each boss, the stage
// flow's timers and the chance generator), and nothing only the screen
// shows. A movie checks it by hash and keeps a copy of it at a game's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

// The parts, in the order their digests are kept.
enum StatePartId : int {
  PART_SCORE,
  PART_STAGE,
  PART_PLAYER,
  PART_SHOTS,
  PART_ENEMIES,
  PART_BULLETS,
  PART_ITEMS,
  PART_EFFECTS,
  PART_TANK_BOSS,
  PART_FIGHTER_BOSS,
  PART_HOVER_BOSS,
  PART_JET_PENCIL_BOSS,
  PART_CARRIER_BOSS,
  PART_LAST_BOSS,
  PART_STAGE_FLOW,
  PART_CHANCE,
  kStatePartCount
};

// "score and lives", "enemy bullets", ...
const char* StatePartName(int part);

// One hash per part and one over them all.
struct StateDigest {
  uint64_t parts[kStatePartCount] = {};
  uint64_t whole = 0;
};
StateDigest DigestState();

// The bytes of every part but the chance generator, part after part, and
// their count (which changes with any change to what the state holds).
size_t StateBytes();
void CopyStateOut(std::vector<uint8_t>& bytes);
// Puts bytes from CopyStateOut back. False, and nothing changed, for a
// copy of the wrong size.
bool CopyStateIn(const std::vector<uint8_t>& bytes);

// The state as the program has it at its start (taken before anything ran),
// chance generator aside, put back.
void RestoreProgramStartState();

}  // namespace replay
