#include "shell/ending.h"

#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "text/language.h"

namespace {

constexpr const char* kEndingPictures[4] = {
    "media\\エンディング１.bmp",
    "media\\エンディング２.bmp",
    "media\\エンディング３.bmp",
    "media\\エンディング４.bmp",
};
// The English variants: the first and the last picture carry words; the
// two between have none and are shared.
constexpr const char* kEnglishEndingPictures[4] = {
    "media\\en\\エンディング１.bmp",
    "media\\エンディング２.bmp",
    "media\\エンディング３.bmp",
    "media\\en\\エンディング４.bmp",
};

struct StoryLine {
  int y0;
  Phrase text;
};

constexpr StoryLine kStory[] = {
    {520, {"こうして、最後の戦いに決着はついた・・・", "And so, the final battle was decided..."}},
    {610, {"正義の文房具は、", "The Stationery of Justice"}},
    {640, {"叛乱軍総大将を打ち倒したのだ。", "had struck down the rebel commander-in-chief."}},
    {760, {"しかし・・・・・", "But....."}},
    {910, {"「文房具で遊んじゃいけません！！」", "\"Stop playing with your stationery!!\""}},
    {1000, {"正義の文房具をも、叛乱軍総大将をも", "For there was one who stood above"}},
    {1030, {"超える者が存在したのだった・・・", "the Stationery of Justice and the rebels alike..."}},
    {1090, {"そして一応の決着はついたものの、", "The fight was settled, after a fashion,"}},
    {1120, {"戦争は強制的に終結させられた・・・", "but the war was brought to a forced end..."}},
    {1240, {"こうして、戦いは終わった・・・・", "And so, the fighting was over...."}},
};

// The story's white lines with a dark edge one pixel all round, as the title
// draws its prompt, so they read over the pale hand and the light wood.
// A line still below the screen or gone above it needs no edge.
void DrawEdgedLine(int x, int y, const char* text, int colour) {
  static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const int edge = MakeColour(20, 16, 24);
  if (y > -30 && y < 480)
    for (const auto& d : kAround) DrawText(x + d[0], y + d[1], text, edge);
  DrawText(x, y, text, colour);
}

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
    for (const char* path : kEnglishEndingPictures) LoadAssetImage(path);
    PlaySound(track, 3, 1);
  }
  t += 1;
  StageTime = t;

  if (t < 1555) {
    if (t < 255) SetBlend(1, t);                       // fade in
    if (t > 1300 && t < 1555) SetBlend(1, 1555 - t);  // fade out
    const char* const* pictures = GameLanguage() == Language::English ? kEnglishEndingPictures : kEndingPictures;
    DrawImage(50, 10, AssetImage(pictures[0]), 0);
    if (t > 750) DrawImage(50, 10, AssetImage(pictures[1]), 0);
    if (t > 820) DrawImage(50, 10, AssetImage(pictures[2]), 0);
    if (t > 840) DrawImage(50, 10, AssetImage(pictures[3]), 0);
  }
  if (t == 835) PlaySound(AssetSound("media\\バーン.mp3"), 1, 1);
  SetBlend(0, 100);

  // The story rises one pixel every two frames.
  for (const StoryLine& line : kStory) DrawEdgedLine(60, line.y0 - t / 2, line.text.Shown(), white);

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

  DrawTextF(60, 120, white, "%s", InLanguage("クリアおめでとうございます。", "Congratulations on clearing the game!"));
  DrawTextF(60, 180, white, InLanguage("残り残機：%d", "Ships left: %d"), Lives);
  DrawTextF(60, 210, white, "%s", InLanguage("残り残機数×５０００がスコアに加算されます。", "Each ship left adds 5000 to your score."));
  DrawTextF(60, 240, white, "%d+%d", Score, Lives * kPointsPerShip);
  DrawTextF(60, 300, white, "Score:%d", Score);

  // Taking the last ship ends the game through the usual game-over path.
  if (StageTime == kTallyEnd) Lives -= 1;
}
