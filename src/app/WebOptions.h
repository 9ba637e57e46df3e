#pragma once
#include <string>
#include <vector>

#include "app/AppOptions.h"

// What a browser page tells the game at start-up, turned into the command line's options: the
// address's query parameters (the options' names without the dashes) and the browser's
// preferred languages.
class WebOptions {
 public:
  // Applies "seed=5&play=1:1&developer=1" to pOptions, one parameter at a time, each through
  // ParseAppOptions. A parameter that is not an option, has no meaning in a page (files,
  // windows, headless runs) or has a bad value leaves pOptions as it was and adds a one-line
  // message to the list returned. Flags take no value, or 1/true/yes, or 0/false/no.
  static std::vector<std::string> ApplyQuery(const std::string& pQuery, AppOptions& pOptions);
  // The system language for the browser's navigator.languages, most preferred first
  // ("zh-Hant-HK", "zh-CN", "en-US"); English when there is none.
  static std::string LanguageFromBrowser(const std::vector<std::string>& pTags);
  // The data packs a page loads for a system language before the menu: the assets every player
  // needs there, the menu's pictures in the player's language and the menu's cut of the font of
  // the script the game shows.
  static std::vector<std::string> PacksFor(const std::string& pLanguage);
  // The packs that follow while the menu is on screen: the word lists, the level's pictures,
  // those in the player's language, the script's whole font, the house advert's picture where
  // adverts show (pAdverts), the sounds, then the idioms' meanings and the music.
  static std::vector<std::string> LevelPacksFor(const std::string& pLanguage, bool pAdverts);
  // The language tag of what the page shows for a system language, for the page's html lang:
  // "zh-Hans", "zh-Hant", or "en" where the game shows English pictures.
  static std::string PageLanguage(const std::string& pLanguage);
  // "%E6%88%90+x" decoded; a broken escape is kept as it is.
  static std::string DecodeComponent(const std::string& pText);
};
