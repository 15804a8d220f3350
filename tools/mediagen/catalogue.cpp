// Every picture the game loads, in one fixed order.
#include "pictures.h"

namespace mediagen {

std::vector<PictureSpec> AllPictures() {
  std::vector<PictureSpec> v;
  AddScreenPictures(v);
  AddSceneryPictures(v);
  AddPlayerPictures(v);
  AddEnemyPictures(v);
  AddBulletPictures(v);
  AddBossPictures(v);
  return v;
}

}  // namespace mediagen
