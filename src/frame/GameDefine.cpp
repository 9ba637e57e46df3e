/*
 * Keeps the settings and the game state that scenes share, and wraps the stored numbers and the
 * prompts that depend on them. InitGame fills in frame rate, language, canvas and screen class
 * once, and later calls return at once until ResetForTests clears its flag. Scene changes and
 * pauses go through SetGameState, which asks GameStateTable whether the move is allowed. The
 * rating and no-network prompts are only decided here; the dialogs open through the hooks that
 * GameStartup::Install sets.
 */
#include "frame/GameDefine.h"

#include <climits>

#include "frame/GameStateTable.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "toolkit/ZebCanvas.h"

namespace {
// A new game in the same process starts from a fresh state again.
const bool kResets = platform::ProcessState::OnReset([] { GameDefine::ResetForTests(); });
}  // namespace

using platform::Log;

#ifndef IDIOM_HUNT_IOS
#define IDIOM_HUNT_IOS 0
#endif
#ifndef IDIOM_HUNT_STORE_LINK
#define IDIOM_HUNT_STORE_LINK ""
#endif

const bool GameDefine::kIOS = IDIOM_HUNT_IOS != 0;
const char* const GameDefine::kBuildStoreLink = IDIOM_HUNT_STORE_LINK;
std::string GameDefine::kThisGameLink = kBuildStoreLink;

// Both GameStartup::Start and each GameLayer call this, so the flag makes the repeats harmless.
// InitPhoneType has to follow ZebCanvas::Init, because it classifies the screen ratio that the
// canvas reports.
void GameDefine::InitGame() {
  if (kIsInitGame) return;
  SetGameFrameRate(kGameFrameRate);
  SetLauguage();
  ZebCanvas::Init();
  kIsInitGame = true;
  InitPhoneType();
}

// The table has no entry for staying in a state, so that case is let through separately, as is the
// first call of a process. A caller must heed the result: once a level is in kGameWillOver, for
// example, a pause is refused and the state remains as it was.
bool GameDefine::SetGameState(GameState pState) {
  const bool allowed = !sGameStateSet || pState == sGameState || GameStateTable::Allows(sGameState, pState);
  if (!allowed) {
    Log::Error(std::string("game state: no move from ") + GameStateTable::Name(sGameState) + " to " +
               GameStateTable::Name(pState) + "; it stays " + GameStateTable::Name(sGameState));
    return false;
  }
  sGameState = pState;
  sGameStateSet = true;
  return true;
}

void GameDefine::SetGameFrameRate(std::int32_t pFrameRate) {
  kGameFrameRate = pFrameRate;
  platform::Application::SetVSyncCount(0);
  platform::Application::SetTargetFrameRate(pFrameRate);
  kZebDeltaTime = 1.0f / static_cast<float>(pFrameRate);
}

void GameDefine::SetLauguage() {
  const std::string& name = platform::Application::GetSystemLanguage();
  Log::Debug("当前手机语言: " + name);
  if (name == "Chinese" || name == "ChineseSimplified") kLauguage = GameLauguage::kChineseSimplified;
  else if (name == "ChineseTraditional") kLauguage = GameLauguage::kChineseTraditional;
  else if (name == "Japanese") kLauguage = GameLauguage::kJapan;
  else if (name == "Korean") kLauguage = GameLauguage::kKorea;
  else if (name == "Russian") kLauguage = GameLauguage::kRussia;
  else if (name == "Vietnamese") kLauguage = GameLauguage::kVietnam;
  else kLauguage = GameLauguage::kEnglish;

  // Outside iOS the system language stands in for the country: "Korean" is kept as it is,
  // "Chinese" and "ChineseSimplified" become "China", and "ChineseTraditional" becomes "Chinese".
  // On iOS this step leaves kUserCountry alone.
  if (!kIOS) {
    kUserCountry = name;
    if (name == "Chinese" || name == "ChineseSimplified") kUserCountry = "China";
    if (kUserCountry == "ChineseTraditional") kUserCountry = "Chinese";
  }
}

// The bounds must be tested in ascending order, as each branch relies on the ones before it having
// failed. A 4:3 screen (1.33) is kIPad, 3:2 (1.5) is kIPad_1443, 16:9 (1.78) is kIPhone and 2:1 is
// kIPhoneX.
void GameDefine::InitPhoneType() {
  // The quotient in single precision, compared in double precision: a ratio of exactly 1.4,
  // 1.55 or 1.8 lands just below the constant and so in the lower class.
  double r = static_cast<double>(ZebCanvas::GetScreenRatio());
  if (r < 1.4) kPhoneType = PhoneType::kIPad;
  else if (r < 1.55) kPhoneType = PhoneType::kIPad_1443;
  else if (r < 1.8) kPhoneType = PhoneType::kIPhone;
  else kPhoneType = PhoneType::kIPhoneX;
}

// Every language but the two Chinese ones takes the "_EN" picture, Japanese and Korean included.
std::string GameDefine::GetPicNameByName(const std::string& pName) {
  if (kLauguage == GameLauguage::kChineseSimplified) return pName + "_CN";
  if (kLauguage == GameLauguage::kChineseTraditional) return pName + "_CTW";
  return pName + "_EN";
}

std::int32_t GameDefine::GetRandNum(std::int32_t p1, std::int32_t p2) { return platform::Random::Range(p1, p2); }

// Parses a decimal integer with an optional leading sign: "-12" gives -12. Empty text gives 0
// silently, while malformed or out-of-range text gives 0 with an error in the log, so a caller
// cannot tell a rejected text from "0" by the result.
std::int32_t GameDefine::GetIntByString(const std::string& pString) {
  if (pString.empty()) return 0;
  auto reject = [&]() {
    Log::Error("这个数字不是正常的数字: " + pString);
    return 0;
  };
  for (char c : pString) {
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return reject();
  }
  size_t at = 0;
  bool negative = false;
  if (pString[0] == '+' || pString[0] == '-') {
    negative = pString[0] == '-';
    at = 1;
  }
  if (at == pString.size()) return reject();
  long long value = 0;
  for (; at < pString.size(); ++at) {
    char c = pString[at];
    if (c < '0' || c > '9') return reject();  // a sign after the first character
    value = value * 10 + (c - '0');
    // The bound is one above INT_MAX because the sign is not applied yet: 2147483648 is valid only
    // as -2147483648, and the check after the loop rejects the positive one. Stopping here also
    // keeps a long run of digits from overflowing value.
    if (value > static_cast<long long>(INT_MAX) + 1) return reject();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return reject();
  return static_cast<std::int32_t>(value);
}

void GameDefine::SetEncryNum(const std::string& pKey, std::int32_t pNum) { platform::Prefs::SetInt(pKey, pNum); }
std::int32_t GameDefine::GetEncryNum(const std::string& pKey) { return platform::Prefs::GetInt(pKey, 0); }

std::int32_t GameDefine::RaiseEncryNum(const std::string& pKey, std::int32_t pNum) {
  return platform::Prefs::RaiseInt(pKey, pNum);
}
std::int32_t GameDefine::AddEncryNum(const std::string& pKey, std::int32_t pStep) {
  return platform::Prefs::AddInt(pKey, pStep);
}
std::int32_t GameDefine::ReadEncryNum(const std::string& pKey) { return platform::Prefs::ReadInt(pKey, 0); }

void GameDefine::AddEnterGameNum() { AddEncryNum(kEnterGameNumKey, 1); }
std::int32_t GameDefine::GetEnterGameNum() { return GetEncryNum(kEnterGameNumKey); }

// True means that the conditions for asking were met, not that the player rated the game. The
// fourth counted visit still returns false and the fifth can ask, unless 888 is stored under
// "PlayersComment".
bool GameDefine::PlayerComment() {
  if (kThisGameLink.empty()) return false;  // no store to rate the game in
  if (GetEncryNum("PlayersComment") == 888 || GetEnterGameNum() < 5) return false;
  if (sHooks.mAskForComment) sHooks.mAskForComment(true);
  return true;
}

void GameDefine::ShowAboutMe() {
  if (!kThisGameLink.empty()) platform::Application::OpenURL(kThisGameLink);
}

// Returns true whenever the network is unreachable, even if the hook is not set or decides to show
// nothing.
bool GameDefine::ListenAndShowNoNetwork(bool pIsResume) {
  if (platform::Application::GetInternetReachability() != platform::NetworkReachability::kNotReachable) return false;
  Log::Info("当前无网络");
  // The notice says that adverts cannot load; its feature decides whether there are any.
  if (sHooks.mShowNoNetwork) sHooks.mShowNoNetwork(pIsResume);
  return true;
}

// These values repeat the initialisers in the header, so a field added there needs its line here
// too. Clearing sGameStateSet lets the next first scene start in any state, and clearing
// kIsInitGame makes InitGame run in full again. The feature hooks stay installed.
void GameDefine::ResetForTests() {
  kIsPlayOnPhone = true;
  sGameState = GameState::kInGamePlay;
  sGameStateSet = false;
  kLauguage = GameLauguage::kChineseTraditional;
  kUserCountry = "UK";
  kGameDifficulty = GameDifficulty::kSimply;
  kIsShowDlg = false;
  kGameFrameRate = 60;
  kZebDeltaTime = 0.0165f;
  kPhoneType = PhoneType::kIPad;
  kScaleOne = {1, 1, 1};
  kIsInitGame = false;
  kThisGameLink = kBuildStoreLink;
}
