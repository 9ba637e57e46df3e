#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the command line of idiom-hunt asks for.
struct AppOptions {
  int mScreenWidth = 1080;
  int mScreenHeight = 1920;
  float mWindowScale = 0.0f;  // 0: fit the desktop
  std::string mLanguage;      // empty: from the environment (LanguageFromEnvironment)
  std::string mDataDir;       // empty: the user's data directory
  std::optional<std::uint64_t> mSeed;
  std::string mNetwork = "auto";  // auto, online, offline
  bool mHeadless = false;
  std::optional<long> mFrames;
  std::string mScreenshot;
  std::string mTouchScript;  // --touch-script FILE: touch reports to replay, one a line
  std::string mDumpState;    // --dump-state FILE: the level's state as JSON after the last frame
  std::optional<long> mAutoplay;  // --autoplay N: a bot plays N levels, checking the game every frame
  // --play D:L: start in the game scene at difficulty D (1 to 3) and level L, skipping the menu.
  std::optional<int> mPlayDifficulty;
  int mPlayLevel = 1;
  std::string mAdverts;            // --adverts none|house; empty: the build's advert network
  float mAdDelay = 1.0f;           // seconds a house advert takes to load
  std::optional<int> mAdFailCode;  // every advert load fails with this code
  std::vector<std::string> mNativeMessages;  // delivered to the native bridge after start-up
  bool mDeveloper = false;
  bool mVerbose = false;
  // The headless backend keeps a list of every sound call for tests to read; a bot's run of
  // thousands of levels keeps none, so its memory stays flat. Not a command-line option.
  bool mRecordSoundCalls = false;
  // The store page of the rating prompt in place of the build's (tests and the gallery, which
  // show the prompt in a build without a store). Not a command-line option: a link could
  // otherwise make the game send its players anywhere.
  std::optional<std::string> mStoreLink;
  bool mHelp = false;
  bool mVersion = false;
};

// Parses argv (or any part of it: one option with its value parses alone). On a bad option or
// value returns false with a one-line message in pError and leaves pOptions as it was.
bool ParseAppOptions(const std::vector<std::string>& pArgs, AppOptions& pOptions, std::string& pError);
// One option read alone, by its name with the dashes ("--seed") and its value (empty for a flag),
// without the command line's parser: false with a one-line message in pError, pOptions untouched.
bool ParseOneAppOption(const std::string& pName, const std::string& pValue, AppOptions& pOptions, std::string& pError);
// What the command line's parser needs of each option of the table.
struct AppOptionName {
  std::string mName;   // "--seed"
  std::string mShort;  // "-h", or empty
  bool mTakesValue;
  bool mRepeatable;
};
std::vector<AppOptionName> AppOptionNames();
// Applies one value of the option named pName ("" for a flag) to pOptions; returns why the value
// is refused ("wants ..."), or an empty string.
std::string ApplyAppOption(const std::string& pName, const std::string& pValue, AppOptions& pOptions);
// Why pValue is refused as the value of pName ("wants ..., not \"x\""), or an empty string.
std::string RefusalOfAppOptionValue(const std::string& pName, const std::string& pValue);
// "unknown option \"--x\" (see --help)".
std::string UnknownAppOption(const std::string& pName);
// The --help text, the README's table of options and the manual page's list of options (roff),
// all made from the table the parser uses.
std::string AppHelpText();
std::string AppOptionsMarkdown();
std::string AppOptionsManPage();
// The system language name for a POSIX locale such as "zh_CN.UTF-8".
std::string LanguageFromLocale(const std::string& pLocale);
// The system language name from the environment as gettext reads it: the first entry of
// LANGUAGE (a list of locales by preference), then LC_ALL, LC_MESSAGES and LANG. LANGUAGE
// counts only under a locale other than C, as gettext has it; with nothing set, English.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& pGetenv);
// Numbers read as the options read them: plain decimals (an optional minus sign, digits and,
// for the second, a point and digits) from pMin to pMax; false for anything else.
bool ParseOptionWhole(const std::string& pText, long long pMin, long long pMax, long long& pOut);
bool ParseOptionNumber(const std::string& pText, double pMin, double pMax, double& pOut);
