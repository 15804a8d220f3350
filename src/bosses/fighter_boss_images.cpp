/*
 * Asks the asset loader for each of the ruler fighter's three pictures, in a fixed order.
 */
#include "bosses/fighter_boss_images.h"

#include "shell/assets.h"

void ReloadFighterImages() {
  LoadAssetImage("media\\物差し戦闘機・上面全体.png");
  LoadAssetImage("media\\物差し戦闘機・上面全体スカル.png");
  LoadAssetImage("media\\エンピツ削り.bmp");
}
