#pragma once
#include <cstdint>

enum class ZebSocialID : std::int32_t { Mirel_Level01 = 0, Mirel_Level02 = 1, Mirel_Level03 = 2, Mirel_Score = 3 };

// Signs the player in to the platform's leaderboards, shows them and reports scores; does
// nothing in builds without the service.
class ZebSocial {
 public:
  enum class LoginState : std::int32_t { kIdle = 0, kLogining = 1, kLogined = 2 };

  // Made once by the game's start-up, last; lives for the whole process.
  static void Create();
  static ZebSocial& GetInstance() { return *pInstance; }
  void Login();
  void HandleAuthenticated(bool success);
  void ShowLeaderBoard();
  void UpLoadScore(ZebSocialID pID, std::int64_t pScore);
  void HandleScoreReported(bool success);
  LoginState GetLoginState() const { return mLoginState; }
  static void ResetForTests();

 private:
  static inline ZebSocial* pInstance = nullptr;
  LoginState mLoginState = LoginState::kIdle;
};

const char* ZebSocialIDName(ZebSocialID pID);
