// The game in each language, through every screen: the start-up question,
// loading, the title, the records' tables, the menu with every entry's
// description, the rules, the stage select with every row, a stage 1 boss
// practice (its warning, a pause, the fight, the clear tally), the score
// screen, the name entry and its table, then the ending with its story and
// tally, the game over and the score screen again.
//
// Every text drawn is measured with the game's own font: in English none may
// hold a Japanese character, and in both languages each must fit the screen
// and the box it is drawn in. The pictures with words must be the chosen
// language's: never the other's.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "replay/game_movie.h"
#include "replay/movie_files.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "shell/records_file.h"
#include "shell_test_support.h"
#include "shell/shown_screen.h"
#include "shell/startup.h"
#include "support/headless_fixture.h"
#include "text/language.h"

namespace {

namespace fs = std::filesystem;
using shelltest::DrawnText;
using shelltest::StartsWith;

// Japanese in a drawn text: CJK punctuation and the ideographic space,
// kana, the ideographs, and the full-width forms.
bool HoldsJapanese(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < text.size(); ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    i += static_cast<size_t>(n);
  }
  return false;
}

TEST(LanguageCheck, TellsJapaneseFromEnglish) {
  const struct {
    const char* text;
    bool japanese;
  } cases[] = {{"Stage 1: Boss  ~ Eraser Tank ~", false}, {"Item×Time÷(Damage+1)÷10", false},
               {"ステージ１", true},  {"一時停止", true},  {"ＳＴＡＧＥ", true},
               {"　　Clear bonus", true}, {"～Now Loading 0～", true}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(HoldsJapanese(c.text), c.japanese) << c.text;
}

// One drawn text and where it was drawn.
struct Drawn {
  Screen screen;
  int size;
  int x, y;
  std::string text;
  std::string call;
};

// The right edge of the box a text belongs in (the screen's unless a box is
// drawn for it): the loading notice's black band, the clear tally's window,
// the boss battle's top line and the ending over the play field.
int RightEdge(const Drawn& d) {
  if ((d.screen == Screen::Menu || d.screen == Screen::Select) && d.x == 10 && d.y >= 410) return 500;
  if (d.screen == Screen::Game && d.x >= 80 && d.y >= 80 && d.y < 410) return 500;
  if (d.screen == Screen::Game && d.y < 10) return 530;
  if (d.screen == Screen::Ending && d.y < 410) return 530;
  return 640;
}

// The pictures with words, Japanese and English.
struct WordPictures {
  std::vector<std::string> japanese, english;
};

WordPictures PicturesWithWords() {
  WordPictures p;
  for (const char* name :
       {"ステージ名１.bmp", "ステージ名２.bmp", "ステージ名３.bmp", "ステージ名４.bmp", "ステージ名５.bmp",
        "ステージ名６.bmp", "ステージ１！.bmp", "ステージ２！.bmp", "ステージ３！.bmp", "ステージ４！.bmp",
        "ステージ５！.bmp", "ステージ６！.bmp", "たいとる絵.png", "操作説明.png", "がめおべら.png",
        "エンディング１.bmp", "エンディング４.bmp"}) {
    p.japanese.push_back(std::string("media\\") + name);
    p.english.push_back(std::string("media\\en\\") + name);
  }
  return p;
}

// The handles of the named pictures and strips' cells as the catalogue holds them now.
std::set<int> HandlesOf(const std::vector<std::string>& pictures, const std::vector<std::string>& strips,
                        int cells) {
  std::set<int> handles;
  for (const std::string& p : pictures)
    if (AssetImage(p.c_str()) >= 0) handles.insert(AssetImage(p.c_str()));
  for (const std::string& s : strips)
    for (int i = 0; i < cells; ++i)
      if (AssetStrip(s.c_str())[i] >= 0) handles.insert(AssetStrip(s.c_str())[i]);
  return handles;
}

// The picture handle of a recorded DrawImage or DrawImageRotated, or -1.
int DrawnPicture(const std::string& call) {
  int x, y, image, transparent, mirror;
  double scale, angle;
  if (std::sscanf(call.c_str(), "DrawImage %d %d %d %d", &x, &y, &image, &transparent) == 4) return image;
  if (std::sscanf(call.c_str(), "DrawImageRotated %d %d %lf %lf %d %d %d", &x, &y, &scale, &angle, &image,
                  &transparent, &mirror) == 7)
    return image;
  return -1;
}

// The player for this run: every screen visited once, in the order above.
class Visitor {
 public:
  void Poll(headless::InputState& s) {
    s = headless::InputState{};
    if (ShownScreen != screen_) {
      screen_ = ShownScreen;
      polls_ = 0;
      if (screen_ == Screen::Menu) ++menuVisits_;
    }
    ++polls_;
    const bool even = polls_ % 2 == 0;
    switch (screen_) {
      case Screen::Title:
        if (gameSeen_) s.closeWindow = true;  // back at the title: the run is over
        else if (!tablesSeen_) s.pad = polls_ > 70 && even ? PAD_BUTTON2 : 0;
        else s.pad = polls_ > 70 && even ? PAD_BUTTON1 : 0;
        break;
      case Screen::Records:
        tablesSeen_ = true;
        // From the title X steps back; after the name entry Z goes on.
        s.pad = polls_ > 5 && even ? (nameEntered_ ? PAD_BUTTON1 : PAD_BUTTON2) : 0;
        break;
      case Screen::Menu:
        s.pad = MenuPad();
        break;
      case Screen::Rules:
        s.pad = polls_ == 30 ? PAD_BUTTON1 : 0;
        break;
      case Screen::Select:
        // Down over every row to the way back, up to the first boss, Z.
        if (polls_ % 10 == 0 && polls_ <= 110) s.pad = PAD_DOWN;
        else if (polls_ % 10 == 0 && polls_ <= 210) s.pad = PAD_UP;
        else if (polls_ == 220) s.pad = PAD_BUTTON1;
        break;
      case Screen::Game:
        gameSeen_ = true;
        s.pad = play::StageBot();
        if (!paused_ && polls_ == 150) s.keys[KEY_SPACE] = true;
        break;
      case Screen::Pause:
        paused_ = true;
        s.keys[KEY_SPACE] = polls_ > 40;
        break;
      case Screen::Score:
        s.pad = PAD_BUTTON1;
        break;
      case Screen::NameEntry:
        nameEntered_ = true;
        s.pad = polls_ > 3 && even ? PAD_BUTTON1 : 0;  // the offered name
        break;
      default:
        break;
    }
    if (headless::FlipCount() > 40000) s.closeWindow = true;  // a safety net only
  }

 private:
  // First visit: every entry's description, then the rules; second: on to
  // the stage select.
  int MenuPad() const {
    if (menuVisits_ == 1) {
      switch (polls_) {
        case 10: case 20: case 30: return PAD_DOWN;
        case 40: case 50: return PAD_UP;
        case 60: return PAD_BUTTON1;
        default: return 0;
      }
    }
    if (polls_ == 10) return PAD_DOWN;
    return polls_ == 20 ? PAD_BUTTON1 : 0;
  }

  Screen screen_ = Screen::Loading;
  int polls_ = 0, menuVisits_ = 0;
  bool tablesSeen_ = false, gameSeen_ = false, paused_ = false, nameEntered_ = false;
};

class LanguageScreensTest : public HeadlessTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    home_ = fs::temp_directory_path() / ("qv-language-" + std::string(LanguageCode(GetParam())));
    fs::remove_all(home_);
    SetGameLanguage(GetParam());
  }
  void TearDown() override {
    SetGameLanguage(Language::Japanese);
    records::KeepRecordsIn("");
    replay::KeepMoviesIn("");
    headless::SetCallListener(nullptr);
    headless::SetInputSource(nullptr);
    HeadlessTest::TearDown();
    fs::remove_all(home_);
  }

  // Records every drawn text, picture and question with the screen it was drawn on.
  void Listen() {
    headless::SetCallListener([this](const std::string& call) {
      if (StartsWith(call, "SetFontSize ")) size_ = std::stoi(call.substr(12));
      if (StartsWith(call, "AskYesNo ") || StartsWith(call, "SetWindowTitle ")) asked_.push_back(call);
      const int picture = DrawnPicture(call);
      if (picture >= 0) pictures_[picture].insert(ShownScreen);
      if (!StartsWith(call, "DrawText")) return;
      Drawn d{ShownScreen, size_, 0, 0, DrawnText(call), call};
      std::sscanf(call.c_str(), "%*s %d %d", &d.x, &d.y);
      drawn_.push_back(d);
    });
  }

  fs::path home_;
  int size_ = 16;
  std::vector<Drawn> drawn_;
  std::vector<std::string> asked_;
  std::map<int, std::set<Screen>> pictures_;
};

TEST_P(LanguageScreensTest, EveryScreenSpeaksTheLanguageAndEveryTextFitsItsPlace) {
  ASSERT_TRUE(fs::is_directory(QV_TEST_MEDIA_DIR)) << QV_TEST_MEDIA_DIR;
  const bool english = GetParam() == Language::English;
  const WordPictures words = PicturesWithWords();
  const std::vector<std::string> stripsJa = {"media\\わーにんぐ.bmp", "media\\エクステンドだぜ！！！.bmp"};
  const std::vector<std::string> stripsEn = {"media\\en\\わーにんぐ.bmp", "media\\en\\エクステンドだぜ！！！.bmp"};
  std::set<int> shown, other;  // handles of the chosen language's word pictures, and of the other's
  auto collectHandles = [&] {
    for (int h : HandlesOf(english ? words.english : words.japanese, english ? stripsEn : stripsJa, 2))
      shown.insert(h);
    for (int h : HandlesOf(english ? words.japanese : words.english, english ? stripsJa : stripsEn, 2))
      other.insert(h);
  };

  // The program's own flow, records and movies kept as the game keeps them.
  headless::Config config;
  config.recordCalls = false;
  config.drawPixels = false;  // the texts and their sizes are the same; no pixel is read
  StartWithGeneratedMedia(config);
  play::ResetProgramState();
  records::KeepRecordsIn(records::DefaultFolder(home_.c_str(), nullptr));
  replay::KeepMoviesIn(replay::DefaultReplayFolder(home_.c_str(), nullptr));
  Visitor visitor;
  headless::SetInputSource([&visitor](int, headless::InputState& s) { visitor.Poll(s); });
  Listen();
  ASSERT_EQ(StartUp(nullptr, ScreenChoice::Ask), 0);
  collectHandles();
  std::set<Screen> visited;
  for (const Drawn& d : drawn_) visited.insert(d.screen);

  // The ending, its game over and the score screen, in a program of its own.
  records::KeepRecordsIn("");
  replay::KeepMoviesIn("");
  StartWithGeneratedMedia(config);
  play::ResetProgramState();
  LoadAllAssets();
  headless::SetInputSource([](int, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = ShownScreen == Screen::Score ? PAD_BUTTON1 : 0;
    if (headless::FlipCount() > 10000) s.closeWindow = true;  // a safety net only
  });
  Listen();
  StageNo = 7;
  StageTime = 0;
  PracticeTarget = 0;
  RunGame();
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  collectHandles();
  for (const Drawn& d : drawn_) visited.insert(d.screen);
  for (const auto& [picture, screens] : pictures_) visited.insert(screens.begin(), screens.end());

  // Every screen was reached (the game over draws a picture and no text).
  for (Screen s : {Screen::Loading, Screen::Title, Screen::Records, Screen::Menu, Screen::Rules, Screen::Select,
                   Screen::Game, Screen::Pause, Screen::Score, Screen::NameEntry, Screen::Ending, Screen::GameOver})
    EXPECT_TRUE(visited.count(s)) << "never reached " << ScreenName(s);

  // The start-up question and the window's title.
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_TRUE(StartsWith(asked_[0], "AskYesNo ")) << asked_[0];
  for (const std::string& call : asked_) EXPECT_FALSE(english && HoldsJapanese(call)) << call;

  // Every text on the screen: the language's own, inside the screen and its
  // box. Each text is told once for each place it was drawn at.
  std::set<std::string> seen;
  size_t measured = 0;
  for (const Drawn& d : drawn_) {
    if (d.text.find_first_not_of('-') == std::string::npos) continue;  // the menu's cursor bar runs off on purpose
    if (d.y >= 480 || d.y + d.size <= 0) continue;  // the ending's story before it rises in and after it has gone
    const std::string where = std::string(ScreenName(d.screen)) + " at size " + std::to_string(d.size) + ", x " +
                              std::to_string(d.x) + ": " + d.text;
    if (!seen.insert(where).second) continue;
    EXPECT_FALSE(english && HoldsJapanese(d.text)) << where;
    const int width = headless::TextWidth(d.size, d.text.c_str());
    ASSERT_GE(width, 0) << "no font to measure with";
    ++measured;
    EXPECT_GE(d.x, 0) << where;
    EXPECT_LE(d.x + width, RightEdge(d)) << where;
  }
  EXPECT_GT(measured, 100u);

  // The pictures with words: the chosen language's, never the other's.
  for (const auto& [picture, screens] : pictures_)
    EXPECT_FALSE(other.count(picture)) << "picture " << picture << " of the other language drawn on "
                                       << ScreenName(*screens.begin());
  std::set<int> drawnWords;
  for (const auto& [picture, screens] : pictures_)
    if (shown.count(picture)) drawnWords.insert(picture);
  // Title, rules, stage 1's plate and banner, a warning row, the game over
  // and the ending's two pictures with words.
  EXPECT_GE(drawnWords.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensTest, ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

}  // namespace
