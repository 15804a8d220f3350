// The ship, its shots, the items and the effects inside a stage frame: each
// is drawn once per frame, in its layer (items and explosions under the ship).
#include "player/player_fixture.h"
#include "shell/stage_frame.h"

namespace {

using PlayerInStageTest = PlayerTest;

TEST_F(PlayerInStageTest, ShipFliesAndFiresAmongItemsAndExplosions) {
  std::vector<std::string> pictures = {"media\\シャー芯弾.bmp", "media\\黒い煙.bmp",
                                       "media\\爆発.png", "media\\Item10\\01.png"};
  for (int n = 0; n <= 8; ++n) pictures.push_back("media\\自ケシ\\" + std::to_string(n) + ".bmp");
  StartRecording(pictures);
  const int shot = AssetImage("media\\シャー芯弾.bmp");
  const int smoke = AssetImage("media\\黒い煙.bmp");
  const int explosion = AssetImage("media\\爆発.png");
  const int item = AssetImage("media\\Item10\\01.png");
  // Banking back from full left: tilt 4 + 8 = 12 draws frame 1.
  const int ship = AssetImage("media\\自ケシ\\1.bmp");

  StageNo = 1;
  StageTime = 0;
  FrameCount = 5;  // a volley frame
  DropItems(150, 100, 0);
  ItemVx[0] = 0.0f;  // spins backwards: frame 36 - k, file 01 when k = 35
  FrameCount = 2 * 35;
  SpawnDebris(60, 400, 200);
  HoldInput(PAD_BUTTON1 | PAD_UP);
  FrameCount = 71;  // 71 % 6 == 5, and 71 / 2 = 35
  headless::ClearCallLog();
  RunFrame(StageFrame);

  // The order of first appearance: shots, items, smoke, explosion, ship.
  std::vector<int> order;
  for (const std::string& line : headless::CallLog()) {
    int x, y, image, mirror;
    double scale, angle;
    if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d 1 %d", &x, &y, &scale, &angle,
                    &image, &mirror) != 6)
      continue;
    if (image != shot && image != item && image != smoke && image != explosion && image != ship)
      continue;  // the scenery's and the display's pictures
    if (order.empty() || order.back() != image) order.push_back(image);
  }
  EXPECT_EQ(order, (std::vector<int>{shot, item, smoke, explosion, ship}));
  EXPECT_EQ(PlayerY, 365.0f) << "the ship flew up";
  int flying = 0;
  for (const EntityRecord& s : PlayerShots) flying += s.i[SHOT_POWER] > 0;
  EXPECT_EQ(flying, 5);
}

}  // namespace
