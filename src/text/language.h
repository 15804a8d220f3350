// The language the game's screens speak: Japanese, the game's own, unless the
// player chose English (the settings screen, the settings file or --lang).
//
// Where the words live:
//   - a screen's texts stand in its own file, each Japanese line beside its
//     English one: InLanguage("…", "…") where a line is drawn once, a table
//     of Phrase rows where a screen keeps its lines in a table (the menu,
//     the stage select, the ending's story);
//   - a picture that carries words (the rules, the title, the game over, the
//     stage banners and name plates, the warning rows, the extend caption,
//     the ending's first and last pictures) has an English variant of the
//     same name in media/en/, drawn by the media generator. Both are loaded
//     at start-up, and the code that draws one keeps both handles and picks
//     with InLanguage at every draw, so the language may change while the
//     program runs without a lookup or an allocation in play.
#pragma once

#include <string>

#include "platform/platform.h"

enum class Language { Japanese, English };

Language GameLanguage();
void SetGameLanguage(Language language);

// The text for the language being played: a screen passes both forms of each
// line, so a line and its translation stand side by side in the code.
const char* InLanguage(const char* japanese, const char* english);

// The same choice between the handles of a picture and its English variant,
// or between the cells of two strips.
const ImageHandle& InLanguage(const ImageHandle& japanese, const ImageHandle& english);
const ImageHandle* InLanguage(const ImageHandle* japanese, const ImageHandle* english);

// One line of a screen's table in both languages.
struct Phrase {
  const char* japanese;
  const char* english;
  const char* Shown() const { return InLanguage(japanese, english); }
};

// "ja" and "en", as the command line and the settings file spell them.
const char* LanguageCode(Language language);
bool ReadLanguageCode(const std::string& code, Language& language);
