// The words of the lettered screen pictures in both languages: the Japanese
// pictures under their own names, the English ones in en/. The media tests
// read them too.
#pragma once

namespace mediagen {

// The language a lettered picture is drawn in.
enum class Lang { Japanese, English };

// One wording in both languages.
struct Words {
  const char* japanese;
  const char* english;
  const char* In(Lang lang) const { return lang == Lang::English ? english : japanese; }
};

inline constexpr Words kStageNames[6] = {{"先鋒来襲", "VANGUARD RAID"},   {"飛行部隊", "AIR SQUADRON"},
                                         {"地底防衛線", "UNDERGROUND LINE"}, {"快進撃", "ONSLAUGHT"},
                                         {"大決戦", "DECISIVE BATTLE"},      {"最終決戦", "FINAL SHOWDOWN"}};

inline constexpr Words kTitleSubtitle = {"～ 文房具大戦争 ～", "― The Great Stationery War ―"};

// Shown after every game, a lost one and a cleared one alike (the ending
// hands its last ship over to the game over), so the words tell of the
// battle's end and not of the ship's fall.
inline constexpr Words kGameOverWords = {"今回の戦いは、ここまで……", "And so the battle ends here..."};

inline constexpr Words kWarningRows[3] = {{"巨大文房具兵器　急速接近中", "GIANT STATIONERY WEAPON CLOSING IN"},
                                          {"W A R N I N G !!", "W A R N I N G !!"},
                                          {"全機、迎撃態勢をとれ！", "ALL UNITS, PREPARE TO INTERCEPT!"}};

inline constexpr Words kExtendWords = {"エクステンド！！", "EXTEND!!"};

}  // namespace mediagen
