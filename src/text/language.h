// The language the game's screens speak: Japanese, the game's own, unless the
// player chose English (the settings screen, the settings file or --lang).
#pragma once

#include <string>

enum class Language { Japanese, English };

Language GameLanguage();
void SetGameLanguage(Language language);

// The text for the language being played: a screen passes both forms of each
// line, so a line and its translation stand side by side in the code.
const char* InLanguage(const char* japanese, const char* english);

// "ja" and "en", as the command line and the settings file spell them.
const char* LanguageCode(Language language);
bool ReadLanguageCode(const std::string& code, Language& language);
