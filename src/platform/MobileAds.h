#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Which ad sources are ready once the advertising service has started.
struct InitializationStatus {
  std::map<std::string, bool> mAdapters;
};

// How the desktop's house advert behaves: the picture it shows (asked for at each load, so it
// can follow the game's language), its close button, how long a load takes and, for trying
// the failure path, the error code every load fails with.
struct HouseAdSettings {
  std::function<std::string()> mCreative;  // a sprite path; empty or missing: no fill
  std::string mCloseSprite;  // empty: a plain close button
  float mLoadSeconds = 1.0f;
  std::optional<int> mFailCode;
};

// The advertising service: starting it, and handing work to the main thread. On the desktop
// its interstitials are house adverts of the game itself (see InterstitialAd).
class MobileAds {
 public:
  // Starts the service; pDone receives the status. On the desktop the status is ready at
  // once and pDone runs inside this call; on a phone it would come from the service's own
  // thread, which is why callers hand their reaction to RunOnMainThread.
  static void Initialize(std::function<void(const InitializationStatus&)> pDone);
  static bool IsInitialized() { return sInitialized; }
  // Runs pAction on the main thread at the service's next update. Safe from any thread.
  static void RunOnMainThread(std::function<void()> pAction);

  static const HouseAdSettings& GetHouseAdSettings() { return sHouseAd; }
  static void SetHouseAdSettings(HouseAdSettings pSettings) { sHouseAd = std::move(pSettings); }

  // Back to a service that has not started, with the default house advert.
  static void Reset();

 private:
  static inline bool sInitialized = false;
  static inline HouseAdSettings sHouseAd;
};

}  // namespace platform
