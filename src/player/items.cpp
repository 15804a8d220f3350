#include "player/items.h"

#include <cmath>

#include "combat/entity_record.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"

float ItemX[kItemCount], ItemY[kItemCount], ItemVx[kItemCount], ItemVy[kItemCount];
int ItemActive[kItemCount], ItemKind[kItemCount], ItemHoming[kItemCount];

namespace {

// Attraction by button 2 starts the counter here; it homes once above 20,
// so a single press brings an item in from its sixth frame on.
constexpr int kAttractStart = 15;
constexpr int kHomingAbove = 20;
// Near the ship an item homes at once (counter set straight past 20).
constexpr int kHomingNear = 30;
constexpr float kHomingRange = 80.0f;
constexpr float kCollectRange = 30.0f;

// The spin frames of the small and medium items, file 01 first.
const ImageHandle& SmallItemFrame(int number) {
  static const ImageHandle* const kFrames[36] = {
      &AssetImage("media\\Item10\\01.png"), &AssetImage("media\\Item10\\02.png"),
      &AssetImage("media\\Item10\\03.png"), &AssetImage("media\\Item10\\04.png"),
      &AssetImage("media\\Item10\\05.png"), &AssetImage("media\\Item10\\06.png"),
      &AssetImage("media\\Item10\\07.png"), &AssetImage("media\\Item10\\08.png"),
      &AssetImage("media\\Item10\\09.png"), &AssetImage("media\\Item10\\10.png"),
      &AssetImage("media\\Item10\\11.png"), &AssetImage("media\\Item10\\12.png"),
      &AssetImage("media\\Item10\\13.png"), &AssetImage("media\\Item10\\14.png"),
      &AssetImage("media\\Item10\\15.png"), &AssetImage("media\\Item10\\16.png"),
      &AssetImage("media\\Item10\\17.png"), &AssetImage("media\\Item10\\18.png"),
      &AssetImage("media\\Item10\\19.png"), &AssetImage("media\\Item10\\20.png"),
      &AssetImage("media\\Item10\\21.png"), &AssetImage("media\\Item10\\22.png"),
      &AssetImage("media\\Item10\\23.png"), &AssetImage("media\\Item10\\24.png"),
      &AssetImage("media\\Item10\\25.png"), &AssetImage("media\\Item10\\26.png"),
      &AssetImage("media\\Item10\\27.png"), &AssetImage("media\\Item10\\28.png"),
      &AssetImage("media\\Item10\\29.png"), &AssetImage("media\\Item10\\30.png"),
      &AssetImage("media\\Item10\\31.png"), &AssetImage("media\\Item10\\32.png"),
      &AssetImage("media\\Item10\\33.png"), &AssetImage("media\\Item10\\34.png"),
      &AssetImage("media\\Item10\\35.png"), &AssetImage("media\\Item10\\36.png"),
  };
  return *kFrames[number - 1];
}

const ImageHandle& MediumItemFrame(int number) {
  static const ImageHandle* const kFrames[36] = {
      &AssetImage("media\\Item100\\01.png"), &AssetImage("media\\Item100\\02.png"),
      &AssetImage("media\\Item100\\03.png"), &AssetImage("media\\Item100\\04.png"),
      &AssetImage("media\\Item100\\05.png"), &AssetImage("media\\Item100\\06.png"),
      &AssetImage("media\\Item100\\07.png"), &AssetImage("media\\Item100\\08.png"),
      &AssetImage("media\\Item100\\09.png"), &AssetImage("media\\Item100\\10.png"),
      &AssetImage("media\\Item100\\11.png"), &AssetImage("media\\Item100\\12.png"),
      &AssetImage("media\\Item100\\13.png"), &AssetImage("media\\Item100\\14.png"),
      &AssetImage("media\\Item100\\15.png"), &AssetImage("media\\Item100\\16.png"),
      &AssetImage("media\\Item100\\17.png"), &AssetImage("media\\Item100\\18.png"),
      &AssetImage("media\\Item100\\19.png"), &AssetImage("media\\Item100\\20.png"),
      &AssetImage("media\\Item100\\21.png"), &AssetImage("media\\Item100\\22.png"),
      &AssetImage("media\\Item100\\23.png"), &AssetImage("media\\Item100\\24.png"),
      &AssetImage("media\\Item100\\25.png"), &AssetImage("media\\Item100\\26.png"),
      &AssetImage("media\\Item100\\27.png"), &AssetImage("media\\Item100\\28.png"),
      &AssetImage("media\\Item100\\29.png"), &AssetImage("media\\Item100\\30.png"),
      &AssetImage("media\\Item100\\31.png"), &AssetImage("media\\Item100\\32.png"),
      &AssetImage("media\\Item100\\33.png"), &AssetImage("media\\Item100\\34.png"),
      &AssetImage("media\\Item100\\35.png"), &AssetImage("media\\Item100\\36.png"),
  };
  return *kFrames[number - 1];
}

int FirstFreeItem() {
  for (int i = 0; i < kItemCount; ++i)
    if (ItemActive[i] <= 0) return i;
  return -1;
}

// Takes the first free slot and pops an item of the given kind out of it at a
// launch angle 150..210 degrees (upward, up to 30 degrees off vertical), with
// the two speeds scaled from that angle. Nothing happens when the pool is full.
void Launch(int x, int y, int kind, float vxScale, float vyScale, float vyOffset) {
  const int i = FirstFreeItem();
  if (i < 0) return;
  const float theta = DegToRad(static_cast<float>(150 + Rand(60)));
  ItemActive[i] = 1;
  ItemHoming[i] = 0;
  ItemKind[i] = kind;
  ItemX[i] = static_cast<float>(x);
  ItemY[i] = static_cast<float>(y);
  ItemVx[i] = SinF(theta) * vxScale;
  ItemVy[i] = CosF(theta) * vyScale + vyOffset;
}

void DrawItem(int i) {
  static const ImageHandle* const kLarge = AssetStrip("media\\Sitem500.png");
  const int x = static_cast<int>(ItemX[i]);
  const int y = static_cast<int>(ItemY[i]);
  switch (ItemKind[i]) {
    case ITEM_SMALL: {
      // Items spin the other way when they fly left.
      const int k = (FrameCount / 2 + i) % 36;
      DrawImageRotated(x, y, 1.0, 0.0, SmallItemFrame(ItemVx[i] > 0 ? k + 1 : 36 - k), 1, 0);
      break;
    }
    case ITEM_LARGE:
      DrawImageRotated(x, y, 1.0, 0.0, kLarge[(FrameCount / 2) % 5], 1, 0);
      break;
    case ITEM_MEDIUM: {
      const int number = (FrameCount / 3 - i + kItemCount) % 36 + 1;
      const float turn = DegToRad(static_cast<float>((FrameCount % 90) * 4));
      DrawImageRotated(x, y, 1.0, ItemVx[i] > 0 ? turn : -turn, MediumItemFrame(number), 1, 0);
      break;
    }
    default:
      break;
  }
}

// A homing item heads for the ship at 6 pixels a frame plus half a pixel
// of nudge on each axis.
void HomeOnShip(int i) {
  const float dx = PlayerX - static_cast<float>(static_cast<int>(ItemX[i]));
  const float dy = PlayerY - static_cast<float>(static_cast<int>(ItemY[i]));
  const float d = std::sqrt(dx * dx + dy * dy);
  // Lying exactly on the ship's whole-pixel position there is no direction
  // to head in; only the nudge applies.
  if (d > 0.0f) {
    ItemX[i] += 6 * dx / d;
    ItemY[i] += 6 * dy / d;
  }
  if (PlayerX > ItemX[i]) ItemX[i] += 0.5f;
  if (ItemX[i] > PlayerX) ItemX[i] -= 0.5f;
  if (PlayerY > ItemY[i]) ItemY[i] += 0.5f;
  if (ItemY[i] > PlayerY) ItemY[i] -= 0.5f;
  ItemVx[i] = 0.0f;
  ItemVy[i] = 0.0f;
}

// Free flight: sideways speed dies away, gravity up to a fall of 4 a frame.
void Fall(int i) {
  if (ItemVx[i] > 0) ItemVx[i] -= 0.02f;
  if (ItemVx[i] < 0) ItemVx[i] += 0.02f;
  if (ItemVy[i] < 4) ItemVy[i] += 0.2f;
}

void Collect(int i) {
  ScoreGauge += 5.0f;
  switch (ItemKind[i]) {
    case ITEM_SMALL:
      Score += 10;
      ItemCount10 += 1;
      break;
    case ITEM_LARGE:
      Score += 500;
      ItemCount500 += 1;
      break;
    case ITEM_MEDIUM:
      Score += 100;
      ItemCount100 += 1;
      break;
    default:
      break;
  }
  ItemActive[i] = 0;
}

}  // namespace

void DropItems(int x, int y, int value) {
  if (value > 100) return;
  if (value <= 0) {
    Launch(x, y, ITEM_SMALL, 0.5f, 0.4f, -1.0f);  // a gentle pop (bullets turned into items)
  } else if (value <= 50) {
    Launch(x, y, ITEM_SMALL, 8.0f, 6.0f, 0.0f);
  } else {
    Launch(x, y, ITEM_MEDIUM, 8.0f, 6.0f, 0.0f);
  }
}

void DropItem(int x, int y) { Launch(x, y, ITEM_LARGE, 6.0f, 6.0f, 0.0f); }

void UpdateItems() {
  static const SoundHandle& kPickUp = AssetSound("media\\Itemget.wav");
  const int pad = ReadPad(PAD_AND_KEYBOARD);
  const bool attracting = (pad & PAD_BUTTON2) != 0 || KeyDown(KEY_LSHIFT) != 0;
  bool collected = false;
  for (int i = 0; i < kItemCount; ++i) {
    if (ItemActive[i] <= 0) continue;
    if (attracting && ItemHoming[i] < kAttractStart) ItemHoming[i] = kAttractStart;
    DrawItem(i);
    // A large item sinks straight down at 1 pixel a frame until it homes.
    if (ItemKind[i] == ITEM_LARGE) {
      ItemVx[i] = 0.0f;
      ItemVy[i] = 1.0f;
    }
    ItemX[i] += ItemVx[i] * 0.5f;
    ItemY[i] += ItemVy[i];
    if (ItemHoming[i] > 0) ItemHoming[i] += 1;
    if (ItemHoming[i] <= kHomingAbove) {
      Fall(i);
    } else {
      HomeOnShip(i);
    }
    if (ItemY[i] > 500) ItemActive[i] = 0;
    const float ax = std::fabs(ItemX[i] - PlayerX);
    const float ay = std::fabs(ItemY[i] - PlayerY);
    if (ay < kHomingRange && ax < kHomingRange) ItemHoming[i] = kHomingNear;
    if (ay < kCollectRange && ax < kCollectRange) {
      Collect(i);
      collected = true;
    }
  }
  if (collected) PlaySound(kPickUp, 1, 1);
  SetBlend(0, 100);
}

void ClearItems() {
  for (int i = 0; i < kItemCount; ++i) {
    ItemActive[i] = 0;
    ItemHoming[i] = 0;
  }
}
