#include "shell/ending.h"

#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

constexpr const char* kEndingPictures[4] = {
    "media\\エンディング１.bmp",
    "media\\エンディング２.bmp",
    "media\\エンディング３.bmp",
    "media\\エンディング４.bmp",
};

struct StoryLine {
  int y0;
  const char* text;
};

constexpr StoryLine kStory[] = {
    {520, "こうして、最後の戦いに決着はついた・・・"},
    {610, "正義の文房具は、"},
    {640, "叛乱軍総大将を打ち倒したのだ。"},
    {760, "しかし・・・・・"},
    {910, "「文房具で遊んじゃいけません！！」"},
    {1000, "正義の文房具をも、叛乱軍総大将をも"},
    {1030, "超える者が存在したのだった・・・"},
    {1090, "そして一応の決着はついたものの、"},
    {1120, "戦争は強制的に終結させられた・・・"},
    {1240, "こうして、戦いは終わった・・・・"},
};

constexpr int kPointsPerShip = 5000;
constexpr int kTallyJump = 5000;  // StageTime once every ship is converted
constexpr int kTallyEnd = 5060;   // the last ship is taken away here

}  // namespace

void RunEndingFrame() {
  const SoundHandle& track = AssetSound(kEndingTrack);
  const int white = MakeColour(255, 255, 255);
  int t = StageTime;

  if (t == 1) {
    SetFontSize(18);
    // The pictures come from the catalogue, so a second ending reuses the
    // ones the first one loaded instead of loading them again.
    for (const char* path : kEndingPictures) LoadAssetImage(path);
    PlaySound(track, 3, 1);
  }
  t += 1;
  StageTime = t;

  if (t < 1555) {
    if (t < 255) SetBlend(1, t);                       // fade in
    if (t > 1300 && t < 1555) SetBlend(1, 1555 - t);  // fade out
    DrawImage(50, 10, AssetImage(kEndingPictures[0]), 0);
    if (t > 750) DrawImage(50, 10, AssetImage(kEndingPictures[1]), 0);
    if (t > 820) DrawImage(50, 10, AssetImage(kEndingPictures[2]), 0);
    if (t > 840) DrawImage(50, 10, AssetImage(kEndingPictures[3]), 0);
  }
  if (t == 835) PlaySound(AssetSound("media\\バーン.mp3"), 1, 1);
  SetBlend(0, 100);

  // The story rises one pixel every two frames.
  for (const StoryLine& line : kStory) DrawText(60, line.y0 - t / 2, line.text, white);

  if (t > 2400 && t <= 2655) SetSoundVolume(2655 - t, track);
  if (t == 2655) {
    StopSound(track);
    SetSoundVolume(255, track);
  }
  if (t == 2500) SetFontSize(20);
  if (t <= 2500) return;

  // Every 30 frames one spare ship becomes points; when none is left the
  // ship in play counts once more and the clock jumps ahead.
  if (t > 2700 && t % 30 == 0) {
    if (Lives > 0) {
      Lives -= 1;
      Score += kPointsPerShip;
      PlaySound(AssetSound("media\\撃破！！.wav"), 1, 1);
    } else if (t < kTallyJump) {
      Score += kPointsPerShip;
      StageTime = kTallyJump;
      PlaySound(AssetSound("media\\撃破！！.wav"), 1, 1);
    }
  }

  DrawTextF(60, 120, white, "クリアおめでとうございます。");
  DrawTextF(60, 180, white, "残り残機：%d", Lives);
  DrawTextF(60, 210, white, "残り残機数×５０００がスコアに加算されます。");
  DrawTextF(60, 240, white, "%d+%d", Score, Lives * kPointsPerShip);
  DrawTextF(60, 300, white, "Score:%d", Score);

  // Taking the last ship ends the game through the usual game-over path.
  if (StageTime == kTallyEnd) Lives -= 1;
}
