// The system's language, from SDL's preferred locales: the environment's
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG on Linux, the user's languages on
// Windows, navigator.language on the web.
#include <SDL.h>

#include <cstring>

#include "platform/settings.h"

std::string SystemLanguage() {
  std::string language = kLanguageEnglish;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales && locales[0].language && std::strcmp(locales[0].language, "ja") == 0)
    language = kLanguageJapanese;
  SDL_free(locales);
  return language;
}
