#pragma once
#include <cstdint>

// The game's shared enumerations, apart from the state and helpers of GameDefine, so that a
// file which only names a state, a language or a difficulty need not include them.

enum class GameState : std::int32_t { kInMenu = 0, kInGamePlay = 1, kInGamePause = 2, kGameWillOver = 3, kInGameOver = 4 };

enum class GameLauguage : std::int32_t {
  kEnglish = 0,
  kChineseSimplified = 1,
  kChineseTraditional = 2,
  kJapan = 3,
  kRussia = 4,
  kKorea = 5,
  kVietnam = 6,
};

enum class GameDifficulty : std::int32_t { kSimply = 1, kMedium = 2, kHard = 3 };

// Screen classes by height ÷ width; they set layout margins and scales.
enum class PhoneType : std::int32_t { kIPad = 0, kIPad_1443 = 1, kIPhone = 2, kIPhoneX = 3 };
