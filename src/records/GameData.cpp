/*
 * Turns one stored number per difficulty, the highest level unlocked, into the total score, the
 * title and the leaderboard reports. Writes are clamped before they reach the store and reads are
 * clamped again, so the score is built from levels between 1 and kTotalMaxLevel. Nothing is cached
 * here: each score is worked out from the records anew.
 */
#include "records/GameData.h"

#include <algorithm>

#include "frame/GameDefine.h"
#include "platform/ProcessState.h"
#include "services/ZebSocial.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] { GameData::kCurrentLevel = 1; });
}  // namespace

std::string GameData::KeyOf(GameDifficulty pGameDifficulty) {
  switch (pGameDifficulty) {
    case GameDifficulty::kSimply: return "kSimply" + kMaxLevelKey;
    case GameDifficulty::kMedium: return "kMedium" + kMaxLevelKey;
    case GameDifficulty::kHard: return "kHard" + kMaxLevelKey;
  }
  // A value outside the enum still gets a key of its own, made from its number.
  return std::to_string(static_cast<int>(pGameDifficulty)) + kMaxLevelKey;
}

namespace {
// One above the maximum may be stored, so a record can tell that the last level was won: with
// 1000000, 1000005 becomes 1000001, while 0 or -3 becomes 1.
std::int32_t ClampRecord(std::int32_t pNum, std::int32_t pMax) { return pNum < 2 ? 1 : std::min(pNum, pMax + 1); }
}  // namespace

std::int32_t GameData::GetPlayerMaxLevel(GameDifficulty pGameDifficulty) {
  std::int32_t v = GameDefine::GetEncryNum(KeyOf(pGameDifficulty));
  // The default record is written as a raise: another copy may have stored a real one meanwhile.
  if (v <= 0) v = std::max(GameDefine::RaiseEncryNum(KeyOf(pGameDifficulty), 1), 1);
  // Hides that extra step from callers, who get a level that exists.
  return std::min(v, kTotalMaxLevel);
}

std::int32_t GameData::ReadPlayerMaxLevel(GameDifficulty pGameDifficulty) {
  // The result is dropped; the call is there to refresh what GetPlayerMaxLevel reads next.
  GameDefine::ReadEncryNum(KeyOf(pGameDifficulty));
  return GetPlayerMaxLevel(pGameDifficulty);
}

// Overwrites the record even with a lower level, unlike RaisePlayerMaxLevel.
void GameData::SetPlayerMaxLevel(std::int32_t pNum, GameDifficulty pGameDifficulty) {
  GameDefine::SetEncryNum(KeyOf(pGameDifficulty), ClampRecord(pNum, kTotalMaxLevel));
}

void GameData::RaisePlayerMaxLevel(std::int32_t pNum, GameDifficulty pGameDifficulty) {
  GameDefine::RaiseEncryNum(KeyOf(pGameDifficulty), ClampRecord(pNum, kTotalMaxLevel));
}

std::int64_t GameData::GetPlayerScore() {
  std::int32_t l1 = GetPlayerMaxLevel(GameDifficulty::kSimply);
  std::int32_t l2 = GetPlayerMaxLevel(GameDifficulty::kMedium);
  std::int32_t l3 = GetPlayerMaxLevel(GameDifficulty::kHard);
  // Level 1 is where everyone starts, so it earns nothing: records 11, 3 and 1 give 1000 + 220 + 0
  // = 1220. With the default values the largest total is 329999670, which fits 32 bits.
  std::int32_t total = kAddScore_1 * (l1 - 1) + kAddScore_2 * (l2 - 1) + kAddScore_3 * (l3 - 1);
  return total < 0 ? 0 : total;
}

std::int64_t GameData::GetLevelScore(std::int32_t i) {
  static const std::int64_t kThresholds[] = {1000, 2000, 5000, 10000, 50000, 100000, 500000};
  return kThresholds[std::clamp(i, 0, 6)];
}

// Counts the thresholds reached: 2000 passes 1000 and 2000 but not 5000, so the title is number 2.
// The bound of 7 ends the loop for scores from 500000 on, since GetLevelScore clamps its index and
// would repeat the last threshold.
std::string GameData::GetTitleByScore(std::int64_t pScore) {
  std::int32_t i = 0;
  while (i < 7 && GetLevelScore(i) <= pScore) ++i;
  return GetTitle(i);
}

std::string GameData::GetTitle(std::int32_t i) {
  static const char* const kSimplified[] = {"青铜骑士", "白银骑士", "黄金骑士", "铂金骑士",
                                            "钻石骑士", "至尊骑士", "王者骑士", "至尊王者"};
  static const char* const kTraditional[] = {"青銅騎士", "白銀騎士", "黃金騎士", "鉑金騎士",
                                             "鑽石騎士", "至尊騎士", "王者騎士", "至尊王者"};
  std::int32_t index = std::clamp(i, 0, 7);
  // Every language but simplified Chinese gets the traditional titles.
  return GameDefine::kLauguage == GameLauguage::kChineseSimplified ? kSimplified[index] : kTraditional[index];
}

void GameData::UploadPlayerScore() {
  if (!GameDefine::kIOS) return;
  ZebSocial::GetInstance().UpLoadScore(ZebSocialID::Mirel_Score, GetPlayerScore());
}

void GameData::UploadLevel(std::int64_t pScore, GameDifficulty pGameDifficulty) {
  if (!GameDefine::kIOS) return;
  ZebSocialID id = pGameDifficulty == GameDifficulty::kSimply   ? ZebSocialID::Mirel_Level01
                   : pGameDifficulty == GameDifficulty::kMedium ? ZebSocialID::Mirel_Level02
                                                                : ZebSocialID::Mirel_Level03;
  ZebSocial::GetInstance().UpLoadScore(id, pScore);
}
