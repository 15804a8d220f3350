// The enemy kinds by name. The value is the kind number a slot keeps in its
// ENEMY_KIND field (an enemy's record and the movies hold that number, so a
// kind keeps its number for good). Each kind lives in its family's file.
#pragma once

enum EnemyKind : int {
  // Eraser troops (enemies_eraser_troops.cpp).
  kPlainEraser = 0,
  kDivingEraser = 1,
  kColourEraser = 11,
  kBitEraser = 12,
  kAbacusCarrier = 16,      // never hit; carries twelve mini erasers in
  kHomingMiniEraser = 17,
  // Pencil batteries and turrets (enemies_pencil_batteries.cpp).
  kSpinningPencil = 2,
  kPencilBundle = 3,
  kGunEmplacement = 14,
  kTapeTurret = 24,
  // Stationery gunners (enemies_stationery_gunners.cpp).
  kPencilSharpener = 4,
  kRefillCase = 5,
  kTriangleRuler = 6,
  kHoppingMiniEraser = 7,
  kMechanicalPencil = 8,
  // The large fighter (enemies_large_fighter.cpp).
  kLargeFighter = 15,
  // Eraser tanks (enemies_eraser_tanks.cpp).
  kSmallTank = 19,
  kHeavyTank = 26,
  kSideViewTank = 27,
  // Desk stationery (enemies_desk_stationery.cpp).
  kDeskSharpener = 20,
  kBlackboardEraser = 21,
  kColourPencils = 22,
  kStapler = 25,
  // The mid-bosses, one file each.
  kEraserTankMidBoss = 10,  // stages 1 and 5 (enemies_tank_midboss.cpp)
  kGunshipMidBoss = 13,     // stage 2 (enemies_gunship_midboss.cpp)
  kWalkerMidBoss = 18,      // stage 3 (enemies_walker_midboss.cpp)
  kWingedMidBoss = 23,      // stage 4 (enemies_winged_midboss.cpp)
};

// One more than the highest kind number (9 is no kind).
constexpr int kEnemyKindCount = 28;
