#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "frame/GameEnums.h"
#include "platform/Vector3.h"

// The game-wide state every scene reads, the start-up sequence that runs once per process,
// and small helpers: resource names, stored numbers, the menu-visit counter with the rating
// rule, the no-network check.
class GameDefine {
  static inline GameState sGameState = GameState::kInGamePlay;
  static inline bool sGameStateSet = false;  // by a scene of this process

 public:
  // The prompts that belong to the dialog box, a feature above this shared state: the game's
  // start-up code sets them before the first scene (GameStartup::Install).
  struct FeatureHooks {
    // Opens the rating prompt or the no-network notice; pIsResume resumes a paused level on close.
    std::function<void(bool pIsResume)> mAskForComment;
    std::function<void(bool pIsResume)> mShowNoNetwork;
  };
  static void SetFeatureHooks(FeatureHooks pHooks) { sHooks = std::move(pHooks); }

  static inline bool kIsPlayOnPhone = true;
  // The game state, read-only: SetGameState is its one writer.
  static inline const GameState& kGameState = sGameState;
  // Moves the game state along GameStateTable; a move the table does not hold is logged as an
  // error and refused (false). Setting the state it is in changes nothing, and the first scene
  // of a process starts in the state it sets.
  static bool SetGameState(GameState pState);
  static inline GameLauguage kLauguage = GameLauguage::kChineseTraditional;
  static inline std::string kUserCountry = "UK";
  static inline GameDifficulty kGameDifficulty = GameDifficulty::kSimply;
  static inline bool kIsShowDlg = false;
  static inline std::int32_t kGameFrameRate = 60;
  static inline float kZebDeltaTime = 0.0165f;
  static inline PhoneType kPhoneType = PhoneType::kIPad;
  static inline platform::Vector3 kScaleOne{1, 1, 1};
  static const bool kIOS;

  // The shared settings, once per process: frame rate, language, canvas and screen class. The
  // game's start-up (GameStartup::Start) runs it first, then makes the services in order.
  static void InitGame();
  static void SetGameFrameRate(std::int32_t pFrameRate);
  static void SetLauguage();
  static void InitPhoneType();

  static std::string GetSpritePath(const std::string& pName) { return "GameRes/Sprite/" + pName; }
  static std::string GetPrefabPath(const std::string& pName) { return "GameRes/Prefabs/" + pName; }
  static std::string GetSoundPath(const std::string& pName) { return "GameRes/Sound/" + pName; }
  static std::string GetPicNameByName(const std::string& pName);

  // A uniform integer from p1 inclusive to p2 exclusive, from the shared generator.
  static std::int32_t GetRandNum(std::int32_t p1, std::int32_t p2);
  static std::u16string CharToString(char16_t pChar) { return std::u16string(1, pChar); }
  static std::int32_t GetIntByString(const std::string& pString);

  static void SetEncryNum(const std::string& pKey, std::int32_t pNum);
  static std::int32_t GetEncryNum(const std::string& pKey);
  // For values that only grow, which other copies of the game on the same store may write too:
  // keep the larger of the stored value and pNum / add pStep, stopping at the largest integer.
  // Both return the stored value.
  static std::int32_t RaiseEncryNum(const std::string& pKey, std::int32_t pNum);
  static std::int32_t AddEncryNum(const std::string& pKey, std::int32_t pStep);
  // GetEncryNum after reading the store again.
  static std::int32_t ReadEncryNum(const std::string& pKey);

  static void AddEnterGameNum();
  static std::int32_t GetEnterGameNum();
  static bool PlayerComment();
  static void ShowAboutMe();
  // The store page the rating prompt opens: the build's setting, or another that a front end
  // (tests, the gallery) sets before the first scene. Empty: the game is in no store, so it
  // never asks for a rating.
  static void SetStoreLink(std::string pLink) { kThisGameLink = std::move(pLink); }
  static const std::string& GetStoreLink() { return kThisGameLink; }
  static bool ListenAndShowNoNetwork(bool pIsResume);

  // Puts every field back to its value at process start (tests run many "processes" in one).
  static void ResetForTests();

 private:
  static const char* const kBuildStoreLink;
  static std::string kThisGameLink;
  static inline bool kIsInitGame = false;
  static inline const std::string kEnterGameNumKey = "EnterGameNumKey";
  static inline FeatureHooks sHooks;
};
