#include "shell/asset_loading.h"

#include "bosses/boss_table.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/menu_screen.h"
#include "shell/program_end.h"
#include "shell/title_screen.h"
#include "text/language.h"

#include <initializer_list>

namespace {

// Loading takes the window's messages between files, so that a click on the
// close button ends the program at once instead of after the last file.
// It takes them without polling: the keys are not read and the polls the
// game counts (the title's and menu's debounce, scripted input) start after
// loading exactly as before.
bool closedWhileLoading = false;

bool LoadingGoesOn() {
  if (!closedWhileLoading && PumpWindowMessages() != 0) {
    closedWhileLoading = true;
    ProgramEnd = PROGRAM_WINDOW_CLOSED;
  }
  return !closedWhileLoading;
}

void LoadImages(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    if (!LoadingGoesOn()) return;
    LoadAssetImage(path);
  }
}

// The pictures of the boss fought in `stage` (6: the last stage), from its
// row of the boss table.
void LoadBossImages(int stage) {
  for (const BossEntry& boss : kBosses) {
    if (boss.stage != stage) continue;
    for (const char* path : boss.pictures) {
      if (!LoadingGoesOn()) return;
      LoadAssetImage(path);
    }
  }
}

}  // namespace

void LoadTankBossImages() { LoadBossImages(1); }
void LoadCarrierImages() { LoadBossImages(5); }
void LoadHoverBossImages() { LoadBossImages(3); }
void LoadJetPencilImages() { LoadBossImages(4); }
void LoadLastBossImages() { LoadBossImages(6); }

namespace {

void LoadSounds(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    if (!LoadingGoesOn()) return;
    LoadAssetSound(path);
  }
}

// The music: the player's music volume is over these, the effects volume
// over every other sound.
void LoadTracks(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    if (!LoadingGoesOn()) return;
    MarkAsMusic(LoadAssetSound(path));
  }
}

// One countdown screen: cleared unless it is drawn over the previous one.
// False once the window was closed: loading ends there.
bool ShowLoadingScreen(const char* text, bool clear) {
  if (!LoadingGoesOn()) return false;
  if (clear) ClearScreen();
  DrawText(350, 450, text, MakeColour(200, 200, 255));
  Flip();
  return LoadingGoesOn();
}

}  // namespace

void LoadEnemyImages() {
  LoadImages({
      "media\\消しゴムノーマル.bmp",
      "media\\消しゴム付エンピツ.bmp",
      "media\\束ねた消しゴム付エンピツ.bmp",
      "media\\エンピツ削り.bmp",
      "media\\代え芯ケース.bmp",
      "media\\三角定規その１.bmp",
      "media\\三角定規その１透過.bmp",
      "media\\ミニケシゴム.bmp",
      "media\\敵シャーペン.bmp",
      "media\\ケシゴム戦車・ウイング.bmp",
      "media\\ケシゴム戦車・キャタピラ後ろ.bmp",
      "media\\ケシゴム戦車・本体.bmp",
      "media\\カラーケシゴム.bmp",
      // the bit erasers, in the order of their names
      "media\\ビットケシゴム\\1.png",
      "media\\ビットケシゴム\\2.png",
      "media\\ビットケシゴム\\3.png",
      "media\\ビットケシゴム\\4.png",
      "media\\ビットケシゴム\\5.png",
      "media\\ビットケシゴム\\6.png",
      "media\\ビットケシゴム\\7.png",
      "media\\ビットケシゴム\\8.png",
      "media\\ビットケシゴム\\9.png",
      "media\\ビットケシゴム\\a.png",
      "media\\ビットケシゴム\\b.png",
      "media\\ビットケシゴム\\c.png",
      "media\\ビットケシゴム\\d.png",
      "media\\ビットケシゴム\\e.png",
      "media\\ビットケシゴム\\f.png",
      "media\\ビットケシゴム\\g.png",
      "media\\ビットケシゴム\\h.png",
      "media\\ビットケシゴム\\i.png",
      "media\\S21midBOSS.png",
      "media\\S2砲座.png",
      "media\\S2ザコ１.png",
      "media\\そろばん.png",
      "media\\セロテープ.png",
      "media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp",
      "media\\黒板消し.bmp",
      "media\\置き型鉛筆削り.png",
      "media\\置き型鉛筆削りハンドル.png",
      "media\\色鉛筆.png",
      "media\\はさみ.png",
      "media\\修正テープスカル.bmp",
      "media\\修正テープ.bmp",
      "media\\ステープラー.png",
      "media\\ケシゴム戦車・斜め全体.bmp",
  });
}

void LoadPlayerImages() {
  LoadImages({
      // the ship's banking frames
      "media\\自ケシ\\0.bmp",
      "media\\自ケシ\\1.bmp",
      "media\\自ケシ\\2.bmp",
      "media\\自ケシ\\3.bmp",
      "media\\自ケシ\\4.bmp",
      "media\\自ケシ\\5.bmp",
      "media\\自ケシ\\6.bmp",
      "media\\自ケシ\\7.bmp",
      "media\\自ケシ\\8.bmp",
      "media\\当たり判定.bmp",
      "media\\シャー芯弾.bmp",
      // the small items' turning frames
      "media\\Item10\\01.png", "media\\Item10\\02.png", "media\\Item10\\03.png",
      "media\\Item10\\04.png", "media\\Item10\\05.png", "media\\Item10\\06.png",
      "media\\Item10\\07.png", "media\\Item10\\08.png", "media\\Item10\\09.png",
      "media\\Item10\\10.png", "media\\Item10\\11.png", "media\\Item10\\12.png",
      "media\\Item10\\13.png", "media\\Item10\\14.png", "media\\Item10\\15.png",
      "media\\Item10\\16.png", "media\\Item10\\17.png", "media\\Item10\\18.png",
      "media\\Item10\\19.png", "media\\Item10\\20.png", "media\\Item10\\21.png",
      "media\\Item10\\22.png", "media\\Item10\\23.png", "media\\Item10\\24.png",
      "media\\Item10\\25.png", "media\\Item10\\26.png", "media\\Item10\\27.png",
      "media\\Item10\\28.png", "media\\Item10\\29.png", "media\\Item10\\30.png",
      "media\\Item10\\31.png", "media\\Item10\\32.png", "media\\Item10\\33.png",
      "media\\Item10\\34.png", "media\\Item10\\35.png", "media\\Item10\\36.png",
      // the medium items' turning frames
      "media\\Item100\\01.png", "media\\Item100\\02.png", "media\\Item100\\03.png",
      "media\\Item100\\04.png", "media\\Item100\\05.png", "media\\Item100\\06.png",
      "media\\Item100\\07.png", "media\\Item100\\08.png", "media\\Item100\\09.png",
      "media\\Item100\\10.png", "media\\Item100\\11.png", "media\\Item100\\12.png",
      "media\\Item100\\13.png", "media\\Item100\\14.png", "media\\Item100\\15.png",
      "media\\Item100\\16.png", "media\\Item100\\17.png", "media\\Item100\\18.png",
      "media\\Item100\\19.png", "media\\Item100\\20.png", "media\\Item100\\21.png",
      "media\\Item100\\22.png", "media\\Item100\\23.png", "media\\Item100\\24.png",
      "media\\Item100\\25.png", "media\\Item100\\26.png", "media\\Item100\\27.png",
      "media\\Item100\\28.png", "media\\Item100\\29.png", "media\\Item100\\30.png",
      "media\\Item100\\31.png", "media\\Item100\\32.png", "media\\Item100\\33.png",
      "media\\Item100\\34.png", "media\\Item100\\35.png", "media\\Item100\\36.png",
  });
  // The large item: 5 cells of 80 x 80 stacked vertically.
  LoadAssetStrip("media\\Sitem500.png", 5, 1, 5, 80, 80);
  // The ship's hit sound (the file's name has no trailing blanks).
  LoadAssetSound("media\\slash01.wav   ");
}

void LoadBulletImages() {
  LoadImages({
      "media\\ケシカス弾.bmp",
      "media\\ケシカス弾・２.bmp",
      "media\\ケシカス弾・３.bmp",
      "media\\ケシカス弾・４.bmp",
      "media\\芯バレット・赤.bmp",
      "media\\芯バレット・黄.bmp",
      "media\\芯バレット・青.bmp",
      "media\\芯バレット・紫.bmp",
      "media\\ケシゴム弾.bmp",
      "media\\三角定規エネルギーその１.bmp",
      "media\\修正テープ手裏剣.bmp",
      "media\\ロケット鉛筆ボディ.bmp",
  });
  // The rocket pencils' flames: 2 cells of 13 x 32 side by side each.
  for (const char* path : {"media\\ロケット鉛筆１.bmp", "media\\ロケット鉛筆２.bmp",
                           "media\\ロケット鉛筆３.bmp", "media\\ロケット鉛筆４.bmp"})
    LoadAssetStrip(path, 2, 2, 1, 13, 32);
  LoadImages({
      "media\\チョーク.bmp",
      "media\\細いケシカス弾.bmp",
      "media\\細いケシカス弾２.bmp",
      "media\\細いケシカス弾３.bmp",
      "media\\爆発.png",
      "media\\黒い煙.bmp",
      "media\\鉛筆削りカス.bmp",
  });
}

// Fills GameAssets, the catalogue of every picture and sound. Every path is
// loaded into it once; a path that several groups list (the pencil
// sharpener, the triangle ruler, ...) shares one handle.
void LoadAllAssets() {
  closedWhileLoading = false;
  // The first screen goes to the visible screen at once, then again to the
  // back buffer, where all drawing happens from now on.
  SetFontSize(30);
  DrawText(350, 450, InLanguage("～Now Loading 10～", "- Now Loading 10 -"), MakeColour(200, 200, 255));
  DrawToBackBuffer(-2);
  if (!ShowLoadingScreen(InLanguage("～Now Loading 10～", "- Now Loading 10 -"), false)) return;
  LoadSounds({
      // SoundEffects, the effects every screen, enemy and boss plays
      "media\\ノック音.wav",
      "media\\shoothit.wav",
      "media\\撃破！！.wav",
      "media\\警告音.wav",
      "media\\バレッジコア登場！！！.wav",
      "media\\shoot003.wav",
      "media\\Vodezozurir２登場！.wav",
      "media\\追尾弾.wav",
      "media\\出撃カタパルト.wav",
      "media\\BOSSbang.wav",
      "media\\シュパ.wav",
      "media\\チャック・開.wav",
      "media\\チャック・閉.wav",
      "media\\missile.wav",
      "media\\Itemget.wav",
      "media\\エクステンド！！.wav",
      "media\\minibomb.wav",
      "media\\bigbang.mp3",
      "media\\バーン.mp3",
      "media\\文房具兵器陥落！.wav   ",  // the file's name has no trailing blanks
  });
  LoadImages({
      // StageNamePlates, the right panel's stage names, stages 1 to 6
      "media\\ステージ名１.bmp",
      "media\\ステージ名２.bmp",
      "media\\ステージ名３.bmp",
      "media\\ステージ名４.bmp",
      "media\\ステージ名５.bmp",
      "media\\ステージ名６.bmp",
      "media\\フローリング.png",
      "media\\机(天板).png",
  });

  if (!ShowLoadingScreen(InLanguage("～Now Loading 9～", "- Now Loading 9 -"), true)) return;
  LoadTracks({kStage1Track, kBossBattleTrack});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 8～", "- Now Loading 8 -"), true)) return;
  LoadTracks({kEndingTrack, kStage4Track});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 7～", "- Now Loading 7 -"), true)) return;
  LoadTracks({kHeavyBossTrack});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 6～", "- Now Loading 6 -"), true)) return;
  LoadTracks({kStage3Track});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 5～", "- Now Loading 5 -"), true)) return;
  SoundHandle lastBoss = LoadAssetSound(kLastBossTrack);
  MarkAsMusic(lastBoss);
  ClearScreen();
  // The last boss's track is mixed a little lower than the others.
  SetSoundVolumeFine(8400, lastBoss);

  // Drawn over the screen the previous step cleared.
  if (!ShowLoadingScreen(InLanguage("～Now Loading 4～", "- Now Loading 4 -"), false)) return;
  LoadTracks({kTitleTrack});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 3～", "- Now Loading 3 -"), true)) return;
  LoadTracks({kStage5Track});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 2～", "- Now Loading 2 -"), true)) return;
  LoadTracks({kGameOverTrack, kResultTrack});

  if (!ShowLoadingScreen(InLanguage("～Now Loading 1～", "- Now Loading 1 -"), true)) return;
  LoadTracks({kStage2Track});
  LoadEnemyImages();
  LoadPlayerImages();
  LoadBulletImages();
  LoadTankBossImages();
  LoadImages({
      "media\\背景・ノート2.png",
      "media\\背景・ノート3.png",
      "media\\ステージ１背景。.png",
      "media\\ステージ１のマップ.png",
  });
  LoadBossImages(2);
  LoadImages({
      "media\\机・斜め(下面).png",
      "media\\机・斜め(脚).bmp",
      "media\\机・斜め逆(下面).png",
      "media\\机・斜め(脚)途中.bmp",
      "media\\机の脚.bmp",
  });
  LoadCarrierImages();
  LoadImages({
      "media\\航空母艦筆箱・開④上.png",
      "media\\蛍光灯.bmp",
      "media\\リノリウム.png",
      "media\\アラート.png",
      // StageBanners, the stage start banners, stages 1 to 3
      "media\\ステージ１！.bmp",
      "media\\ステージ２！.bmp",
      "media\\ステージ３！.bmp",
  });

  if (!ShowLoadingScreen(InLanguage("～Now Loading 0～", "- Now Loading 0 -"), true)) return;
  LoadImages({
      "media\\ステージ４！.bmp",
      "media\\ステージ５！.bmp",
      "media\\ステージ６！.bmp",
  });
  // WarningStrip, the boss warning: 3 cells of 508 x 27 stacked vertically.
  LoadAssetStrip("media\\わーにんぐ.bmp", 3, 1, 3, 508, 27);
  // ExtendStrip, the extend notice: 2 cells of 323 x 26 stacked vertically.
  LoadAssetStrip("media\\エクステンドだぜ！！！.bmp", 2, 1, 2, 323, 26);
  LoadImages({
      "media\\たいとる絵.png",
      "media\\絵です.png",
      // the stage 5 turrets share the pencil sharpener's handle
      "media\\エンピツ削り.bmp",
      "media\\雲.png",
      "media\\煙.png",
      "media\\雲2.png",
      "media\\机の脚の影.bmp",
      "media\\机(正向).png",
      "media\\がめおべら.png",
      "media\\汚い床.bmp",
  });
  LoadHoverBossImages();
  LoadJetPencilImages();
  LoadLastBossImages();

  if (!ShowLoadingScreen(InLanguage("～Now Loading 0～", "- Now Loading 0 -"), false)) return;
  LoadImages({"media\\操作説明.png"});
  // The English variants of the pictures with words, so the language may
  // change while the program runs.
  LoadImages({
      "media\\en\\ステージ名１.bmp",
      "media\\en\\ステージ名２.bmp",
      "media\\en\\ステージ名３.bmp",
      "media\\en\\ステージ名４.bmp",
      "media\\en\\ステージ名５.bmp",
      "media\\en\\ステージ名６.bmp",
      "media\\en\\ステージ１！.bmp",
      "media\\en\\ステージ２！.bmp",
      "media\\en\\ステージ３！.bmp",
      "media\\en\\ステージ４！.bmp",
      "media\\en\\ステージ５！.bmp",
      "media\\en\\ステージ６！.bmp",
  });
  LoadAssetStrip("media\\en\\わーにんぐ.bmp", 3, 1, 3, 508, 27);
  LoadAssetStrip("media\\en\\エクステンドだぜ！！！.bmp", 2, 1, 2, 323, 26);
  LoadImages({"media\\en\\たいとる絵.png", "media\\en\\がめおべら.png", "media\\en\\操作説明.png"});
  // The title's and the menu's texts are rendered now, not in the frame
  // that first shows them.
  PrepareTitleTexts();
  PrepareMenuTexts();
}
