// The boss battle's top line, and the stage-clear tally: a window that
// counts the stage's items and pays a bonus for items, time left and hits taken.
#include "stage/clear_tally.h"

#include <climits>
#include <cstdio>

#include "combat/entity_record.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "text/language.h"

int ClearBonus = 0;
int BonusStep = 0;

void DrawBossLine() {
  if (BossTimeLimit < 0) return;
  // In English the wide blanks are twice as many narrow ones: the same gap.
  const char* format = InLanguage("Damage:%2d　　　　　 Time limit:%03d", "Damage:%2d           Time limit:%03d");
  const int grey = MakeColour(130, 130, 130);
  DrawTextF(53, -2, grey, format, BossDamage, BossTimeLimit);
  DrawTextF(57, -2, grey, format, BossDamage, BossTimeLimit);
  DrawTextF(55, -2, MakeColour(255, 255, 255), format, BossDamage, BossTimeLimit);
}

int ComputeClearBonus(long long itemPoints, int timeLimit, int damage) {
  // Worked in 64 bits: a long stage's items times the time left can pass the
  // int range. The result is held to it.
  const long long divisor = static_cast<long long>(damage) + 1;
  if (divisor == 0) return 0;
  const long long bonus = itemPoints * timeLimit / divisor / 10;
  if (bonus > INT_MAX) return INT_MAX;
  if (bonus < INT_MIN) return INT_MIN;
  return static_cast<int>(bonus);
}

namespace {

// The item points of the stage: 10, 100 and 500 per item (held to the int range).
int ItemPoints() {
  const long long points = 10LL * ItemCount10 + 100LL * ItemCount100 + 500LL * ItemCount500;
  return points > INT_MAX ? INT_MAX : static_cast<int>(points);
}

// The three item icons, spinning.
void DrawItemIcons() {
  static const ImageHandle* small[36];
  static const ImageHandle* medium[36];
  static bool looked = false;
  if (!looked) {
    char path[64];
    for (int i = 0; i < 36; ++i) {
      snprintf(path, sizeof path, "media\\Item10\\%02d.png", i + 1);
      small[i] = &AssetImage(path);
      snprintf(path, sizeof path, "media\\Item100\\%02d.png", i + 1);
      medium[i] = &AssetImage(path);
    }
    looked = true;
  }
  static const ImageHandle* large = AssetStrip("media\\Sitem500.png");
  DrawImageRotated(120, 140, 1.0, 0.0, *small[(FrameCount / 3) % 36], 1, 0);
  DrawImageRotated(120, 197, 1.0, 0.0, *medium[(FrameCount / 4) % 36], 1, 0);
  DrawImageRotated(120, 264, 1.0, 0.0, large[(FrameCount / 5) % 5], 1, 0);
}

// The item counts and their total, raised by `lift` pixels.
void DrawItemLines(int c, double lift) {
  const int white = MakeColour(255, 255, 255);
  if (c > 140)
    DrawTextF(160, static_cast<int>(128 - lift), white, "×%10d=%11d", ItemCount10, 10 * ItemCount10);
  if (c > 170)
    DrawTextF(160, static_cast<int>(195 - lift), white, "×%10d=%11d", ItemCount100, 100 * ItemCount100);
  if (c > 200)
    DrawTextF(160, static_cast<int>(263 - lift), white, "×%10d=%11d", ItemCount500, 500 * ItemCount500);
  if (c > 230) DrawTextF(160, static_cast<int>(326 - lift), white, "Total%19d", ItemPoints());
}

// The bonus formula, line by line.
void DrawBonusLines(int c) {
  const int white = MakeColour(255, 255, 255);
  if (c > 380) DrawTextF(90, 130, white, "%s", InLanguage("　　Clear bonus", "    Clear bonus"));
  if (c > 400) DrawTextF(90, 160, white, "Item×Time÷(Damage+1)÷10");
  if (c > 420) DrawTextF(90, 190, white, "%d×%d/(%d+1)/10", ItemPoints(), BossTimeLimit, BossDamage);
  if (c > 440) DrawTextF(90, 220, white, "=%d", ClearBonus);
}

// The tally's contents for counter c. Returns after the frame that fixes the
// payment step, as that frame shows nothing more.
void DrawTallyContents(int c) {
  static const SoundHandle& itemGet = AssetSound("media\\Itemget.wav");
  if (c > 80 && c < 135) SetBlend(1, 5 * c - 400);
  if (c > 80 && c < 725)
    DrawTextF(90, 91, MakeColour(255, 255, 255), "%s", InLanguage("ＳＴＡＧＥ　ＣＬＥＡＲ！！\t", "STAGE CLEAR!!\t"));
  if (c > 80 && c < 320) {
    DrawItemIcons();
    DrawItemLines(c, 0.0);
  }
  if (c >= 320 && c < 360) {
    SetBlend(1, 1840 - 5 * c);
    DrawItemIcons();
    DrawItemLines(c, 0.03 * (c - 320) * (c - 320));
  }
  if (c > 360 && c < 670) {
    if (c < 370) ClearBonus = ComputeClearBonus(ItemPoints(), BossTimeLimit, BossDamage);
    DrawBonusLines(c);
    if (c == 600) {
      BonusStep = ClearBonus / 50;
      return;
    }
    if (c > 600) {
      if (ClearBonus > 0 && FrameCount % 2 == 0) PlaySound(itemGet, 1, 1);
      for (int paid = 0; paid < BonusStep && ClearBonus > 0; ++paid) {
        ClearBonus -= 1;
        Score += 1;
      }
    }
  }
  if (c >= 670 && c < 700) {
    SetBlend(1, 3460 - 5 * c);
    DrawBonusLines(c);
  }
}

}  // namespace

void RunClearTally() {
  if (ClearTimer >= 800) return;
  const int c = ClearTimer;

  double s = 1.0;
  if (c < 100) s = c * 0.01;
  if (c >= 701 && c <= 799) {
    // The window closes: the stage's items are spent and the top line goes.
    ItemCount10 = 0;
    ItemCount100 = 0;
    ItemCount500 = 0;
    BossTimeLimit = -1;
    s = (800 - c) * 0.01;
  }
  const double h = s * 150;
  const int top = static_cast<int>(240 - h);
  const int bottom = static_cast<int>(240 + h);
  DrawBox(80, top, 500, bottom, MakeColour(0, 30, 20), 1);

  // Scan lines rolling like the surface of a turning drum.
  const int scan = MakeColour(10, 60, 45);
  for (int o = 0; o <= 133; o += 7) {
    for (int k = 0; k < 3; ++k) {
      const int a = static_cast<int>((o + 2LL * FrameCount + k) % 360);
      const int y = static_cast<int>(CosF(DegToRad(static_cast<float>(a))) * s * 145 + 240);
      DrawLine(80, y, 500, y, scan, 1);
    }
  }
  const int frame = MakeColour(190, 190, 190);
  DrawBox(80, top, 500, bottom, frame, 0);
  DrawBox(79, static_cast<int>(240 - h - 1), 501, static_cast<int>(240 + h + 1), frame, 0);

  DrawTallyContents(c);

  SetBlend(0, 255);
  ClearTimer += 1;
}
