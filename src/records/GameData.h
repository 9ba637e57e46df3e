#pragma once
#include <cstdint>
#include <string>

#include "frame/GameEnums.h"

// The player's progress: the highest level unlocked per difficulty, and what follows from
// it (total score, title, the values reported to the leaderboards).
class GameData {
 public:
  static inline std::int32_t kCurrentLevel = 1;
  static inline std::int32_t kTotalMaxLevel = 1000000;
  static inline std::int32_t kAddScore_1 = 100;
  static inline std::int32_t kAddScore_2 = 110;
  static inline std::int32_t kAddScore_3 = 120;

  static void Init() {}
  static std::int32_t GetPlayerMaxLevel(GameDifficulty pGameDifficulty);
  static void SetPlayerMaxLevel(std::int32_t pNum, GameDifficulty pGameDifficulty);
  // SetPlayerMaxLevel that never lowers the stored record, whichever copy of the game wrote it.
  static void RaisePlayerMaxLevel(std::int32_t pNum, GameDifficulty pGameDifficulty);
  // GetPlayerMaxLevel after reading the store again: what another copy of the game won counts.
  static std::int32_t ReadPlayerMaxLevel(GameDifficulty pGameDifficulty);
  static std::int64_t GetPlayerScore();
  static std::string GetTitleByScore(std::int64_t pScore);
  static std::int64_t GetLevelScore(std::int32_t i);
  static std::string GetTitle(std::int32_t i);
  static void UploadPlayerScore();
  static void UploadLevel(std::int64_t pScore, GameDifficulty pGameDifficulty);

 private:
  static inline const std::string kMaxLevelKey = "MaxLevelKey";
  static std::string KeyOf(GameDifficulty pGameDifficulty);
};
