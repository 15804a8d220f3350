/*
 * Lists every piece of the state that the rules read as byte regions, grouped into named parts.
 * DigestState hashes each part, folding the platform's chance hash into the chance part, and then
 * hashes the part hashes together. CopyStateOut and CopyStateIn move all regions, in kParts order,
 * to and from one flat buffer. So a saved copy only fits a table with the same regions in the same
 * order. kProgramStart takes such a copy when the program loads, so that RestoreProgramStartState
 * can put it back.
 */
#include "replay/game_state_parts.h"

#include <cstring>
#include <initializer_list>

#include "bosses/carrier_boss.h"
#include "bosses/fighter_boss.h"
#include "bosses/hover_boss.h"
#include "bosses/jet_pencil_boss.h"
#include "bosses/last_boss.h"
#include "bosses/tank_boss.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "platform/platform_movie.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "stage/clear_tally.h"
#include "stage/hud.h"

namespace replay {

namespace {

// One variable (or array) of the game's state.
struct Region {
  // Start of the variable's storage.
  void* at;
  size_t bytes;
};

template <typename T>
Region R(T& variable) {
  return {&variable, sizeof variable};
}

struct Part {
  const char* name;
  std::initializer_list<Region> regions;
};

// Every variable a frame's rules read, by part. A variable added to the
// game's state belongs here too, or movies cannot see it change.
const Part kParts[kStatePartCount] = {
    {"score and lives",
     {R(Score), R(ScoreGauge), R(ExtendCount), R(Lives), R(ExtendFade), R(ClearBonus), R(BonusStep),
      R(ItemCount10), R(ItemCount100), R(ItemCount500)}},
    {"stage and time", {R(StageNo), R(StageTime), R(PracticeTarget), R(FrameCount)}},
    {"the ship", {R(PlayerRecord), R(LastHitMs), R(ShipTilt), R(PlayerHitFlag)}},
    {"the ship's shots", {R(PlayerShots)}},
    {"enemy slots",
     {R(Enemies), R(MidBoss2TurretAngle), R(WalkerPattern), R(WalkerFootY), R(WalkerHipAngle)}},
    {"enemy bullets", {R(EnemyBullets), R(BulletRelease), R(BulletTurnTarget)}},
    {"items", {R(ItemX), R(ItemY), R(ItemVx), R(ItemVy), R(ItemActive), R(ItemKind), R(ItemHoming)}},
    {"smoke and debris", {R(SmokePuffs), R(DebrisParticles)}},
    {"tank boss",
     {R(TankBoss), R(TankBossFrame), R(TankSharpenerAngle), R(TankTreadTilt), R(TankGunAngle), R(TankGunA),
      R(TankGunB), R(TankSpread), R(TankGunCycle)}},
    {"fighter boss", {R(FighterBoss), R(FighterBossFrame), R(FighterTurretA), R(FighterTurretB)}},
    {"hover boss",
     {R(HoverBoss), R(HoverBossFrame), R(HoverLidLift), R(HoverEraserAngleR), R(HoverEraserAngleL)}},
    {"jet pencil boss",
     {R(JetPencilBoss), R(JetPencilBossFrame), R(JetPencilSpin), R(JetPencilOrbitSize), R(JetPencilWingGap),
      R(JetPencilFrontGap), R(JetPencilFold), R(JetPencilCentred)}},
    {"carrier boss",
     {R(CarrierBoss), R(CarrierBossFrame), R(CarrierLid), R(CarrierTurretAngle), R(CarrierDeckSlide),
      R(CarrierUnits)}},
    {"last boss", {R(LastBoss), R(LastBossPhase), R(LastBossFrame), R(LastBossSpiral), R(LastBossOrbit)}},
    {"stage flow",
     {R(TransitionTimer), R(FlashTimer), R(StageExitTimer), R(BossTimeLimit), R(BossDamage), R(ClearTimer),
      R(PauseDebounce), R(ForcedEnd)}},
    {"chance generator", {}},  // kept by the platform
};

// 64-bit hash of a run of bytes, eight at a time.
uint64_t HashBytes(uint64_t h, const void* at, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(at);
  auto mix = [&h](uint64_t word) {
    h ^= word;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  };
  size_t i = 0;
  // Whole 8-byte words are read with memcpy, so regions at any alignment can be hashed.
  for (; i + 8 <= bytes; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    mix(word);
  }
  uint64_t tail = 0;
  // The 0 to 7 leftover bytes are packed low byte first. The length goes into the top byte of the
  // last word, so runs that differ only in trailing zero bytes still hash apart. For example, 10
  // bytes make one full word plus a 2-byte tail mixed with 10 << 56.
  for (size_t k = 0; i + k < bytes; ++k) tail |= uint64_t{p[i + k]} << (8 * k);
  mix(tail ^ (uint64_t{bytes} << 56));
  return h;
}

// The state as the program starts: every part holds values set before
// any code runs, so this copy, made while the program loads, is exact.
struct ProgramStart {
  std::vector<uint8_t> bytes;
  ProgramStart() { CopyStateOut(bytes); }
};
// Built while the program loads, before any game has changed the state.
const ProgramStart kProgramStart;

}  // namespace

const char* StatePartName(int part) {
  // An index outside the table gives "unknown part" rather than reading past kParts.
  return part >= 0 && part < kStatePartCount ? kParts[part].name : "unknown part";
}

StateDigest DigestState() {
  StateDigest d;
  for (int p = 0; p < kStatePartCount; ++p) {
    // The seed differs for each part index, so two parts with equal bytes, or with no regions,
    // still get different hashes. The chance part has no regions, so its hash is its seed XOR
    // ChanceHash.
    uint64_t h = 0x243F6A8885A308D3ull + static_cast<uint64_t>(p);
    for (const Region& r : kParts[p].regions) h = HashBytes(h, r.at, r.bytes);
    if (p == PART_CHANCE) h ^= movie_io::ChanceHash();
    d.parts[p] = h;
  }
  // Hashing the array of part hashes makes the whole digest change whenever any part does.
  d.whole = HashBytes(0x13198A2E03707344ull, d.parts, sizeof d.parts);
  return d;
}

size_t StateBytes() {
  // The chance part adds nothing here because its region list is empty.
  size_t n = 0;
  for (const Part& part : kParts)
    for (const Region& r : part.regions) n += r.bytes;
  return n;
}

void CopyStateOut(std::vector<uint8_t>& bytes) {
  // Regions are laid end to end in kParts order, with no markers between them. The same walk in
  // CopyStateIn reads them back.
  bytes.resize(StateBytes());
  size_t at = 0;
  for (const Part& part : kParts)
    for (const Region& r : part.regions) {
      std::memcpy(bytes.data() + at, r.at, r.bytes);
      at += r.bytes;
    }
}

bool CopyStateIn(const std::vector<uint8_t>& bytes) {
  // Only the length is compared. Any buffer of StateBytes() bytes is copied in using the same
  // end-to-end layout.
  if (bytes.size() != StateBytes()) return false;
  size_t at = 0;
  for (const Part& part : kParts)
    for (const Region& r : part.regions) {
      std::memcpy(r.at, bytes.data() + at, r.bytes);
      at += r.bytes;
    }
  return true;
}

// The result of CopyStateIn is not checked: kProgramStart.bytes came from CopyStateOut, so its
// size equals StateBytes(). The chance generator is left as it is.
void RestoreProgramStartState() { CopyStateIn(kProgramStart.bytes); }

}  // namespace replay
