#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The platform's leaderboard service: sign-in, the local player, score reports, its screen.
// The front end installs one in builds that have the service; otherwise there is none.
class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;
  virtual void Authenticate(std::function<void(bool)> pDone) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual bool IsUnderage() const = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ReportScore(const std::string& pBoard, std::int64_t pScore, std::function<void(bool)> pDone) = 0;

  static LeaderboardService* Get() { return sInstalled; }
  static void Install(LeaderboardService* pService) { sInstalled = pService; }

 private:
  static inline LeaderboardService* sInstalled = nullptr;
};

}  // namespace platform
