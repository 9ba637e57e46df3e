#pragma once
#include <memory>
#include <string>

#include "platform/AdTypes.h"

namespace platform {

// A full-screen advert for one ad unit: load it, ask whether it is loaded, show it once,
// destroy it. Its events are raised on the main thread: loaded or failed to load after a
// load; opening, impression recorded and paid when it shows (or failed to show); closed when
// the player closes it. On the desktop the advert is a house advert of the game's own (see
// HouseAdSettings), which loads after a short delay and shows over everything.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string pAdUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  AdEvent<>& Loaded();
  AdEvent<AdError>& FailedToLoad();
  AdEvent<>& Opening();
  AdEvent<>& Closed();
  AdEvent<>& ImpressionRecorded();
  AdEvent<AdError>& FailedToShow();
  AdEvent<AdValue>& Paid();

  const std::string& GetAdUnitId() const;
  // Starts a load; ignored while one is running, while the advert shows and once destroyed.
  void LoadAd(const AdRequest& pRequest);
  bool IsLoaded() const;
  bool IsShowing() const;
  // Shows a loaded advert; anything else raises failed to show.
  void Show();
  // Takes the advert off the screen without a closed event and silences it for good.
  void Destroy();

 private:
  struct State;
  static void FinishLoad(const std::shared_ptr<State>& pState);
  std::shared_ptr<State> mState;
};

}  // namespace platform
