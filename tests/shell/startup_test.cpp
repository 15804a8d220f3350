#include "shell/startup.h"

#include <algorithm>
#include <set>

#include "platform/platform_internal.h"
#include "shell/shown_screen.h"
#include "shell_test_support.h"

namespace {

using shelltest::Find;
using shelltest::StartsWith;

// The music folder as the loading table names the tracks.
std::string Track(const std::string& name) {
  return "media\\QuillvaneOrijinalSoundTrack\\" + name;
}

// "media\\<folder>\\<name>.<ext>" for every name.
std::vector<std::string> Sequence(const std::string& folder, const std::vector<std::string>& names,
                                  const std::string& ext) {
  std::vector<std::string> paths;
  for (const auto& n : names) paths.push_back("media\\" + folder + "\\" + n + "." + ext);
  return paths;
}

std::vector<std::string> TwoDigits(int count) {
  std::vector<std::string> names;
  char buf[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(buf, sizeof buf, "%02d", i);
    names.push_back(buf);
  }
  return names;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// One countdown screen and what is loaded after it, as written in the game's
// loading table (every loader's list in full, repeats included).
struct Step {
  std::string screen;
  std::vector<std::string> loads;
};

std::vector<Step> LoadingTable() {
  const std::vector<std::string> enemies = [] {
    std::vector<std::string> v = {
        "media\\消しゴムノーマル.bmp", "media\\消しゴム付エンピツ.bmp",
        "media\\束ねた消しゴム付エンピツ.bmp", "media\\エンピツ削り.bmp",
        "media\\代え芯ケース.bmp", "media\\三角定規その１.bmp", "media\\三角定規その１透過.bmp",
        "media\\ミニケシゴム.bmp", "media\\敵シャーペン.bmp", "media\\ケシゴム戦車・ウイング.bmp",
        "media\\ケシゴム戦車・キャタピラ後ろ.bmp", "media\\ケシゴム戦車・本体.bmp",
        "media\\カラーケシゴム.bmp"};
    Append(v, Sequence("ビットケシゴム", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b",
                                          "c", "d", "e", "f", "g", "h", "i"},
                       "png"));
    Append(v, {"media\\S21midBOSS.png", "media\\S2砲座.png", "media\\S2ザコ１.png",
               "media\\そろばん.png", "media\\セロテープ.png",
               "media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp", "media\\黒板消し.bmp",
               "media\\置き型鉛筆削り.png", "media\\置き型鉛筆削りハンドル.png", "media\\色鉛筆.png",
               "media\\はさみ.png", "media\\修正テープスカル.bmp", "media\\修正テープ.bmp",
               "media\\ステープラー.png", "media\\ケシゴム戦車・斜め全体.bmp"});
    return v;
  }();
  const std::vector<std::string> player = [] {
    auto v = Sequence("自ケシ", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, "bmp");
    Append(v, {"media\\当たり判定.bmp", "media\\シャー芯弾.bmp"});
    Append(v, Sequence("Item10", TwoDigits(36), "png"));
    Append(v, Sequence("Item100", TwoDigits(36), "png"));
    Append(v, {"media\\Sitem500.png", "media\\slash01.wav"});
    return v;
  }();
  const std::vector<std::string> bullets = {
      "media\\ケシカス弾.bmp", "media\\ケシカス弾・２.bmp", "media\\ケシカス弾・３.bmp",
      "media\\ケシカス弾・４.bmp", "media\\芯バレット・赤.bmp", "media\\芯バレット・黄.bmp",
      "media\\芯バレット・青.bmp", "media\\芯バレット・紫.bmp", "media\\ケシゴム弾.bmp",
      "media\\三角定規エネルギーその１.bmp", "media\\修正テープ手裏剣.bmp",
      "media\\ロケット鉛筆ボディ.bmp", "media\\ロケット鉛筆１.bmp", "media\\ロケット鉛筆２.bmp",
      "media\\ロケット鉛筆３.bmp", "media\\ロケット鉛筆４.bmp", "media\\チョーク.bmp",
      "media\\細いケシカス弾.bmp", "media\\細いケシカス弾２.bmp", "media\\細いケシカス弾３.bmp",
      "media\\爆発.png", "media\\黒い煙.bmp", "media\\鉛筆削りカス.bmp"};
  const std::vector<std::string> tank = {
      "media\\ケシゴム戦車・斜め全体.bmp", "media\\ケシゴム戦車・本体.bmp",
      "media\\ケシゴム戦車・ウイング.bmp", "media\\ケシゴム戦車・キャタピラ後ろ.bmp",
      "media\\ケシゴム戦車・キャタピラ前.bmp", "media\\敵シャーペン.bmp",
      "media\\エンピツ削り.bmp", "media\\ケシゴム戦車・絵.bmp"};
  const std::vector<std::string> carrier = {
      "media\\航空母艦筆箱・仮.png", "media\\航空母艦筆箱・開①.png",
      "media\\航空母艦筆箱・開②.png", "media\\航空母艦筆箱・開③.png",
      "media\\航空母艦筆箱・開④.png", "media\\消しゴムノーマル.bmp",
      "media\\修正テープスカル.bmp", "media\\修正テープ.bmp", "media\\修正液.bmp",
      "media\\殺戮殲滅ケシゴム(本体).bmp"};
  const std::vector<std::string> hover = {
      "media\\黒板消しホバー戦車(本体).bmp", "media\\三角定規その１.bmp",
      "media\\三角定規その１透過.bmp", "media\\黒板消しホバー戦車(フタ).bmp",
      "media\\黒板消しホバー戦車(フタ2).bmp", "media\\エンピツ削り.bmp",
      "media\\ミニケシゴム.bmp", "media\\敵シャーペン.bmp"};
  const std::vector<std::string> jet = {
      "media\\音速ジェット鉛筆(主軸).bmp", "media\\音速ジェット鉛筆(上翼).bmp",
      "media\\音速ジェット鉛筆(下翼).bmp", "media\\音速ジェット鉛筆(上翼透過).bmp",
      "media\\音速ジェット鉛筆(下翼透過).bmp", "media\\敵シャーペン.bmp",
      "media\\代え芯ケース.bmp", "media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp",
      "media\\三角定規その１.bmp", "media\\音速三角定規その１透過.bmp"};
  const std::vector<std::string> lastBoss = {
      "media\\殺戮殲滅ケシゴム(本体).bmp", "media\\三角定規その１.bmp",
      "media\\三角定規その１透過.bmp", "media\\敵シャーペン.bmp", "media\\ミニケシゴム.bmp"};

  std::vector<Step> table;
  Step s10{"～Now Loading 10～",
           {"media\\ノック音.wav", "media\\shoothit.wav", "media\\撃破！！.wav",
            "media\\警告音.wav", "media\\バレッジコア登場！！！.wav", "media\\shoot003.wav",
            "media\\Vodezozurir２登場！.wav", "media\\追尾弾.wav", "media\\出撃カタパルト.wav",
            "media\\BOSSbang.wav", "media\\シュパ.wav", "media\\チャック・開.wav",
            "media\\チャック・閉.wav", "media\\missile.wav", "media\\Itemget.wav",
            "media\\エクステンド！！.wav", "media\\minibomb.wav", "media\\bigbang.mp3",
            "media\\バーン.mp3", "media\\文房具兵器陥落！.wav", "media\\ステージ名１.bmp",
            "media\\ステージ名２.bmp", "media\\ステージ名３.bmp", "media\\ステージ名４.bmp",
            "media\\ステージ名５.bmp", "media\\ステージ名６.bmp", "media\\フローリング.png",
            "media\\机(天板).png"}};
  table.push_back(s10);
  table.push_back({"～Now Loading 9～",
                   {Track("先鋒来襲-Stage1-.mp3"), Track("熱戦展開-BossBattle-.mp3")}});
  table.push_back({"～Now Loading 8～",
                   {Track("戦火の終わり-Ending-.mp3"), Track("快進撃-Stage4-.mp3")}});
  table.push_back({"～Now Loading 7～", {Track("航空母艦-HeavyBoss-.mp3")}});
  table.push_back({"～Now Loading 6～", {Track("地底防衛ライン.mp3")}});
  table.push_back({"～Now Loading 5～", {Track("殺戮殲滅鏖殺虐殺 -LastBoss-.mp3")}});
  table.push_back({"～Now Loading 4～", {Track("事始め-Title&Menu-.mp3")}});
  table.push_back({"～Now Loading 3～", {Track("大決戦-Stage5-.mp3")}});
  table.push_back({"～Now Loading 2～",
                   {Track("墜落-GameOver-.mp3"), Track("戦果 -Result&NameEntry-.mp3")}});
  Step s1{"～Now Loading 1～", {Track("飛行部隊.mp3")}};
  Append(s1.loads, enemies);
  Append(s1.loads, player);
  Append(s1.loads, bullets);
  Append(s1.loads, tank);
  Append(s1.loads, {"media\\背景・ノート2.png", "media\\背景・ノート3.png",
                    "media\\ステージ１背景。.png", "media\\ステージ１のマップ.png",
                    "media\\物差し戦闘機・上面全体.png", "media\\物差し戦闘機・上面全体スカル.png",
                    "media\\エンピツ削り.bmp", "media\\机・斜め(下面).png",
                    "media\\机・斜め(脚).bmp", "media\\机・斜め逆(下面).png",
                    "media\\机・斜め(脚)途中.bmp", "media\\机の脚.bmp"});
  Append(s1.loads, carrier);
  Append(s1.loads, {"media\\航空母艦筆箱・開④上.png", "media\\蛍光灯.bmp",
                    "media\\リノリウム.png", "media\\アラート.png", "media\\ステージ１！.bmp",
                    "media\\ステージ２！.bmp", "media\\ステージ３！.bmp"});
  table.push_back(s1);
  Step s0{"～Now Loading 0～",
          {"media\\ステージ４！.bmp", "media\\ステージ５！.bmp", "media\\ステージ６！.bmp",
           "media\\わーにんぐ.bmp", "media\\エクステンドだぜ！！！.bmp", "media\\たいとる絵.png",
           "media\\絵です.png", "media\\エンピツ削り.bmp", "media\\雲.png", "media\\煙.png",
           "media\\雲2.png", "media\\机の脚の影.bmp", "media\\机(正向).png",
           "media\\がめおべら.png", "media\\汚い床.bmp"}};
  Append(s0.loads, hover);
  Append(s0.loads, jet);
  Append(s0.loads, lastBoss);
  table.push_back(s0);
  table.push_back({"～Now Loading 0～",
                   {"media\\操作説明.png",
                    // the English variants, loaded whatever the language
                    "media\\en\\ステージ名１.bmp", "media\\en\\ステージ名２.bmp", "media\\en\\ステージ名３.bmp",
                    "media\\en\\ステージ名４.bmp", "media\\en\\ステージ名５.bmp", "media\\en\\ステージ名６.bmp",
                    "media\\en\\ステージ１！.bmp", "media\\en\\ステージ２！.bmp", "media\\en\\ステージ３！.bmp",
                    "media\\en\\ステージ４！.bmp", "media\\en\\ステージ５！.bmp", "media\\en\\ステージ６！.bmp",
                    "media\\en\\わーにんぐ.bmp", "media\\en\\エクステンドだぜ！！！.bmp", "media\\en\\たいとる絵.png",
                    "media\\en\\がめおべら.png", "media\\en\\操作説明.png"}});
  return table;
}

std::string TrimBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The path of a recorded load ("LoadSound <path> 3 -1", "LoadImage <path>",
// "LoadImageStrip <path> 5 1 5 80 80"), or "" for any other call.
std::string LoadedPath(const std::string& line) {
  for (const char* op : {"LoadImage ", "LoadImageStrip ", "LoadSound "}) {
    if (!StartsWith(line, op)) continue;
    std::string rest = line.substr(std::string(op).size());
    // Strip the numeric arguments that follow the path.
    if (StartsWith(line, "LoadImageStrip ")) {
      for (int i = 0; i < 5; ++i) rest = rest.substr(0, rest.rfind(' '));
    } else if (StartsWith(line, "LoadSound ")) {
      for (int i = 0; i < 2; ++i) rest = rest.substr(0, rest.rfind(' '));
    }
    return TrimBlanks(rest);
  }
  return "";
}

// Keeps the first occurrence of every path: one handle per file.
std::vector<std::string> FirstLoads(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& p : paths)
    if (seen.insert(p).second) out.push_back(p);
  return out;
}

// Runs the program with Escape held, so it ends at the title screen.
void RunToTitle() {
  shelltest::Script({{1, 0, {KEY_ESCAPE}}});
  EXPECT_EQ(StartUp(), 0);
}

TEST_F(ShellTest, StartUpAsksThenSetsUpThePlatformInOrder) {
  RunToTitle();
  const auto& log = headless::CallLog();
  std::vector<std::string> head(log.begin(), log.begin() + std::min<size_t>(log.size(), 10));
  EXPECT_EQ(head, (std::vector<std::string>{
                      "AskYesNo スクリーン設定 フルスクリーンモードで起動しますか？",
                      // the headless box answers No: a window
                      "SetWindowed 1", "SetWindowTitle Ｑｕｉｌｌｖａｎｅ ver.1.1",
                      "SetPlatformLog 0", "ShowMouseCursor 1", "AllowWindowResize 1 1",
                      // the player's settings (the defaults here) before anything opens
                      "SetGroupVolumes 10 8", "SetKeyBindings", "SetWindowScale 1",
                      "PlatformInit"}));
}

TEST_F(ShellTest, LoadingShowsElevenCountdownScreensWithTheirLoadsInOrder) {
  RunToTitle();
  const auto& log = headless::CallLog();

  // Each screen's text, then the paths loaded until the next screen.
  std::vector<Step> seen;
  size_t i = 0;
  for (; i < log.size(); ++i) {
    const std::string& line = log[i];
    if (StartsWith(line, "DrawText 350 450 ") && line.find("Now Loading") != std::string::npos) {
      std::string text = shelltest::DrawnText(line);
      // the first screen is drawn twice, before and after switching to the back buffer
      if (!seen.empty() && seen.back().screen == text && seen.back().loads.empty()) continue;
      seen.push_back({text, {}});
    } else if (!LoadedPath(line).empty() && !seen.empty()) {
      seen.back().loads.push_back(LoadedPath(line));
    } else if (StartsWith(line, "PlaySound ")) {
      break;  // the title track: loading is over
    }
  }

  const std::vector<Step> table = LoadingTable();
  ASSERT_EQ(seen.size(), table.size());
  // A path is loaded once into the catalogue; later listings reuse it (a
  // failed load may be retried, so repeats are dropped on both sides).
  std::set<std::string> loadedBefore, expectedBefore;
  for (size_t s = 0; s < table.size(); ++s) {
    SCOPED_TRACE(table[s].screen + " #" + std::to_string(s));
    EXPECT_EQ(seen[s].screen, table[s].screen);
    std::vector<std::string> got, want;
    for (const auto& p : FirstLoads(seen[s].loads))
      if (loadedBefore.insert(p).second) got.push_back(p);
    for (const auto& p : FirstLoads(table[s].loads))
      if (expectedBefore.insert(p).second) want.push_back(p);
    EXPECT_EQ(got, want);
  }
  // The title track starts right after the last load.
  EXPECT_TRUE(StartsWith(log[i], "PlaySound ") && shelltest::EndsWith(log[i], " 3 1")) << log[i];
}

TEST_F(ShellTest, CountdownScreensClearExceptWhereDrawnOverThePreviousOne) {
  RunToTitle();
  const auto& log = headless::CallLog();
  // For every countdown draw: was the screen cleared since the last Flip?
  std::vector<std::pair<std::string, bool>> screens;
  bool cleared = false;
  std::vector<std::string> head;
  for (const std::string& line : log) {
    if (StartsWith(line, "PlaySound ")) break;
    if (line == "ClearScreen") cleared = true;
    if (line == "Flip") cleared = false;
    if (StartsWith(line, "DrawText 350 450 ")) {
      screens.push_back({shelltest::DrawnText(line), cleared});
    }
    if (screens.size() <= 2 && (line == "DrawToBackBuffer -2" || line == "Flip" ||
                                StartsWith(line, "SetFontSize") || StartsWith(line, "DrawText")))
      head.push_back(line);
  }
  std::vector<std::pair<std::string, bool>> expected = {
      {"～Now Loading 10～", false}, {"～Now Loading 10～", false}, {"～Now Loading 9～", true},
      {"～Now Loading 8～", true},   {"～Now Loading 7～", true},   {"～Now Loading 6～", true},
      {"～Now Loading 5～", true},   {"～Now Loading 4～", true},   {"～Now Loading 3～", true},
      {"～Now Loading 2～", true},   {"～Now Loading 1～", true},   {"～Now Loading 0～", true},
      {"～Now Loading 0～", false}};
  EXPECT_EQ(screens, expected);

  // Screen 4 is drawn over the screen cleared after the last boss's track,
  // whose volume is lowered there.
  auto clear5 = std::find(log.begin(), log.end(), "SetSoundVolumeFine 8400 -1");
  ASSERT_NE(clear5, log.end());
  EXPECT_EQ(*(clear5 - 1), "ClearScreen");

  // The first screen: size 30, drawn, back buffer, drawn again, shown.
  ASSERT_GE(head.size(), 5u);
  EXPECT_EQ(head[0], "SetFontSize 30");
  EXPECT_TRUE(StartsWith(head[1], "DrawText 350 450 "));
  EXPECT_EQ(head[2], "DrawToBackBuffer -2");
  EXPECT_TRUE(StartsWith(head[3], "DrawText 350 450 "));
  EXPECT_EQ(head[4], "Flip");
}

TEST_F(ShellTest, SoundPathsWithTrailingBlanksLoadTheFilesWithout) {
  shelltest::MediaFolder media;
  media.AddSound("media\\文房具兵器陥落！.wav");
  media.AddSound("media\\slash01.wav");
  Restart(media.Root());

  RunToTitle();

  EXPECT_NE(AssetSound("media\\文房具兵器陥落！.wav"), -1);
  EXPECT_NE(AssetSound("media\\slash01.wav"), -1);
  EXPECT_NE(AssetSound("media\\文房具兵器陥落！.wav"), AssetSound("media\\slash01.wav"));
}

struct ExitCase {
  const char* name;
  shelltest::Hold last;  // what ends the program at poll 5
  int programEnd;
  size_t polls;
};

class ExitPathTest : public ShellTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitPathTest, EndsWithCodeZeroDrawingNothingMore) {
  const ExitCase& c = GetParam();
  shelltest::Script({{5}, c.last});

  EXPECT_EQ(StartUp(), 0);

  EXPECT_EQ(ProgramEnd, c.programEnd);
  const auto& log = headless::CallLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "PlatformEnd");
  EXPECT_EQ(shelltest::Count("PumpMessages"), c.polls);
  size_t lastPoll = shelltest::Find("PumpMessages").back();
  for (size_t i = lastPoll; i < log.size(); ++i)
    EXPECT_TRUE(log[i] == "PumpMessages" || StartsWith(log[i], "KeyDown ") ||
                log[i] == "PlatformEnd")
        << log[i];
}

INSTANTIATE_TEST_SUITE_P(
    Program, ExitPathTest,
    ::testing::Values(
        // Escape leaves the title; the menu's first check ends the program
        ExitCase{"Escape", {1, 0, {KEY_ESCAPE}}, PROGRAM_QUIT, 7},
        ExitCase{"WindowClosed", {1, 0, {}, true}, PROGRAM_WINDOW_CLOSED, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The close button clicked while a countdown screen shows: loading stops at
// once, nothing more is loaded or drawn, and the program ends without a poll.
class CloseWhileLoadingTest : public ShellTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    headless::SetFlipListener(nullptr);
    ShellTest::TearDown();
  }
};

TEST_P(CloseWhileLoadingTest, EndsTheProgramAtOnce) {
  const int clickAtFlip = GetParam();
  shelltest::Script({{1}});
  size_t logAtClick = 0;
  headless::SetFlipListener([&](int flips) {
    if (flips != clickAtFlip) return;
    headless::ClickCloseButton();
    logAtClick = headless::CallLog().size();
  });

  EXPECT_EQ(StartUp(), 0);

  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED);
  EXPECT_EQ(headless::PollCount(), 0);
  EXPECT_EQ(headless::FlipCount(), clickAtFlip);
  const auto& log = headless::CallLog();
  ASSERT_GT(logAtClick, 0u);
  EXPECT_EQ(std::vector<std::string>(log.begin() + logAtClick, log.end()),
            std::vector<std::string>{"PlatformEnd"});
  EXPECT_EQ(shelltest::Count("PlaySound "), 0u);
}

// The first countdown screen, one in the middle and the last (the twelfth
// flip: eleven screens, the last drawn twice).
INSTANTIATE_TEST_SUITE_P(Loading, CloseWhileLoadingTest, ::testing::Values(1, 6, 12));

TEST_F(ShellTest, LoadingTakesNoPollSoScriptedInputStartsAtTheTitle) {
  // A close scripted for the first poll would end loading at once if loading
  // polled; it ends the title screen instead, the first screen that polls.
  shelltest::Script({{1, 0, {}, true}});

  EXPECT_EQ(StartUp(), 0);

  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED);
  EXPECT_EQ(headless::PollCount(), 1);
  EXPECT_EQ(shelltest::Count("LoadImage media\\操作説明.png"), 1u);
}

TEST_F(ShellTest, TheTitleAndMenuTextsAreRenderedWhileLoadingNotInTheirFirstFrames) {
  const int Z = PAD_BUTTON1, D = PAD_DOWN, U = PAD_UP;
  std::vector<int> pads(55, 0);
  // Z on the title; every menu entry's description in turn; the stage select
  // and every row of it; then the window is closed.
  for (int pad : {Z, 0, D, 0, D, 0, D, 0, U, 0, Z, 0}) pads.push_back(pad);
  for (int row = 0; row < 11; ++row) pads.insert(pads.end(), {D, 0});
  // Strings held after loading (at the first poll) and at the last poll
  // (the platform's end lets them go).
  size_t afterLoading = 0, atTheEnd = 0;
  bool loaded = false;
  shelltest::Script(shelltest::Pads(pads, {1, 0, {}, true}), [&](int, headless::InputState&) {
    if (!loaded) afterLoading = qvp::TextStringsCached();
    loaded = true;
    atTheEnd = qvp::TextStringsCached();
  });

  EXPECT_EQ(StartUp(), 0);

  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED);
  EXPECT_EQ(ShownScreen, Screen::Select);
  EXPECT_GE(afterLoading, 30u);
  EXPECT_EQ(atTheEnd, afterLoading) << "a text rendered in the frame that first showed it";
}

TEST_F(ShellTest, PlaysThroughTitleMenuAndStageSelectIntoAPracticeGame) {
  const int Z = PAD_BUTTON1, D = PAD_DOWN;
  std::vector<int> pads(50, 0);
  // Z on the title; in the menu: down twice to the stage select, Z, down to
  // stage 1's boss, Z.
  for (int pad : {Z, 0, D, 0, D, 0, Z, 0, D, 0, Z}) pads.push_back(pad);
  int polls = 0;
  shelltest::Script(shelltest::Pads(pads, {1}), [&polls](int poll, headless::InputState& s) {
    polls = poll;
    // Escape once the boss practice has run a few frames.
    if (StageNo == 1 && PracticeTarget == 20001 && StageTime > 6545) s.keys[KEY_ESCAPE] = true;
    if (poll > 2000) s.closeWindow = true;  // a safety net only
  });
  StageNo = 0;
  PracticeTarget = 0;

  EXPECT_EQ(StartUp(), 0);

  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
  EXPECT_LT(polls, 100);
  EXPECT_EQ(StageNo, 1);
  EXPECT_EQ(PracticeTarget, 20001);
  EXPECT_GT(StageTime, 6545);
  EXPECT_EQ(headless::CallLog().back(), "PlatformEnd");
}

}  // namespace
