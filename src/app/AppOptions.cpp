#include "app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace {
bool ParseLong(const std::string& pText, long& pOut) {
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
  return ec == std::errc() && ptr == end && !pText.empty();
}

bool ParseFloat(const std::string& pText, float& pOut) {
  char* end = nullptr;
  pOut = std::strtof(pText.c_str(), &end);
  return !pText.empty() && end == pText.c_str() + pText.size();
}

bool ParseScreen(const std::string& pText, int& pWidth, int& pHeight) {
  size_t x = pText.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!ParseLong(pText.substr(0, x), w) || !ParseLong(pText.substr(x + 1), h)) return false;
  if (w < 100 || h < 100 || w > 8192 || h > 8192) return false;
  pWidth = static_cast<int>(w);
  pHeight = static_cast<int>(h);
  return true;
}

bool ParsePlay(const std::string& pText, int& pDifficulty, int& pLevel) {
  size_t colon = pText.find(':');
  if (colon == std::string::npos) return false;
  long d = 0, l = 0;
  if (!ParseLong(pText.substr(0, colon), d) || !ParseLong(pText.substr(colon + 1), l)) return false;
  if (d < 1 || d > 3 || l < 1 || l > 1000000) return false;
  pDifficulty = static_cast<int>(d);
  pLevel = static_cast<int>(l);
  return true;
}
}  // namespace

std::string AppHelpText() {
  return "Usage: idiom-hunt [options]\n"
         "成语寻宝 (Idiom Hunt): find the four-character idioms hidden in the board.\n\n"
         "  --screen WxH         the phone's pixel size (default 1080x1920)\n"
         "  --window-scale F     window size as a factor of the phone's size (default: fit the desktop)\n"
         "  --lang NAME          system language: ChineseSimplified, ChineseTraditional, Chinese, English,\n"
         "                       Japanese, Korean, Russian, Vietnamese, ... (default: from the locale)\n"
         "  --data-dir DIR       where progress is stored (default $XDG_DATA_HOME/idiom-hunt)\n"
         "  --seed N             seed of the random generator, for reproducible boards\n"
         "  --network MODE       auto, online or offline: what the reachability check reports\n"
         "  --headless           no window and no sound card: fixed 1/60 s frames\n"
         "  --frames N           stop after N frames\n"
         "  --screenshot FILE    save a PNG of the last frame\n"
         "  --touch-script FILE  replay touch reports, one a line: FRAME PHASE X Y, with FRAME counted\n"
         "                       from 0 (the first frame), PHASE down, move or up, X and Y in screen\n"
         "                       pixels from the bottom left; blank lines and # comments are skipped\n"
         "  --dump-state FILE    after the last frame write the level as JSON: state, difficulty, level,\n"
         "                       lives, grid[x][y], targets ({word, cells [[x, y], ...]}), found, slots,\n"
         "                       time, win\n"
         "  --autoplay N         a bot plays N levels through the screens with touches only and checks\n"
         "                       the game after every frame; prints a summary, or the first broken\n"
         "                       rule and exits 1 (use a fresh --data-dir)\n"
         "  --play D:L           start in a level without the menu: difficulty D (1 = 6x6, 2 = 7x7,\n"
         "                       3 = 8x8) and level L (1 or more)\n"
         "  --ad-delay SECONDS   how long the house advert takes to load (default 1)\n"
         "  --ad-fail CODE       make every advert load fail with this error code\n"
         "  --native-message MSG a message from the phone's native side, e.g. \"A:TW\" (the player's\n"
         "                       country); repeatable, delivered after start-up\n"
         "  --developer          show the developer button in the menu\n"
         "  --verbose            print the debug log\n"
         "  --help, --version\n";
}

std::string LanguageFromLocale(const std::string& pLocale) {
  std::string l = pLocale.substr(0, pLocale.find_first_of(".@"));
  if (l == "zh_TW" || l == "zh_HK" || l == "zh_MO" || l.find("Hant") != std::string::npos) return "ChineseTraditional";
  if (l == "zh_CN" || l == "zh_SG" || l.find("Hans") != std::string::npos) return "ChineseSimplified";
  std::string lang = l.substr(0, l.find('_'));
  if (lang == "zh") return "Chinese";
  if (lang == "ja") return "Japanese";
  if (lang == "ko") return "Korean";
  if (lang == "ru") return "Russian";
  if (lang == "vi") return "Vietnamese";
  if (lang == "fr") return "French";
  if (lang == "de") return "German";
  if (lang == "es") return "Spanish";
  return "English";
}

bool ParseAppOptions(const std::vector<std::string>& pArgs, AppOptions& pOptions, std::string& pError) {
  for (size_t i = 0; i < pArgs.size(); ++i) {
    const std::string& arg = pArgs[i];
    auto value = [&](std::string& pOut) {
      if (i + 1 >= pArgs.size()) {
        pError = arg + " needs a value";
        return false;
      }
      pOut = pArgs[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      pOptions.mHelp = true;
    } else if (arg == "--version") {
      pOptions.mVersion = true;
    } else if (arg == "--headless") {
      pOptions.mHeadless = true;
    } else if (arg == "--developer") {
      pOptions.mDeveloper = true;
    } else if (arg == "--verbose") {
      pOptions.mVerbose = true;
    } else if (arg == "--screen") {
      if (!value(v)) return false;
      if (!ParseScreen(v, pOptions.mScreenWidth, pOptions.mScreenHeight)) {
        pError = "--screen wants WIDTHxHEIGHT in pixels (100 to 8192), not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--window-scale") {
      if (!value(v)) return false;
      if (!ParseFloat(v, pOptions.mWindowScale) || pOptions.mWindowScale <= 0.05f || pOptions.mWindowScale > 4.0f) {
        pError = "--window-scale wants a number above 0.05 and at most 4, not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--lang") {
      if (!value(pOptions.mLanguage)) return false;
      if (pOptions.mLanguage.empty()) {
        pError = "--lang wants a language name";
        return false;
      }
    } else if (arg == "--data-dir") {
      if (!value(pOptions.mDataDir)) return false;
      if (pOptions.mDataDir.empty()) {
        pError = "--data-dir wants a directory";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      long seed = 0;
      if (!ParseLong(v, seed) || seed < 0) {
        pError = "--seed wants a whole number of 0 or more, not \"" + v + "\"";
        return false;
      }
      pOptions.mSeed = static_cast<std::uint64_t>(seed);
    } else if (arg == "--network") {
      if (!value(pOptions.mNetwork)) return false;
      if (pOptions.mNetwork != "auto" && pOptions.mNetwork != "online" && pOptions.mNetwork != "offline") {
        pError = "--network wants auto, online or offline, not \"" + pOptions.mNetwork + "\"";
        return false;
      }
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      long frames = 0;
      if (!ParseLong(v, frames) || frames < 1) {
        pError = "--frames wants a whole number of 1 or more, not \"" + v + "\"";
        return false;
      }
      pOptions.mFrames = frames;
    } else if (arg == "--screenshot") {
      if (!value(pOptions.mScreenshot)) return false;
      if (pOptions.mScreenshot.empty()) {
        pError = "--screenshot wants a file name";
        return false;
      }
    } else if (arg == "--touch-script") {
      if (!value(pOptions.mTouchScript)) return false;
      if (pOptions.mTouchScript.empty()) {
        pError = "--touch-script wants a file name";
        return false;
      }
    } else if (arg == "--dump-state") {
      if (!value(pOptions.mDumpState)) return false;
      if (pOptions.mDumpState.empty()) {
        pError = "--dump-state wants a file name";
        return false;
      }
    } else if (arg == "--autoplay") {
      if (!value(v)) return false;
      long levels = 0;
      if (!ParseLong(v, levels) || levels < 1 || levels > 100000000) {
        pError = "--autoplay wants a number of levels from 1 to 100000000, not \"" + v + "\"";
        return false;
      }
      pOptions.mAutoplay = levels;
    } else if (arg == "--play") {
      if (!value(v)) return false;
      int difficulty = 0;
      if (!ParsePlay(v, difficulty, pOptions.mPlayLevel)) {
        pError = "--play wants D:L, difficulty 1 to 3 and level 1 or more, not \"" + v + "\"";
        return false;
      }
      pOptions.mPlayDifficulty = difficulty;
    } else if (arg == "--ad-delay") {
      if (!value(v)) return false;
      if (!ParseFloat(v, pOptions.mAdDelay) || !(pOptions.mAdDelay >= 0.0f && pOptions.mAdDelay <= 600.0f)) {
        pError = "--ad-delay wants seconds from 0 to 600, not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--ad-fail") {
      if (!value(v)) return false;
      long code = 0;
      if (!ParseLong(v, code) || code < 0 || code > 1000000) {
        pError = "--ad-fail wants an error code from 0 to 1000000, not \"" + v + "\"";
        return false;
      }
      pOptions.mAdFailCode = static_cast<int>(code);
    } else if (arg == "--native-message") {
      if (!value(v)) return false;
      pOptions.mNativeMessages.push_back(v);
    } else {
      pError = "unknown option \"" + arg + "\" (see --help)";
      return false;
    }
  }
  return true;
}
