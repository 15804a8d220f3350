#include "player/player_ship.h"

#include "player/items.h"
#include "player/player_shots.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"

int ShipTilt = 4;
int LastHitMs = 0;

namespace {

// The nine banking frames, 0 fully banked left, 4 level, 8 fully banked right.
const ImageHandle& ShipFrame(int frame) {
  static const ImageHandle* const kFrames[9] = {
      &AssetImage("media\\自ケシ\\0.bmp"), &AssetImage("media\\自ケシ\\1.bmp"),
      &AssetImage("media\\自ケシ\\2.bmp"), &AssetImage("media\\自ケシ\\3.bmp"),
      &AssetImage("media\\自ケシ\\4.bmp"), &AssetImage("media\\自ケシ\\5.bmp"),
      &AssetImage("media\\自ケシ\\6.bmp"), &AssetImage("media\\自ケシ\\7.bmp"),
      &AssetImage("media\\自ケシ\\8.bmp"),
  };
  return *kFrames[frame];
}

// Steers the ship. Each step tests the coordinate the previous step left, and
// the limits are tested before the step, so the ship can end one step beyond them.
void MoveShip(int pad, bool slow) {
  if (pad & PAD_UP) {
    if (PlayerY > 20) {
      PlayerY -= 5;
      if (slow) PlayerY += 3;
    }
  }
  if (pad & PAD_DOWN) {
    if (PlayerY < 450) {
      PlayerY += 5;
      if (slow) PlayerY -= 3;
    }
  }
  if (pad & PAD_LEFT) {
    if (ShipTilt > 4) ShipTilt -= 2;
    if (PlayerX > 60) {
      PlayerX -= 5;
      if (slow) PlayerX += 3;
    }
  } else if (ShipTilt < 40) {
    ShipTilt += 8;  // level out from the left: settles at 44
  }
  if (pad & PAD_RIGHT) {
    if (ShipTilt < 86) ShipTilt += 2;
    if (PlayerX < 530) {
      PlayerX += 5;
      if (slow) PlayerX -= 3;
    }
  } else if (ShipTilt >= 50) {
    ShipTilt -= 8;  // level out from the right: settles at 46
  }
}

void DrawShip() {
  static const ImageHandle& kMarker = AssetImage("media\\当たり判定.bmp");
  const int x = static_cast<int>(PlayerX);
  const int y = static_cast<int>(PlayerY);
  SetBlend(1, PlayerRecord.i[PLAYER_ALPHA]);
  DrawImageRotated(x, y, 0.8, 0.0, ShipFrame(ShipTilt / 10), 1, 0);
  // The hit-point marker turns by a whole radian a frame.
  DrawImageRotated(x, y, 1.0, FrameCount % 36, kMarker, 1, 0);
  SetBlend(0, 100);
}

// A pending hit costs a ship unless the last counted hit is less than the
// grace period old. The time is wall-clock, measured wrap-aware.
void TakePendingHit() {
  static const SoundHandle& kHitSound = AssetSound("media\\slash01.wav   ");
  if (PlayerHitFlag <= 0) return;
  PlayerHitFlag = 0;
  const int now = NowMs();
  if (PlayerActive > 0 && ElapsedMs(now, LastHitMs) > kPlayerGraceMs) {
    LastHitMs = now;
    ScoreGauge = 0.0f;
    Lives -= 1;
    BossDamage += 1;
    PlaySound(kHitSound, 1, 1);
    // A red flash over the whole play field, this frame only.
    SetBlend(1, 80);
    DrawBox(50, 0, 530, 480, MakeColour(255, 0, 0), 1);
    SetBlend(0, 100);
  }
}

// Blinks while the last hit is recent: dimmed 50 ms out of every 120.
void ChooseAlpha() {
  if (MsSinceLastHit() >= kPlayerBlinkMs && PlayerActive != 0) {
    PlayerRecord.i[PLAYER_ALPHA] = 255;
  } else {
    PlayerRecord.i[PLAYER_ALPHA] = (NowMs() % 120 < 50) ? 180 : 255;
  }
}

}  // namespace

int MsSinceLastHit() { return ElapsedMs(NowMs(), LastHitMs); }

void InitPlayer() {
  PlayerX = 290.0f;
  PlayerY = 370.0f;
  PlayerRecord.i[REC_WIDTH] = 1;
  PlayerRecord.i[REC_HEIGHT] = 1;
  PlayerActive = 1;
  PlayerRecord.i[PLAYER_ALPHA] = 255;
  ShipTilt = 4;
  Lives = 15;
  ClearItems();
  ResetPlayerShots();
}

void UpdatePlayer() {
  const int pad = ReadPad(PAD_AND_KEYBOARD);
  const bool slow = (pad & PAD_BUTTON2) != 0 || KeyDown(KEY_LSHIFT) != 0;
  if (PlayerActive > 0) MoveShip(pad, slow);
  DrawShip();
  TakePendingHit();
  ChooseAlpha();
}
