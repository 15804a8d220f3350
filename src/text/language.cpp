/*
 * Keeps the chosen language in one variable, Japanese until SetGameLanguage changes it. Each
 * InLanguage overload reads it at the moment it is called, so a change shows from the next draw
 * on. LanguageCode and ReadLanguageCode convert to and from the "ja" and "en" spellings.
 */
#include "text/language.h"

namespace {
Language chosenLanguage = Language::Japanese;
}  // namespace

Language GameLanguage() { return chosenLanguage; }

void SetGameLanguage(Language language) { chosenLanguage = language; }

const char* InLanguage(const char* japanese, const char* english) {
  return chosenLanguage == Language::English ? english : japanese;
}

const ImageHandle& InLanguage(const ImageHandle& japanese, const ImageHandle& english) {
  return chosenLanguage == Language::English ? english : japanese;
}

const ImageHandle* InLanguage(const ImageHandle* japanese, const ImageHandle* english) {
  return chosenLanguage == Language::English ? english : japanese;
}

// Any value other than English gives "ja".
const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

bool ReadLanguageCode(const std::string& code, Language& language) {
  if (code == "ja") {
    language = Language::Japanese;
    return true;
  }
  if (code == "en") {
    language = Language::English;
    return true;
  }
  // An unknown code returns false and leaves the language as it was.
  return false;
}
