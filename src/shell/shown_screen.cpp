/*
 * Keeps the screen last entered, starting at Loading, and maps each Screen to the lowercase name
 * the runner prints. A value outside the enum gives "?".
 */
#include "shell/shown_screen.h"

Screen ShownScreen = Screen::Loading;

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::Loading: return "loading";
    case Screen::Title: return "title";
    case Screen::Menu: return "menu";
    case Screen::Rules: return "rules";
    case Screen::Select: return "select";
    case Screen::Game: return "game";
    case Screen::Pause: return "pause";
    case Screen::GameOver: return "gameover";
    case Screen::Score: return "score";
    case Screen::Ending: return "ending";
    case Screen::NameEntry: return "names";
    case Screen::Records: return "records";
    case Screen::Settings: return "settings";
  }
  return "?";
}
